-- Quicksort of pseudo-random numbers: recursion, array reads and writes.
local n, a, seed = 500000, {}, 1
for i = 0, n - 1 do seed = (seed * 1103 + 12345) % 1048576; a[i] = seed end
local function sort(lo, hi)
  local i, j, pivot = lo, hi, a[(lo + hi) // 2]
  while i <= j do
    while a[i] < pivot do i = i + 1 end
    while a[j] > pivot do j = j - 1 end
    if i <= j then a[i], a[j] = a[j], a[i]; i = i + 1; j = j - 1 end
  end
  if lo < j then sort(lo, j) end
  if i < hi then sort(i, hi) end
end
sort(0, n - 1)
print(a[0], a[n // 2], a[n - 1])

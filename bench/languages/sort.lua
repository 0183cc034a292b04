-- Insertion sort of pseudo-random numbers: array reads and writes.
local n, a, seed = 3000, {}, 1
for i = 0, n - 1 do seed = (seed * 1103 + 12345) % 65536; a[i] = seed end
for i = 1, n - 1 do
  local v, j = a[i], i - 1
  while j >= 0 and a[j] > v do a[j + 1] = a[j]; j = j - 1 end
  a[j + 1] = v
end
print(a[0], a[n - 1])

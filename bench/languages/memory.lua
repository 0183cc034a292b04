-- A million-element array of integers: what one value costs in memory.
local a = {}
for i = 0, 999999 do a[i + 1] = i end
print(a[1000000])

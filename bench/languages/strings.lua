local parts = {}
for i = 1, 4000000 do parts[#parts + 1] = string.char(65 + (i % 26)) end
local s = table.concat(parts)
print(#s, s:sub(1000, 1004))

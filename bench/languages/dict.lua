local d, count = {}, 0
for i = 1, 100000 do
  local k = "key" .. (i % 5000)
  if d[k] == nil then count = count + 1 end
  d[k] = i
end
local total = 0
for i = 0, 4999 do total = total + d["key" .. i] end
print(count, total)

local d, count = {}, 0
for i = 1, 600000 do
  local k = "key" .. i
  if d[k] == nil then count = count + 1 end
  d[k] = i
end
local total = 0
for i = 1, 600000 do total = total + d["key" .. i] end
print(count, total)

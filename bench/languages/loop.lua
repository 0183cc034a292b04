local s = 0
for i = 1, 40000000 do s = s + (i % 7) * 2 end
print(s)

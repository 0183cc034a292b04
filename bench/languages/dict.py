d = {}
for i in range(1, 600001):
    d["key" + str(i)] = i
total = 0
for i in range(1, 600001):
    total += d["key" + str(i)]
print(len(d), total)

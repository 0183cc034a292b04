d = {}
for i in range(1, 100001):
    d["key" + str(i % 5000)] = i
total = 0
for i in range(5000):
    total += d["key" + str(i)]
print(len(d), total)

# A million-element list of integers: what one value costs in memory.
a = [0] * 1000000
for i in range(1000000):
    a[i] = i
print(a[999999])

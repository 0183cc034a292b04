# Insertion sort of pseudo-random numbers: array reads and writes.
n, seed = 3000, 1
a = [0] * n
for i in range(n):
    seed = (seed * 1103 + 12345) % 65536
    a[i] = seed
for i in range(1, n):
    v, j = a[i], i - 1
    while j >= 0 and a[j] > v:
        a[j + 1] = a[j]
        j -= 1
    a[j + 1] = v
print(a[0], a[n - 1])

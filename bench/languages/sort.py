# Quicksort of pseudo-random numbers: recursion, array reads and writes.
import sys
sys.setrecursionlimit(10000)
n, seed = 500000, 1
a = [0] * n
for i in range(n):
    seed = (seed * 1103 + 12345) % 1048576
    a[i] = seed
def sort(lo, hi):
    i, j, pivot = lo, hi, a[(lo + hi) // 2]
    while i <= j:
        while a[i] < pivot:
            i += 1
        while a[j] > pivot:
            j -= 1
        if i <= j:
            a[i], a[j] = a[j], a[i]
            i += 1
            j -= 1
    if lo < j:
        sort(lo, j)
    if i < hi:
        sort(i, hi)
sort(0, n - 1)
print(a[0], a[n // 2], a[n - 1])

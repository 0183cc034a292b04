# Calls into an object the host provides: a method of a built-in object.
import sys
n = 0
args = sys.argv[1:]
for i in range(10000000):
    n = n + args.__len__()
print(n)

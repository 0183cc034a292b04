' Insertion sort of pseudo-random numbers: array reads and writes.
Dim a(), i, j, n, v, seed
n = 3000
ReDim a(n - 1)
seed = 1
For i = 0 To n - 1
    seed = (seed * 1103 + 12345) Mod 65536
    a(i) = seed
Next
For i = 1 To n - 1
    v = a(i)
    j = i - 1
    Do While j >= 0
        If a(j) <= v Then Exit Do
        a(j + 1) = a(j)
        j = j - 1
    Loop
    a(j + 1) = v
Next
WScript.Echo a(0), a(n - 1)

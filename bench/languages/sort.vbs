' Quicksort of pseudo-random numbers: recursion, array reads and writes.
Dim a(), i, n, seed
n = 500000
ReDim a(n - 1)
seed = 1
For i = 0 To n - 1
    seed = (seed * 1103 + 12345) Mod 1048576
    a(i) = seed
Next

Sub Sort(lo, hi)
    Dim i, j, pivot, t
    i = lo
    j = hi
    pivot = a((lo + hi) \ 2)
    Do While i <= j
        Do While a(i) < pivot
            i = i + 1
        Loop
        Do While a(j) > pivot
            j = j - 1
        Loop
        If i <= j Then
            t = a(i)
            a(i) = a(j)
            a(j) = t
            i = i + 1
            j = j - 1
        End If
    Loop
    If lo < j Then Sort lo, j
    If i < hi Then Sort i, hi
End Sub

Sort 0, n - 1
WScript.Echo a(0), a(n \ 2), a(n - 1)

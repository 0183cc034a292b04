' For Each walks a multi-dimensional array first index fastest, and leaves
' its variable Empty when it runs to the end (not when it is left early).
Dim m(1, 2)
For i = 0 To 1
  For j = 0 To 2
    m(i, j) = i & j
  Next
Next
For Each v In m : s = s & v & " " : Next
WScript.Echo s
' expect: 00 10 01 11 02 12 
WScript.Echo IsEmpty(v)
' expect: True
Dim c(1, 1, 1)
n = 0
For k = 0 To 1 : For j = 0 To 1 : For i = 0 To 1
  c(i, j, k) = n : n = n + 1
Next : Next : Next
For Each v In c : t = t & v : Next
WScript.Echo t
' expect: 01234567
For Each v In Array(1, 2, 3)
  If v = 2 Then Exit For
Next
WScript.Echo v
' expect: 2
Set d = CreateObject("Scripting.Dictionary")
d.Add "a", 1
For Each k In d : Next
WScript.Echo IsEmpty(k)
' expect: True

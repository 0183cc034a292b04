a = Array(1, "two", 3.5)
For Each x In a
  s = s & TypeName(x) & " "
Next
WScript.Echo s
' expect: Integer String Double 
For Each x In Array(1, 2, 3, 4)
  If x = 3 Then Exit For
  t = t + x
Next
WScript.Echo t, x
' expect: 3 3
Dim m(1, 1)
m(0, 0) = 1 : m(0, 1) = 2 : m(1, 0) = 3 : m(1, 1) = 4
For Each v In m : u = u & v : Next
WScript.Echo u
' expect: 1324
For Each x In 5
Next
' error: 451

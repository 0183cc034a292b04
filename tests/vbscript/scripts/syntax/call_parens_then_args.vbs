Sub Show(a, b) : WScript.Echo a & "," & b : End Sub
x = 5
Show (x), x + 1
' expect: 5,6
WScript.Echo (x * 2), (x), Array(7, 8)(1)
' expect: 10 5 8

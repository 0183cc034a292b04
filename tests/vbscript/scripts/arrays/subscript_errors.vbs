Dim a(2)
On Error Resume Next
x = a(3)
WScript.Echo Err.Number
' expect: 9
Err.Clear
x = a(-1)
WScript.Echo Err.Number
' expect: 9
Err.Clear
x = a(1, 1)
WScript.Echo Err.Number
' expect: 9
Err.Clear
x = a("1")
WScript.Echo Err.Number
' expect: 0
Err.Clear
s = "text"
x = s(0)
WScript.Echo Err.Number
' expect: 13

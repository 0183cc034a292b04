On Error Resume Next
x = 1 / 0
WScript.Echo Err.Number, Err.Description
' expect: 11 Division by zero
Err.Clear
x = 5 \ 0
WScript.Echo Err.Number
' expect: 11
Err.Clear
x = 5 Mod 0
WScript.Echo Err.Number
' expect: 11
Err.Clear
x = 0 / 0
WScript.Echo Err.Number, Err.Description
' expect: 6 Overflow
Err.Clear
x = "abc" + 1
WScript.Echo Err.Number
' expect: 13
Err.Clear
x = 1E308 * 10
WScript.Echo Err.Number
' expect: 6

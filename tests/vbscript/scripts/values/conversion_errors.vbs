On Error Resume Next
x = CInt("abc")
WScript.Echo Err.Number, Err.Description
' expect: 13 Type mismatch
Err.Clear
x = CLng(3000000000)
WScript.Echo Err.Number, Err.Description
' expect: 6 Overflow
Err.Clear
x = CStr(Null)
WScript.Echo Err.Number, Err.Description
' expect: 94 Invalid use of Null
Err.Clear
x = CByte(-1)
WScript.Echo Err.Number
' expect: 6

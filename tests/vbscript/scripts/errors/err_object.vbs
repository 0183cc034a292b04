On Error Resume Next
Err.Raise 1000, "MySource", "My description"
WScript.Echo Err.Number, Err.Source, Err.Description
' expect: 1000 MySource My description
Err.Clear
WScript.Echo Err.Number, "[" & Err.Description & "]"
' expect: 0 []
Err.Raise 9
WScript.Echo Err.Number, Err.Description
' expect: 9 Subscript out of range
Err.Raise vbObjectError + 1
WScript.Echo Err.Number
' expect: -2147221503
x = 1 / 0
WScript.Echo Err.Number, Err.Source
' expect: 11 Microsoft VBScript runtime error
On Error GoTo 0
WScript.Echo Err.Number
' expect: 0
WScript.Echo Err
' expect: 0

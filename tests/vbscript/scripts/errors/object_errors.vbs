On Error Resume Next
Dim o
o.Foo
WScript.Echo Err.Number
' expect: 424
Err.Clear
Set o = Nothing
o.Foo
WScript.Echo Err.Number, Err.Description
' expect: 424 Object required
Err.Clear
WScript.Bogus
WScript.Echo Err.Number, Err.Description
' expect: 438 Object doesn't support this property or method
Err.Clear
Set z = 5
WScript.Echo Err.Number, Err.Description
' expect: 424 Object required
Err.Clear
UndefinedSub 1
WScript.Echo Err.Number
' expect: 13

Set fso = CreateObject("scripting.filesystemobject")
WScript.Echo TypeName(fso), TypeName(CreateObject("Scripting.Dictionary")), TypeName(New RegExp)
' expect: FileSystemObject Dictionary IRegExp2
Function Twice(n) : Twice = n * 2 : End Function
Set f = GetRef("Twice")
WScript.Echo f(21), ScriptEngine, ScriptEngineMajorVersion, vbSunday, vbYes, vbWhite, vbLongDate, VarType(vbFormFeed), vbObjectError
' expect: 42 VBScript 5 1 6 16777215 1 8 -2147221504
On Error Resume Next
Set x = CreateObject("No.Such.Thing")
WScript.Echo Err.Number, Err.Description : Err.Clear
' expect: 429 ActiveX component can't create object
Set g = GetRef("NoSuchProcedure")
WScript.Echo Err.Number : Err.Clear
' expect: 5

' Execute runs where it is called: a procedure's locals and parameters, then
' Me's members, then the globals. ExecuteGlobal always runs at module level.
total = 100
Sub Bump(n)
  Dim count : count = 1
  Execute "count = count + n : total = total + 1 : For k = 1 To 2 : count = count * 2 : Next"
  WScript.Echo count, total
  ExecuteGlobal "count = 7"
  WScript.Echo count
End Sub
Bump 3
' expect: 16 101
' expect: 16
WScript.Echo count
' expect: 7
Class Counter
  Private value
  Sub Add(n) : Execute "value = value + n" : End Sub
  Property Get Current : Current = value : End Property
End Class
Set c = New Counter
c.Add 2 : c.Add 5
WScript.Echo c.Current, IsEmpty(value)
' expect: 7 True
Execute "fromTop = 1"
WScript.Echo fromTop
' expect: 1
Sub Broken
  Execute "If Then"
End Sub
On Error Resume Next
Broken
WScript.Echo Err.Number
' expect: 1023
Sub Implicit
  undeclared = 5
  Execute "undeclared = undeclared + 1"
  WScript.Echo undeclared, Eval("undeclared * 2")
End Sub
Implicit
' expect: 6 12
Sub Nested
  Dim inner : inner = 1
  ExecuteGlobal "Execute ""inner = 50"""
  WScript.Echo inner, Eval("inner")
End Sub
inner = 0
Nested
WScript.Echo inner
' expect: 1 1
' expect: 50

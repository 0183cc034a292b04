Dim g
g = "global"
Sub UseLocal()
  Dim g
  g = "local"
  WScript.Echo g
End Sub
UseLocal
WScript.Echo g
' expect: local
' expect: global
Function Counter()
  Dim n
  n = n + 1
  Counter = n
End Function
WScript.Echo Counter(), Counter()
' expect: 1 1
Const LIMIT = 10, NAME = "qx"
WScript.Echo LIMIT * 2, NAME
' expect: 20 qx
Sub WithConst()
  Const inner = 3
  WScript.Echo inner + LIMIT
End Sub
WithConst
' expect: 13

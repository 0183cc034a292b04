x = 4
WScript.Echo Eval("x * 2 + 1"), Eval("x = 4")
' expect: 9 True
ExecuteGlobal "Function Cube(n) : Cube = n * n * n : End Function"
WScript.Echo Cube(3)
' expect: 27
Function UsesLocal(n)
  Dim factor : factor = 10
  UsesLocal = Eval("n * factor")
End Function
WScript.Echo UsesLocal(5)
' expect: 50
On Error Resume Next
ExecuteGlobal "If Then"
WScript.Echo Err.Number
' expect: 1023

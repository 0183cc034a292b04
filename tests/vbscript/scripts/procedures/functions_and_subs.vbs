Function Add(a, b)
  Add = a + b
End Function
Sub Show(text)
  WScript.Echo "show:", text
End Sub
WScript.Echo Add(2, 3)
' expect: 5
Show "x"
' expect: show: x
Call Show("y")
' expect: show: y
Show Add(1, 1)
' expect: show: 2
Function NoResult()
End Function
WScript.Echo IsEmpty(NoResult()), IsEmpty(NoResult)
' expect: True True
Function Early(n)
  Early = "start"
  If n > 0 Then Exit Function
  Early = "end"
End Function
WScript.Echo Early(1), Early(0)
' expect: start end
Sub EarlySub()
  WScript.Echo "in"
  Exit Sub
  WScript.Echo "never"
End Sub
EarlySub
' expect: in
WScript.Echo Later(4)
' expect: 16
Function Later(x) : Later = x * x : End Function
Function Fact(n)
  If n <= 1 Then
    Fact = 1
  Else
    Fact = n * Fact(n - 1)
  End If
End Function
WScript.Echo Fact(10), Fact(20)
' expect: 3628800 2.43290200817664E+18

Function TryDivide(a, b)
  On Error Resume Next
  TryDivide = a / b
  If Err.Number <> 0 Then
    WScript.Echo "inside", Err.Number
    TryDivide = Null
    Exit Function
  End If
End Function
r = TryDivide(1, 0)
WScript.Echo IsNull(r), Err.Number
' expect: inside 11
' expect: True 0

Function Bad()
  Bad = CInt("x")
End Function
v = Bad()
' error: 13
' line: 2

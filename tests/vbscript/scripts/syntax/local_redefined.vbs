Function F(a)
  Dim a
End Function
' error: 1041
' line: 2

Function F()
  F = 1
End Sub
' error: 1015

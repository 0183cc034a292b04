Sub A()
  Sub B()
  End Sub
End Sub
' error: 1002

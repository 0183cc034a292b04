Sub Two(a, b)
End Sub
Two(1, 2)
' error: 1044
' line: 3

For i = 1 To 2
  x = 1
' error: 1020

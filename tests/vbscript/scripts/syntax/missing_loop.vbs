Do
  x = 1
' error: 1019

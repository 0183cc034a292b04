If True Then
  x = 1
' error: 1012

x = (1 + 2
' error: 1006

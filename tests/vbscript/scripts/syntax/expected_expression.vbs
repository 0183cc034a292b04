x = 1 +
' error: 1023

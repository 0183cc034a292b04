While True
' error: 1018

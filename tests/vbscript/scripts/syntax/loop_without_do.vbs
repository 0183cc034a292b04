x = 1
Loop
' error: 1038

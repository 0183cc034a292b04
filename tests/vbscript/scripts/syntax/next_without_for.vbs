Next
' error: 1055

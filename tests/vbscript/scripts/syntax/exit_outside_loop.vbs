Exit Do
' error: 1039

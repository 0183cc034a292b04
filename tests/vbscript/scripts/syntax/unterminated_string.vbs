x = "abc
' error: 1033
' line: 1

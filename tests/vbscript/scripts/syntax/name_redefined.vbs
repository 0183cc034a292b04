Dim total
WScript.Echo "never runs"
Dim other, total
' error: 1041
' line: 3

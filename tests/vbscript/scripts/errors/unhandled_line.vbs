WScript.Echo "before"
' expect: before
Dim a(2)

a(5) = 1
WScript.Echo "never"
' error: 9
' line: 5

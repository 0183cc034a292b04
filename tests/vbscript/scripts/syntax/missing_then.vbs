WScript.Echo "compiled first, so this never prints"
If x = 1
  y = 2
End If
' error: 1017
' line: 2

counter = 10
Sub Bump()
  counter = counter + 1
  local1 = 5
End Sub
Bump
WScript.Echo counter, IsEmpty(local1)
' expect: 11 True

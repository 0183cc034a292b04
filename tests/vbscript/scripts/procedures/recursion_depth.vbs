Function Depth(n)
  If n = 0 Then
    Depth = 0
  Else
    Depth = 1 + Depth(n - 1)
  End If
End Function
WScript.Echo Depth(300)
' expect: 300
Function Forever(n)
  Forever = Forever(n + 1)
End Function
x = Forever(0)
' error: 28

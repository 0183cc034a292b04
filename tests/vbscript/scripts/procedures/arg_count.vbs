Function Two(a, b)
  Two = a & b
End Function
On Error Resume Next
x = Two(1)
WScript.Echo Err.Number, Err.Description
' expect: 450 Wrong number of arguments or invalid property assignment
On Error GoTo 0
x = Two(1, 2, 3)
' error: 450

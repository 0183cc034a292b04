Class Point
  Public X, Y
  Public Function Sum()
    Sum = X + Y
  End Function
End Class
Set p = New Point
With p
  .X = 3
  .Y = 4
  WScript.Echo .X, .Y, .Sum()
End With
' expect: 3 4 7
With New Point
  .X = 1 : .Y = 1
  WScript.Echo .Sum
End With
' expect: 2

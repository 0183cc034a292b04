' A plain assignment to a variable that holds an object replaces the object.
Class C
  Public v
End Class
Set x = New C
x = 1
WScript.Echo TypeName(x), x
' expect: Integer 1
Function Make() : Set Make = New C : End Function
Sub Local()
  Dim y
  Set y = Make()
  y = "text"
  WScript.Echo TypeName(y)
End Sub
Local
' expect: String
Dim a(0)
Set a(0) = New C
a(0) = 2.5
WScript.Echo TypeName(a(0))
' expect: Double

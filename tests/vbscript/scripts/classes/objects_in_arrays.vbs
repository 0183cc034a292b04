' Objects held in arrays, returned from functions, reached through With.
Class Item
  Public Name, Tags
  Private Sub Class_Initialize : Tags = Array() : End Sub
  Public Function Describe(ByVal prefix)
    prefix = prefix & ":"
    Describe = prefix & Name
  End Function
End Class
Dim items(2)
For i = 0 To 2
  Set items(i) = New Item
  items(i).Name = "n" & i
Next
items(1).Tags = Array("a", "b")
WScript.Echo items(2).Describe("x"), UBound(items(1).Tags), items(1).Tags(1)
p = "keep"
WScript.Echo items(0).Describe(p), p
With items(1)
  .Name = "changed"
  WScript.Echo .Describe("w")
End With
Dim grid(1, 1)
Set grid(1, 1) = items(0)
grid(1, 1).Name = "via grid"
WScript.Echo items(0).Name
Set a = items(0) : Set b = items(0)
WScript.Echo a Is b, a Is items(1)
Function MakeItem(n)
  Set MakeItem = New Item
  MakeItem.Name = n
End Function
WScript.Echo MakeItem("made").Name
x = 10
Sub Outer()
  Dim x
  x = 1
  Inner x
  WScript.Echo "outer x", x
End Sub
Sub Inner(ByRef v)
  v = v + 100
  x = x + 1
End Sub
Outer
WScript.Echo "global x", x
' expect: x:n2 1 b
' expect: keep:n0 keep
' expect: w:changed
' expect: via grid
' expect: True False
' expect: made
' expect: outer x 101
' expect: global x 11

Class Box
  Private mItems(2)
  Public Default Property Get Item(i)
    Item = mItems(i)
  End Property
  Public Property Let Item(i, v)
    mItems(i) = v
  End Property
End Class
Set b = New Box
b.Item(0) = "zero"
b(1) = "one"
WScript.Echo b(0), b.Item(1)
' expect: zero one
Class Node
  Public Value
  Public NextNode
End Class
Set first = New Node
first.Value = 1
Set first.NextNode = New Node
first.NextNode.Value = 2
Set first.NextNode.NextNode = Nothing
WScript.Echo first.Value, first.NextNode.Value, first.NextNode.NextNode Is Nothing
' expect: 1 2 True
Set same = first
same.Value = 99
WScript.Echo first.Value, same Is first, first Is first.NextNode
' expect: 99 True False
Class Holder
  Private mObj
  Public Property Set Obj(o)
    Set mObj = o
  End Property
  Public Property Get Obj()
    Set Obj = mObj
  End Property
End Class
Set h = New Holder
Set h.Obj = first
WScript.Echo h.Obj.Value
' expect: 99
x = New Node
' error: 438

Sub Inc(x)
  x = x + 1
End Sub
Sub IncVal(ByVal x)
  x = x + 1
End Sub
Sub IncRef(ByRef x)
  x = x + 1
End Sub
a = 1
Inc a
WScript.Echo a
' expect: 2
IncVal a
WScript.Echo a
' expect: 2
IncRef a
WScript.Echo a
' expect: 3
Inc (a)
WScript.Echo a
' expect: 3
Call Inc(a)
WScript.Echo a
' expect: 4
Inc a + 0
WScript.Echo a
' expect: 4
Function Twice(ByRef v)
  v = v * 2
  Twice = v
End Function
b = 5
c = Twice(b)
WScript.Echo b, c
' expect: 10 10
Sub Swap(p, q)
  Dim t : t = p : p = q : q = t
End Sub
x = "left" : y = "right"
Swap x, y
WScript.Echo x, y
' expect: right left
Sub Fill(arr)
  arr(0) = "filled"
End Sub
Dim z(1)
Fill z
WScript.Echo z(0)
' expect: filled
Dim counts(2)
counts(1) = 5
Inc counts(1)
IncVal counts(1)
WScript.Echo counts(1)
' expect: 6
Sub Shrink(a, item)
  ReDim a(0)
End Sub
ReDim dynamic(2)
On Error Resume Next
Shrink dynamic, dynamic(0)
WScript.Echo Err.Number, UBound(dynamic)
' expect: 10 2
Err.Clear
Shrink dynamic, 1
WScript.Echo Err.Number, UBound(dynamic)
' expect: 0 0

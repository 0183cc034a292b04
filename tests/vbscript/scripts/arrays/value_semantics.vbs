a = Array(1, 2, 3)
b = a
b(0) = 100
WScript.Echo a(0), b(0)
' expect: 1 100
Function Modify(ByVal arr)
  arr(1) = "changed"
  Modify = arr(1)
End Function
WScript.Echo Modify(a), a(1)
' expect: changed 2
e = Array()
WScript.Echo UBound(e), LBound(e)
' expect: -1 0
nested = Array(Array(1, 2), Array(3, 4))
WScript.Echo nested(1)(0), UBound(nested(0))
' expect: 3 1

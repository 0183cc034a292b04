' A Sub called with its one argument in parentheses, Touch(x), gets a copy:
' the parentheses make the argument an expression.
Sub Touch(a) : a(0) = 99 : End Sub
Sub Bump(n) : n = n + 1 : End Sub
arr = Array(1, 2)
Touch(arr)
Touch (arr)
WScript.Echo arr(0)
' expect: 1
Call Touch(arr)
WScript.Echo arr(0)
' expect: 99
x = 1
Bump(x)
WScript.Echo x
' expect: 1
Bump x
Call Bump(x)
WScript.Echo x
' expect: 3
Class Box
  Sub Touch(a) : a(0) = 7 : End Sub
End Class
Set b = New Box
b.Touch(arr)
WScript.Echo arr(0)
' expect: 99
b.Touch arr
WScript.Echo arr(0)
' expect: 7

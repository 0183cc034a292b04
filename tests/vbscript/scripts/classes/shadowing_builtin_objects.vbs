' A class named like a built-in object shadows it for New.
Class RegExp
  Public Pattern
  Public Function Test(s) : Test = "mine: " & Pattern & s : End Function
End Class
Set r = New RegExp
r.Pattern = "p-"
WScript.Echo r.Test("x"), TypeName(r)
' expect: mine: p-x RegExp

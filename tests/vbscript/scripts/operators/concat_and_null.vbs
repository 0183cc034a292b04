WScript.Echo "a" & 1 & True & 1.5 & Empty & "z"
' expect: a1True1.5z
WScript.Echo "x" & Null, IsNull(Null & Null), TypeName(1 & 2), 1 & 2 + 3
' expect: x True String 15
WScript.Echo IsNull(Null + 1), IsNull(1 - Null), IsNull(Null * 0), IsNull(Null / 2), IsNull(-Null)
' expect: True True True True True
WScript.Echo IsNull(Null \ 1), IsNull(Null Mod 2), IsNull(2 ^ Null), IsNull(Null & Null)
' expect: True True True True
x = Null
If x Then
  WScript.Echo "null is true"
Else
  WScript.Echo "null is not true"
End If
' expect: null is not true

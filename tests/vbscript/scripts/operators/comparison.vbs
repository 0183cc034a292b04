WScript.Echo 1 < 2, 2 <= 2, 3 > 4, 3 >= 3, 5 = 5, 5 <> 5
' expect: True True False True True False
WScript.Echo "a" < "b", "B" < "a", "abc" = "abc", "abc" < "abd", "" < "a"
' expect: True True True True True
WScript.Echo 5 = "5", "10" > 9, 1.5 = "1.5"
' expect: True True True
a = 5 : b = "5"
WScript.Echo a = b, a < b
' expect: False True
WScript.Echo Empty = 0, Empty = "", IsNull(Null = 1), IsNull(Null = Null)
' expect: True True True True
WScript.Echo True = -1, False = 0, 1 = 1.0
' expect: True True True
Set o = Nothing
Set p = Nothing
WScript.Echo o Is Nothing, o Is p
' expect: True True
WScript.Echo Not 1 = 2, Not (1 = 2)
' expect: True True

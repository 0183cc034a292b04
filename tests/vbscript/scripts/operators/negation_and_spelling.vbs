' Negation binds tighter than ^; "=>", "=<" and "><" spell ">=", "<=" and "<>".
x = 3
WScript.Echo -3 ^ 2, -x ^ 2, CStr(-2 ^ 40), 2 ^ -1, -2 ^ -1, 10 - 3 ^ 2, -(3 ^ 2)
' expect: 9 9 1099511627776 0.5 -0.5 1 -9
WScript.Echo 3 => 2, 2 => 3, 3 =< 2, 2 =< 2, 3 >< 2, 3 >< 3
' expect: True False False True True False
If x=>3 And x=<3 And Not x><3 Then WScript.Echo "spelt together"
' expect: spelt together

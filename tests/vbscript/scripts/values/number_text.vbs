' Numbers print as CStr writes them: up to 15 significant digits.
WScript.Echo 1 / 3
' expect: 0.333333333333333
WScript.Echo 2 / 3
' expect: 0.666666666666667
WScript.Echo 1E15, 123456789012345, 1E-5, 0.0001
' expect: 1E+15 123456789012345 1E-05 0.0001
WScript.Echo 0.1 + 0.2, 10 / 4, -7 / 2
' expect: 0.3 2.5 -3.5
WScript.Echo CSng(1) / 3, TypeName(CSng(1.5))
' expect: 0.3333333 Single
WScript.Echo CCur(1.5), CCur(2.25) * 2, TypeName(CCur(1))
' expect: 1.5 4.5 Currency
WScript.Echo CStr(1.0), CStr(-0.5), CStr(100)
' expect: 1 -0.5 100

WScript.Echo 42, TypeName(42)
' expect: 42 Integer
WScript.Echo 40000, TypeName(40000)
' expect: 40000 Long
WScript.Echo 3000000000, TypeName(3000000000)
' expect: 3000000000 Double
WScript.Echo &HFF, &HFFFF, &HFFFF&, &H7FFFFFFF, &O17
' expect: 255 -1 65535 2147483647 15
WScript.Echo 1.5, .25, 1E3, 1.5e-3, TypeName(1E3)
' expect: 1.5 0.25 1000 0.0015 Double
WScript.Echo "say ""hi""", "", "a" & "b"
' expect: say "hi"  ab
WScript.Echo True, False, TypeName(True)
' expect: True False Boolean
WScript.Echo #1/15/2024#, #2024-01-15 13:05:09#, #3:04:05 AM#
' expect: 1/15/2024 1/15/2024 1:05:09 PM 3:04:05 AM
WScript.Echo TypeName(Empty), TypeName(Null), TypeName(Nothing), TypeName("x")
' expect: Empty Null Nothing String
WScript.Echo VarType(Empty), VarType(Null), VarType(1), VarType(40000), VarType(1.5), VarType("s"), VarType(True)
' expect: 0 1 2 3 5 8 11
WScript.Echo -32768, TypeName(-32768), -2147483648, TypeName(-2147483648)
' expect: -32768 Long -2147483648 Double

WScript.Echo Len("héllo"), Len(123), IsNull(Len(Null))
' expect: 5 3 True
WScript.Echo Left("abcdef", 3), Right("abcdef", 2), Mid("abcdef", 2, 3), Mid("abcdef", 4), "[" & Mid("abc", 5) & "]"
' expect: abc ef bcd def []
WScript.Echo Left("ab", 10), Right("ab", 10), Mid("héllo", 2, 2)
' expect: ab ab él
On Error Resume Next
x = Left("abc", -1) : WScript.Echo Err.Number : Err.Clear
' expect: 5
x = Mid("abc", 0) : WScript.Echo Err.Number : Err.Clear
' expect: 5
x = Space(-1) : WScript.Echo Err.Number : Err.Clear
' expect: 5
x = Left("abc") : WScript.Echo Err.Number : Err.Clear
' expect: 450

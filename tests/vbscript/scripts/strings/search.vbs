WScript.Echo InStr("abcabc", "c"), InStr(4, "abcabc", "c"), InStr(1, "ABC", "b", 1), InStr("abc", "z"), InStr("abc", ""), InStr(9, "abc", "a")
' expect: 3 6 2 0 1 0
WScript.Echo InStrRev("abcabc", "b"), InStrRev("abcabc", "b", 4), InStrRev("ABC", "b", -1, vbTextCompare), InStrRev("abc", "")
' expect: 5 2 2 3
WScript.Echo IsNull(InStr("abc", Null)), StrComp("a", "B"), StrComp("a", "A", vbTextCompare), StrComp("b", "a"), IsNull(StrComp(Null, "a"))
' expect: True 1 0 1 True
On Error Resume Next
x = InStr(0, "abc", "a") : WScript.Echo Err.Number : Err.Clear
' expect: 5
x = InStrRev("abc", "a", 0) : WScript.Echo Err.Number : Err.Clear
' expect: 5
x = InStr(Null, "abc", "a") : WScript.Echo Err.Number : Err.Clear
' expect: 94

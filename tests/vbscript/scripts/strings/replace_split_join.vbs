WScript.Echo Replace("aXbXc", "X", "-"), Replace("aXbXc", "x", "-", 1, -1, vbTextCompare), Replace("abcabc", "b", "B", 3), Replace("aaa", "a", "b", 1, 2), Replace("abc", "", "z")
' expect: a-b-c a-b-c caBc bba abc
a = Split("a,b,,c", ",")
WScript.Echo UBound(a), Join(a, "|"), UBound(Split("")), Join(Split("a b c", " ", 2), "|"), Join(Split("aXbxc", "x", -1, 1), "|")
' expect: 3 a|b||c -1 a|b c a|b|c
WScript.Echo Join(Array(1, 2, 3)), Join(Array("x"), ", "), Join(Array(), "-") = ""
' expect: 1 2 3 x True
WScript.Echo Join(Filter(Array("apple", "Banana", "cherry"), "an", True, vbTextCompare), ","), Join(Filter(Array("ab", "cd"), "a", False), ",")
' expect: Banana cd
On Error Resume Next
x = Join("abc") : WScript.Echo Err.Number : Err.Clear
' expect: 13
x = Replace("abc", "a", "b", 0) : WScript.Echo Err.Number : Err.Clear
' expect: 5
x = Replace(Null, "a", "b") : WScript.Echo Err.Number : Err.Clear
' expect: 94

' Calls into an object the host provides: what display code does all day.
Dim i, n
n = 0
For i = 1 To 10000000
    n = n + WScript.Arguments.Count
Next
WScript.Echo n

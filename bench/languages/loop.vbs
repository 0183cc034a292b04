Dim i, s
s = 0
For i = 1 To 40000000
    s = s + (i Mod 7) * 2
Next
WScript.Echo s

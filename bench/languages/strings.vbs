Dim i, s
s = ""
For i = 1 To 4000000
    s = s & Chr(65 + (i Mod 26))
Next
WScript.Echo Len(s), Mid(s, 1000, 5)

Dim d, i, total
Set d = CreateObject("Scripting.Dictionary")
For i = 1 To 100000
    d("key" & (i Mod 5000)) = i
Next
total = 0
For i = 0 To 4999
    total = total + d("key" & i)
Next
WScript.Echo d.Count, total

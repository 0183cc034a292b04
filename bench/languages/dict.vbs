Dim d, i, total
Set d = CreateObject("Scripting.Dictionary")
For i = 1 To 600000
    d("key" & i) = i
Next
total = 0
For i = 1 To 600000
    total = total + d("key" & i)
Next
WScript.Echo d.Count, total

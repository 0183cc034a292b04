' A million-element array of Longs: what one value costs in memory.
Dim a(), i
ReDim a(999999)
For i = 0 To 999999
    a(i) = i
Next
WScript.Echo a(999999)

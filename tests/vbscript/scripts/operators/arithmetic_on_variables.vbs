' Arithmetic whose operands are all variables and whole literals, where the
' result types still follow the operands (Integer, Long, then Double).
a = 300 : b = 200 : c = 70000
WScript.Echo a * b, TypeName(a * b), TypeName(a + b), TypeName(a + c), TypeName(c * c)
' expect: 60000 Long Integer Long Double
WScript.Echo c * c, (a - b) * (a + b) \ 7, TypeName(c \ a), c Mod a, -c Mod 300
' expect: 4900000000 7142 Long 100 -100
r = "text" : r = a + b : q = Array(1) : q = a - b
WScript.Echo r, TypeName(r), q, TypeName(q)
' expect: 500 Integer 100 Integer
m = -2147483647 - 1 : n = -1
WScript.Echo m \ n, TypeName(m \ n), m Mod n
' expect: 2147483648 Double 0

Function Sum(limit)
    Dim i, s, t
    s = 0
    For i = 1 To limit
        s = s + (i Mod 7) * 2
        ' The same expression keeps working when its variables change type.
        If i = 20 Then s = s + 0.5
        If i = 40 Then s = CLng(s - 0.5)
    Next
    t = s * 1000
    Sum = s & " " & TypeName(s) & " " & t & " " & TypeName(t)
End Function
WScript.Echo Sum(100)
' expect: 594 Long 594000 Long

Class Counter
    Public total
    Sub Add(k)
        total = total + k * k
    End Sub
End Class
Set tally = New Counter
tally.total = 0
For k = 1 To 200
    tally.Add k
Next
WScript.Echo tally.total, TypeName(tally.total)
' expect: 2686700 Long

On Error Resume Next
z = 0
x = a \ z
WScript.Echo Err.Number
' expect: 11
Err.Clear
x = a Mod (b - b)
WScript.Echo Err.Number
' expect: 11

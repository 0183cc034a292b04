' Copies of a text share it until one of them changes: the others keep theirs.
a = "abc"
b = a
b = b & "d"
c = b
c = c & "e"
WScript.Echo a, b, c
' expect: abc abcd abcde
Dim arr(1)
arr(0) = "x"
s = arr(0)
s = s & "y"
WScript.Echo arr(0), s
' expect: x xy
Function Grow(t)
    t = t & "!"
    Grow = t
End Function
u = "hi"
v = u
r = Grow(v)
WScript.Echo u, v, r
' expect: hi hi! hi!
e = ""
e = e & "" : f = e
f = f & "z"
WScript.Echo "[" & e & "]", f, Len(e)
' expect: [] z 0

x = 5
If x > 3 Then
  WScript.Echo "big"
ElseIf x > 1 Then
  WScript.Echo "medium"
Else
  WScript.Echo "small"
End If
' expect: big
If x > 10 Then WScript.Echo "a" Else WScript.Echo "b"
' expect: b
If x = 5 Then WScript.Echo "c" : WScript.Echo "d"
' expect: c
' expect: d
If x = 6 Then WScript.Echo "e" : WScript.Echo "f"
If x = 5 Then y = 1 Else y = 2 : WScript.Echo "else only"
WScript.Echo y
' expect: 1
If x < 0 Then
  WScript.Echo "neg"
ElseIf x = 5 Then WScript.Echo "five"
End If
' expect: five
if X = 5 then wscript.echo "case insensitive"
' expect: case insensitive
If x Then WScript.Echo "numbers are truthy"
' expect: numbers are truthy
If "True" Then WScript.Echo "text True"
' expect: text True

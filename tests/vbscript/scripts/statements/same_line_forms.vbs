' Forms code written for the standard engine uses: a block's End on the line
' of its last statement, a Case followed by its statement, Stop.
Dim y
Sub SetIt() y = 1 End Sub
Function Five() Five = 5 End Function
Function Twice(n) : Twice = n * 2 : End Function
SetIt
WScript.Echo y, Five(), Twice(4)
' expect: 1 5 8
c = True
If c Then z = 1 Else z = 2 End If
If Not c Then w = 1 Else w = 2 End If
WScript.Echo z, w
' expect: 1 2
If c Then
  v = "yes" End If
WScript.Echo v
' expect: yes
For Each k In Array(1, 2, 3)
  Select Case k
  Case 1  s = s & "one "
  Case 2, 3 s = s & "more "
  End Select
Next
WScript.Echo s
' expect: one more more 
Stop
WScript.Echo "after Stop"
' expect: after Stop

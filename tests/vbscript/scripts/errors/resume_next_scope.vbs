Sub Inner()
  WScript.Echo "inner start"
  x = 1 / 0
  WScript.Echo "inner after error"
End Sub
On Error Resume Next
Inner
WScript.Echo "outer continues", Err.Number
' expect: inner start
' expect: outer continues 11
Err.Clear
Sub Guarded()
  On Error Resume Next
  y = 1 / 0
  WScript.Echo "guarded continues", Err.Number
End Sub
On Error GoTo 0
Guarded
' expect: guarded continues 11
WScript.Echo "still running"
' expect: still running
On Error Resume Next
If 1 / 0 = 5 Then
  WScript.Echo "entered after failing condition", Err.Number
Else
  WScript.Echo "else"
End If
' expect: entered after failing condition 11

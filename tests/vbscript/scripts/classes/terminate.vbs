Class Tracker
  Public Name
  Private Sub Class_Initialize()
    WScript.Echo "init"
  End Sub
  Private Sub Class_Terminate()
    WScript.Echo "bye " & Name
  End Sub
End Class
Set t = New Tracker
' expect: init
t.Name = "t1"
Set t = Nothing
' expect: bye t1
Sub Scoped()
  Dim local
  Set local = New Tracker
  local.Name = "local"
End Sub
Scoped
' expect: init
' expect: bye local
WScript.Echo "end"
' expect: end
Set kept = New Tracker
' expect: init
kept.Name = "at end"
' Objects still held when the script ends are released then.
' expect: bye at end

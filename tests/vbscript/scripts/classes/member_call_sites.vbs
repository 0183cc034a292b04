' One place in the code calling the same member name on objects of
' different classes, script and host, finds each one's own member.
Class Meter
    Public Count
    Private Sub Class_Initialize() : Count = 10 : End Sub
End Class
Class Counter
    Public Extra
    Public Function Count() : Count = 20 : End Function
End Class
Class Gauge
    Public Property Get Count() : Count = 30 : End Property
End Class
Set d = CreateObject("Scripting.Dictionary")
d.Add "a", 1
things = Array(New Meter, New Counter, d, New Gauge, New Meter, d)
total = ""
For Each t In things
    total = total & t.Count & " "
Next
WScript.Echo total
' expect: 10 20 1 30 10 1 
' A member one class lacks fails there only.
On Error Resume Next
For Each t In Array(New Counter, New Meter)
    x = Empty : x = t.Extra : WScript.Echo Err.Number : Err.Clear
Next
' expect: 0
' expect: 438
' A class defined again reaches calls already made from the same place.
ExecuteGlobal "Class Gauge : Public Property Get Count() : Count = 31 : End Property : End Class"
For k = 1 To 2
    Set g = New Gauge
    WScript.Echo g.Count
Next
' expect: 31
' expect: 31

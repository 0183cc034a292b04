Class Counter
  Private count
  Public Function Increment()
    count = count + 1
    Set Increment = Me
  End Function
  Public Property Get Value()
    Value = count
  End Property
  Private Function Secret()
    Secret = "hidden"
  End Function
  Public Function Reveal()
    Reveal = Secret()
  End Function
End Class
Set c = New Counter
c.Increment().Increment().Increment
WScript.Echo c.Value, c.Reveal()
' expect: 3 hidden
x = c.Secret()
' error: 438

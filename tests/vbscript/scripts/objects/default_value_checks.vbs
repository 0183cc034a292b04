' IsNull, IsEmpty and IsNumeric look through an object's default member, as
' scripts test a record set's fields: If IsNull(rs("nota")) Then ...
Class Holder
    Public Stored
    Public Default Property Get Value()
        Value = Stored
    End Property
End Class
Class Plain
    Public Stored
End Class
Set h = New Holder
WScript.Echo IsEmpty(h), IsNull(h), IsNumeric(h), IsObject(h)
' expect: True False True True
h.Stored = Null
WScript.Echo IsEmpty(h), IsNull(h), IsNumeric(h)
' expect: False True False
h.Stored = "12.5"
WScript.Echo IsEmpty(h), IsNull(h), IsNumeric(h)
' expect: False False True
Set p = New Plain
WScript.Echo IsEmpty(p), IsNull(p), IsNumeric(p)
' expect: False False False

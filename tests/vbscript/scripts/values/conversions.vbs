WScript.Echo CInt(2.5), CInt(3.5), CInt(-2.5), CLng(1.5), CInt("12")
' expect: 2 4 -2 2 12
WScript.Echo CBool(1), CBool(0), CBool("True"), CBool("false"), CBool(-3.5)
' expect: True False True False True
WScript.Echo CDbl("1.5e2"), CDbl(" 7 "), CLng("&H10")
' expect: 150 7 16
WScript.Echo CStr(True), CStr(Empty) = "", Len(CStr(12.25))
' expect: True True 5
WScript.Echo CByte(255), TypeName(CByte(1))
' expect: 255 Byte
x = CInt(40000)
' error: 6

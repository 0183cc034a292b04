d = #12/4/2026 3:36:06 PM#
WScript.Echo d, TypeName(d), VarType(d)
' expect: 12/4/2026 3:36:06 PM Date 7
WScript.Echo d + 1
' expect: 12/5/2026 3:36:06 PM
WScript.Echo #1/1/2000# - #12/31/1999#, TypeName(#1/1/2000# - #12/31/1999#)
' expect: 1 Double
WScript.Echo CDbl(#12/31/1899#), CDate(2), #1/1/2000 12:00:00 AM#, CDate(0)
' expect: 1 1/1/1900 1/1/2000 12:00:00 AM
WScript.Echo #1/1/2000 12:00:00 PM#, CDate("2024-02-29")
' expect: 1/1/2000 12:00:00 PM 2/29/2024
WScript.Echo #1/1/2000# < #1/2/2000#, CDate(0.5)
' expect: True 12:00:00 PM

x = 1 + _
    2 + _
    3
WScript.Echo x ' trailing comment
' expect: 6
Rem a whole-line comment
WScript.Echo "a" : Rem after a colon
' expect: a
WScript.Echo "b": WScript.Echo "c"
' expect: b
' expect: c
WScript.Echo "it's ""quoted"" ' not a comment"
' expect: it's "quoted" ' not a comment

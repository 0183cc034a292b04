Set d = CreateObject("Scripting.Dictionary")
d.Add "a", 1 : d.Add "b", 2 : d("c") = 3 : d.Item("b") = 20
WScript.Echo d.Count, d("b"), d.Item("a"), d.Exists("a"), d.Exists("z"), Join(d.Keys, ","), Join(d.Items, ","), TypeName(d)
' expect: 3 20 1 True False a,b,c 1,20,3 Dictionary
d.Key("a") = "A" : d.Remove "b"
For Each k In d : WScript.Echo k & "=" & d(k) : Next
' expect: A=1
' expect: c=3
WScript.Echo IsEmpty(d("new")), d.Count, d.Exists(1), d.Exists("A")
' expect: True 3 False True
d.Add 1, "one" : d.Add "1", "text one"
WScript.Echo d(1), d("1"), d(1.0)
' expect: one text one one
Set o = New RegExp : Set d(o) = o : d.Add "obj", o
WScript.Echo d(o) Is o, TypeName(d("obj"))
' expect: True IRegExp2
d.RemoveAll
WScript.Echo d.Count, UBound(d.Keys)
' expect: 0 -1
d.CompareMode = vbTextCompare : d.Add "Key", 1
WScript.Echo d.Exists("KEY"), d.CompareMode
' expect: True 1
On Error Resume Next
d.Add "kEy", 2 : WScript.Echo Err.Number, Err.Description : Err.Clear
' expect: 457 This key is already associated with an element of this collection
d.Remove "zz" : WScript.Echo Err.Number, Err.Description : Err.Clear
' expect: 32811 Element not found
d.Key("zz") = "y" : WScript.Echo Err.Number : Err.Clear
' expect: 32811
d.CompareMode = 0 : WScript.Echo Err.Number : Err.Clear
' expect: 5

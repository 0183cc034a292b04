' Err.Raise keeps help file and context; HRESULT-style numbers become the
' VBScript error they stand for; Err.Description is the bare description.
On Error Resume Next
Err.Raise 1000, "src", "desc", "help.chm", 42
WScript.Echo Err.Number, Err.Source, Err.Description, Err.HelpFile, Err.HelpContext
' expect: 1000 src desc help.chm 42
Err.Clear
WScript.Echo "[" & Err.HelpFile & "]", Err.HelpContext
' expect: [] 0
For Each h In Array(&h8007000E&, &h80070057&, &h800A0009&, &h8002000B&, &h80020005&, &h80004001&, &h80040154&, &h80080008&)
  Err.Clear
  Err.Raise h
  s = s & Err.Number & " "
Next
WScript.Echo s
' expect: 7 5 9 9 13 445 429 -2146959352 
Err.Clear
Err.Raise &h8007000E&
WScript.Echo Err.Description
' expect: Out of memory
Err.Clear
x = Join(Null)
WScript.Echo Err.Number
' expect: 94
ExecuteGlobal "Option Explicit" & vbCrLf & "undefinedHere = 1"
WScript.Echo Err.Number, Err.Description
' expect: 500 Variable is undefined

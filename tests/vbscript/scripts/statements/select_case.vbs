Function Classify(v)
  Select Case v
    Case 1, 2, 3
      Classify = "small"
    Case 4: Classify = "four"
    Case "x", "y"
      Classify = "letter"
    Case Else
      Classify = "other"
  End Select
End Function
WScript.Echo Classify(2), Classify(4), Classify("y"), Classify(99)
' expect: small four letter other
n = 15
Select Case True
  Case n < 10
    WScript.Echo "under ten"
  Case n < 20
    WScript.Echo "under twenty"
  Case Else
    WScript.Echo "big"
End Select
' expect: under twenty
Select Case "abc"
  Case "ABC"
    WScript.Echo "wrong"
End Select
WScript.Echo "no match is fine"
' expect: no match is fine
Select Case Null
  Case Null
    WScript.Echo "null matched"
  Case Else
    WScript.Echo "null never matches"
End Select
' expect: null never matches

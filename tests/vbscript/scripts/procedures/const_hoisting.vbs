' Constants are known to procedures called before the Const line runs.
Sub ShowLimit()
  WScript.Echo "limit", LIMIT
End Sub
ShowLimit
' expect: limit 42
Const LIMIT = 42

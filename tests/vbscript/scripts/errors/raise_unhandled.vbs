Err.Raise 5000, "app", "custom failure"
' error: 5000
' line: 1

' A pattern that backtracks without end stops the script, even under
' On Error Resume Next, instead of freezing the host.
On Error Resume Next
Set re = New RegExp
re.Pattern = "(a|aa)*c"
x = re.Test(String(80, "a"))
WScript.Echo "not reached"
' error: 5060
' line: 6

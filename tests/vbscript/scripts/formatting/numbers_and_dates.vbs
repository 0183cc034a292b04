WScript.Echo FormatNumber(1234.5678), FormatNumber(0.5, 0), FormatNumber(-1234.5, 1, , True), FormatNumber(.5, 2, False), FormatNumber(1234567, 0, , , False), FormatNumber("3")
' expect: 1,234.57 1 (1,234.5) .50 1234567 3.00
WScript.Echo FormatPercent(0.256), FormatPercent(1, 0), FormatCurrency(1234.5), FormatCurrency(-1234.5), FormatCurrency(0.125, 2)
' expect: 25.60% 100% $1,234.50 ($1,234.50) $0.13
d = #3/5/2024 1:04:05 PM#
WScript.Echo FormatDateTime(d), "|", FormatDateTime(d, vbLongDate), "|", FormatDateTime(d, vbShortDate), FormatDateTime(d, vbLongTime), FormatDateTime(d, vbShortTime)
' expect: 3/5/2024 1:04:05 PM | Tuesday, March 5, 2024 | 3/5/2024 1:04:05 PM 13:04
On Error Resume Next
x = FormatNumber("abc") : WScript.Echo Err.Number : Err.Clear
' expect: 13
x = FormatDateTime(d, 7) : WScript.Echo Err.Number : Err.Clear
' expect: 5

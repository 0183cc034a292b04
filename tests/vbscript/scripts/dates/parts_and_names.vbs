d = #3/15/2024 10:20:30 PM#
WScript.Echo Year(d), Month(d), Day(d), Hour(d), Minute(d), Second(d), Weekday(d), Weekday(d, vbMonday), TypeName(Year(d))
' expect: 2024 3 15 22 20 30 6 5 Integer
WScript.Echo WeekdayName(6), WeekdayName(1, True), WeekdayName(1, False, vbMonday), MonthName(3), MonthName(12, True)
' expect: Friday Sun Monday March Dec
WScript.Echo IsNull(Year(Null)), Year("2/1/2020"), IsDate("1/1/2024"), IsDate("hello"), IsDate(#1/1/2024#), IsDate(5)
' expect: True 2020 True False True False
WScript.Echo DateSerial(2024, 14, 1), DateSerial(99, 1, 1), DateSerial(2024, 3, 0), TimeSerial(13, 5, 0), TimeSerial(0, 90, 0)
' expect: 2/1/2025 1/1/1999 2/29/2024 1:05:00 PM 1:30:00 AM
WScript.Echo DateValue("March 5, 2024"), TimeValue("3:04:05 PM"), DateValue(#3/5/2024 1:00:00 PM#)
' expect: 3/5/2024 3:04:05 PM 3/5/2024
WScript.Echo TypeName(Now), TypeName(Date), TypeName(Time), TypeName(Timer), Int(Now) = Date
' expect: Date Date Date Single True
On Error Resume Next
x = MonthName(13) : WScript.Echo Err.Number : Err.Clear
' expect: 5
x = WeekdayName(0) : WScript.Echo Err.Number : Err.Clear
' expect: 5
x = Year("not a date") : WScript.Echo Err.Number : Err.Clear
' expect: 13

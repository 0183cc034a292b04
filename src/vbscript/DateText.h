#pragma once

// Calendar arithmetic and the invariant (en-US) names and formats of dates,
// shared by the date built-ins and FormatDateTime.

#include <string>

namespace vbs {

// Date serials count days from 1899-12-30 with the time as the fraction;
// before that day the time still counts forwards (-1.25 is 1899-12-29
// 06:00). The linear form (-0.75 for that example) is what arithmetic needs.
double LinearFromSerial(double serial);
double SerialFromLinear(double linear);

// Valid date serials: years 100 through 9999.
bool InDateRange(double serial);

// 1 = Sunday ... 7 = Saturday for the whole day of a serial.
int DayOfWeek(double serial);

int DaysInMonth(int year, int month);

std::string MonthNameText(int month, bool abbreviate);     // 1..12
std::string WeekdayNameText(int weekday, bool abbreviate); // 1 = Sunday

// FormatDateTime's named formats: 0 general, 1 long date, 2 short date,
// 3 long time, 4 short time.
std::string FormatNamedDate(double serial, int format);

} // namespace vbs

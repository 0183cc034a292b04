#include "vbscript/DateText.h"

#include <cmath>
#include <cstdio>

#include "vbscript/Variant.h"

namespace vbs {

double LinearFromSerial(double serial) {
    double day = std::trunc(serial);
    double frac = std::fabs(serial - day);
    return serial < 0 ? day + frac : serial;
}

double SerialFromLinear(double linear) {
    double day = std::floor(linear);
    double frac = linear - day;
    return day < 0 ? day - frac : linear;
}

bool InDateRange(double serial) {
    return serial > -657435.0 && serial < 2958466.0;
}

int DayOfWeek(double serial) {
    long day = static_cast<long>(std::floor(LinearFromSerial(serial)));
    return static_cast<int>(((day - 1) % 7 + 7) % 7) + 1;
}

int DaysInMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0)) return 29;
    return kDays[(month - 1) % 12];
}

std::string MonthNameText(int month, bool abbreviate) {
    static const char* const kNames[] = {"January",   "February", "March",    "April",
                                         "May",       "June",     "July",     "August",
                                         "September", "October",  "November", "December"};
    std::string name = kNames[month - 1];
    return abbreviate ? name.substr(0, 3) : name;
}

std::string WeekdayNameText(int weekday, bool abbreviate) {
    static const char* const kNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                         "Thursday", "Friday", "Saturday"};
    std::string name = kNames[weekday - 1];
    return abbreviate ? name.substr(0, 3) : name;
}

std::string FormatNamedDate(double serial, int format) {
    int y, mo, d, h, mi, s;
    PartsFromDate(serial, y, mo, d, h, mi, s);
    char buf[96];
    switch (format) {
    case 1:
        std::snprintf(buf, sizeof buf, "%s, %s %d, %d",
                      WeekdayNameText(DayOfWeek(serial), false).c_str(),
                      MonthNameText(mo, false).c_str(), d, y);
        return buf;
    case 2:
        std::snprintf(buf, sizeof buf, "%d/%d/%d", mo, d, y);
        return buf;
    case 3:
        std::snprintf(buf, sizeof buf, "%d:%02d:%02d %s", h % 12 == 0 ? 12 : h % 12, mi, s,
                      h < 12 ? "AM" : "PM");
        return buf;
    case 4:
        std::snprintf(buf, sizeof buf, "%02d:%02d", h, mi);
        return buf;
    default:
        return FormatDate(serial);
    }
}

} // namespace vbs

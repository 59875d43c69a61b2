/*
 * Converts calendar days to and from a count of days since 01-01-1970, using integer arithmetic
 * only, and formats days and seconds of the day as fixed-width text.
 */
#include "cardgen/dates.h"

#include <cstdio>

namespace cardgen {

// Civil-date conversions over the proleptic Gregorian calendar.
long Day::Serial() const {
    // Counts March as the first month, so the leap day ends the year. 400-year eras of 146097 days
    // keep negative years exact. 01-01-1970 gives 0 and 02-01-1970 gives 1.
    const int y = month <= 2 ? year - 1 : year;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153L * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

Day Day::FromSerial(long z) {
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    Day d;
    d.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    d.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    d.year = static_cast<int>(yoe + era * 400 + (d.month <= 2 ? 1 : 0));
    return d;
}

int Day::Weekday() const {
    // 01-01-1970 was a Thursday.
    const long s = Serial();
    // Adding 7 before the last % keeps negative serials in 0..6. Serial 0 gives 3, which is
    // returned as 4, Thursday.
    const long w = ((s % 7) + 7 + 3) % 7;   // 0 = Monday
    return static_cast<int>(w) + 1;
}

// A day is valid when it survives the round trip: 31-02-2001 comes back as 03-03-2001, whose day
// is not 31. The year is not range-checked here.
bool Day::Valid() const {
    if (month < 1 || month > 12 || day < 1) return false;
    return FromSerial(Serial()).day == day;
}

std::string Day::Text() const {
    char b[32];
    std::snprintf(b, sizeof b, "%02d-%02d-%04d", day, month, year);
    return b;
}

std::string Day::Dir() const {
    char b[32];
    std::snprintf(b, sizeof b, "%04d/%02d/%02d", year, month, day);
    return b;
}

std::string Hhmm(int s) {
    char b[32];
    // Hours are not wrapped at 24, so 90000 seconds gives "25:00".
    std::snprintf(b, sizeof b, "%02d:%02d", s / 3600, s / 60 % 60);
    return b;
}

std::string Hhmmss(int s) {
    char b[32];
    std::snprintf(b, sizeof b, "%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
    return b;
}

}  // namespace cardgen

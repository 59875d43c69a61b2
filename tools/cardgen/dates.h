// Calendar days for the timeline: no clock, no locale.
#pragma once

#include <string>

namespace cardgen {

struct Day {
    int year = 2000, month = 1, day = 1;

    static Day FromSerial(long serial);   // days since 01-01-1970
    long Serial() const;
    Day Next() const { return FromSerial(Serial() + 1); }
    int Weekday() const;                  // 1 = Monday .. 7 = Sunday
    bool Valid() const;
    std::string Text() const;             // dd-mm-yyyy
    std::string Dir() const;              // YYYY/MM/DD
};

// hh:mm and hh:mm:ss of a second of the day.
std::string Hhmm(int seconds);
std::string Hhmmss(int seconds);

}  // namespace cardgen

// Dates as the class library keeps them: days since 30-12-1899 in a double,
// date value 0 meaning "unset" (and printing as 30-12-1899).
#pragma once

#include <compare>
#include <functional>
#include <string>
#include <string_view>

class QDate;

namespace plat {

struct TDateTime {
    double Val = 0.0;
    constexpr TDateTime() = default;
    constexpr explicit TDateTime(double v) : Val(v) {}
    friend constexpr auto operator<=>(TDateTime, TDateTime) = default;
    friend constexpr bool operator==(TDateTime, TDateTime) = default;
};

// Raises EConvertError "Invalid argument to date encode" for an impossible date.
TDateTime EncodeDate(int year, int month, int day);
bool TryEncodeDate(int year, int month, int day, TDateTime& out) noexcept;
void DecodeDate(TDateTime d, int& year, int& month, int& day) noexcept;
TDateTime EncodeTime(int hour, int minute, int second) noexcept;
int DaysInMonth(int year, int month) noexcept;

TDateTime FromQDate(const QDate& d);
QDate ToQDate(TDateTime d);

// Format tokens: d dd m mm (also M MM) yy yyyy h hh n nn s ss; anything else is literal.
std::string FormatDateTime(std::string_view fmt, TDateTime d);
std::string DateToStr(TDateTime d);   // ShortDateFormat
std::string TimeToStr(TDateTime d);   // LongTimeFormat

// The program's date and time formats ("dd-MM-yyyy" is set by the main window).
extern std::string ShortDateFormat;
extern std::string LongTimeFormat;

// The clock; tests fix it.
TDateTime Now();
TDateTime Date();
void SetClock(std::function<TDateTime()> clock);   // empty function: the system clock

}  // namespace plat

/*
 * Converts between calendar dates and TDateTime day counts from 30-12-1899, with QDate doing the
 * day arithmetic. It formats values through a small letter-token language and supplies the current
 * time either from the system clock or from a replaceable hook. EncodeDate relies on
 * TryEncodeDate's checks. DecodeDate and FormatDateTime go through ToQDate. Now, Date and SetClock
 * share the function held by clockHook.
 */
#include "core/datetime.h"

#include <cmath>

#include <QDate>
#include <QDateTime>

#include "core/errors.h"
#include "core/text.h"

namespace plat {

std::string ShortDateFormat = "dd-MM-yyyy";
std::string LongTimeFormat = "hh:nn:ss";

namespace {
const QDate kEpoch(1899, 12, 30);
std::function<TDateTime()>& clockHook() {
    static std::function<TDateTime()> hook;
    return hook;
}
}  // namespace

int DaysInMonth(int year, int month) noexcept {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    // Gregorian rule: 2000 is a leap year but 1900 is not, so DaysInMonth(1900, 2) gives 28.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return days[month - 1] + (month == 2 && leap ? 1 : 0);
}

bool TryEncodeDate(int year, int month, int day, TDateTime& out) noexcept {
    // Every field is checked before a QDate is built, so an impossible date such as 29-02-2023
    // returns false and leaves out untouched.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return false;
    out = TDateTime(static_cast<double>(kEpoch.daysTo(QDate(year, month, day))));
    return true;
}

TDateTime EncodeDate(int year, int month, int day) {
    TDateTime d;
    if (!TryEncodeDate(year, month, day, d)) throw EConvertError("Invalid argument to date encode");
    return d;
}

TDateTime EncodeTime(int hour, int minute, int second) noexcept {
    // A time is the fraction of a day it covers: 12:00:00 gives 43200 / 86400 = 0.5.
    return TDateTime((hour * 3600.0 + minute * 60.0 + second) / 86400.0);
}

TDateTime FromQDate(const QDate& d) { return TDateTime(static_cast<double>(kEpoch.daysTo(d))); }

// floor rather than truncation, so a negative value such as -0.25 maps to 29-12-1899, the day
// before the epoch.
QDate ToQDate(TDateTime d) { return kEpoch.addDays(static_cast<qint64>(std::floor(d.Val))); }

void DecodeDate(TDateTime d, int& year, int& month, int& day) noexcept {
    const QDate q = ToQDate(d);
    year = q.year();
    month = q.month();
    day = q.day();
}

std::string FormatDateTime(std::string_view fmt, TDateTime d) {
    int year = 0, month = 0, day = 0;
    DecodeDate(d, year, month, day);
    double frac = d.Val - std::floor(d.Val);
    long secs = std::lround(frac * 86400.0);
    // Rounding can reach a whole day (fraction 0.999999 gives 86400 seconds), which is clamped to
    // 23:59:59 so the hour never reads 24.
    if (secs >= 86400) secs = 86399;
    const int hour = static_cast<int>(secs / 3600), minute = static_cast<int>(secs / 60 % 60),
              second = static_cast<int>(secs % 60);
    std::string out;
    std::size_t i = 0;
    auto run = [&](char lower) {
        std::size_t n = 0;
        while (i + n < fmt.size() && (fmt[i + n] | 0x20) == lower) ++n;
        return n;
    };
    auto num = [&](int v, int width) { out += Format("%0*d", width, v); };
    while (i < fmt.size()) {
        const char c = static_cast<char>(fmt[i] | 0x20);
        std::size_t n = 0;
        switch (c) {
            case 'd': n = run('d'); num(day, n >= 2 ? 2 : 1); break;
            case 'm': n = run('m'); num(month, n >= 2 ? 2 : 1); break;
            // Three or more y letters print a four-digit year; one or two print its last two
            // digits, so 2024 appears as 24.
            case 'y': n = run('y'); n >= 3 ? num(year, 4) : num(year % 100, 2); break;
            case 'h': n = run('h'); num(hour, n >= 2 ? 2 : 1); break;
            case 'n': n = run('n'); num(minute, n >= 2 ? 2 : 1); break;
            case 's': n = run('s'); num(second, n >= 2 ? 2 : 1); break;
            default: out.push_back(fmt[i]); n = 1; break;
        }
        i += n;
    }
    return out;
}

std::string DateToStr(TDateTime d) { return FormatDateTime(ShortDateFormat, d); }
std::string TimeToStr(TDateTime d) { return FormatDateTime(LongTimeFormat, d); }

TDateTime Now() {
    // A hook that is set replaces the system clock entirely.
    if (clockHook()) return clockHook()();
    const QDateTime now = QDateTime::currentDateTime();
    const QTime t = now.time();
    // Only whole seconds are kept; QTime's milliseconds are dropped.
    return TDateTime(FromQDate(now.date()).Val + EncodeTime(t.hour(), t.minute(), t.second()).Val);
}

TDateTime Date() { return TDateTime(std::floor(Now().Val)); }

void SetClock(std::function<TDateTime()> clock) { clockHook() = std::move(clock); }

}  // namespace plat

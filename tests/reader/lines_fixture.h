// Small hand-made report lines in the devices' layout (W printed characters,
// then the marker characters), for tests that show one rule at a time.
#pragma once

#include <string>
#include <vector>

#include "core/lines.h"

namespace kwtest {

inline std::string Pad(std::string t, int w) {
    if (static_cast<int>(t.size()) < w) t.append(static_cast<std::size_t>(w - static_cast<int>(t.size())), ' ');
    return t;
}
// a, blanks, b ending in column `end`, then blanks up to w.
inline std::string R(const std::string& a, const std::string& b, int end, int w) {
    std::string t = a;
    const int gap = end - static_cast<int>(a.size()) - static_cast<int>(b.size());
    t.append(static_cast<std::size_t>(gap < 1 ? 1 : gap), ' ');
    return Pad(t + b, w);
}
inline std::string Dashes(int w) { return std::string(static_cast<std::size_t>(w), '-'); }

inline plat::TLines Lines(const std::vector<std::string>& v) {
    plat::TLines l;
    for (const auto& s : v) l.Add(s);
    return l;
}

// A daily report with receipts and invoices, as a device of width w prints it
// (sum lines keep the 42-column layout). Its marker-3 line is index 4.
inline std::vector<std::string> SampleDailyReport(int w) {
    const auto r = [w](const std::string& a, const std::string& b) { return R(a, b, w, w); };
    const auto s42 = [w](const std::string& a, const std::string& b) { return R(a, b, 42, w); };
    const auto s33 = [w](const std::string& a, const std::string& b) { return R(a, b, 33, w); };
    return {
        r("05-03-2014", "22:00") + "\t",
        Pad("      R A P O R T   F I S K A L N Y", w),
        Pad("               D O B O W Y", w),
        Pad("", w),
        Dashes(w) + "\t\t",
        r("05-03-2014", "Nr rap. 0005"),
        r("PTU A", "23,00 %"),
        r("PTU E", "ZW."),
        Dashes(w),
        r("WALUTA EWIDENCYJNA", "PLN"),
        r("OBOWIĄZUJE OD", "01-01-2014"),
        Dashes(w),
        s42("SPRZEDAŻ OPOD. PTU A", "3,29"),
        s42("SPRZEDAŻ ZWOL. PTU E", "1,50"),
        s33("KWOTA PTU A", "0,76"),
        s42("SPRZEDAŻ OPOD. PTU AFV", "6,10"),
        s42("SPRZEDAŻ ZWOL. PTU EFV", "1,99"),
        s42("KWOTA PTU AFV", "1,40"),
        s42("ŁĄCZNA KWOTA PTU", "2,16"),
        s42("ŁĄCZNA NALEŻNOŚĆ", "15,04"),
        s42("ILOŚĆ PARAGONÓW", "1"),
        s42("PARAGONÓW ANULOWANYCH 1", "1,99"),
        s42("ILOŚĆ FAKTUR", "1"),
        s42("ZEROWANIE RAM", "nr   3"),
        Dashes(w),
        s42("KWOTY ŁĄCZNE OD RAP. 1 DO", "0005"),
        s42("SPRZEDAŻ OPOD. PTU A", "1000,00"),
        s33("KWOTA PTU A", "230,00"),
        Dashes(w),
        s42("ILOŚĆ POZYCJI", "26"),
        r("00005/0005", "22:00:59") + " \t",
        Pad("               ABC 12345678", w),
        Pad("", w) + "\t ",
    };
}

}  // namespace kwtest

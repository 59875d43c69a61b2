// Daily reports written line by line for the report-text tests: a device's
// 42-column print with its line markers, small enough to show one rule.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/lines.h"

namespace kwrep {

using Stawki = std::array<std::string, 7>;   // the rate texts of letters A..G

inline Stawki StawkiDomyslne() { return {"23,00 %", "8,00 %", "5,00 %", "0,00 %", "ZW.", "---", "---"}; }

// `a` and `b` in 42 columns with `b` ending in the last.
inline std::string R42(const std::string& a, const std::string& b) {
    return a + std::string(42 - a.size() - b.size(), ' ') + b;
}

struct Dobowy {
    int numer = 1;
    std::string data = "03-03-2014";
    Stawki stawki = StawkiDomyslne();
    std::string waluta = "PLN";
    std::vector<std::string> sumy;       // the lines after the currency pair
    bool zamkniety = true;               // ends with its closing line

    std::vector<std::string> Linie() const {
        char nr[8];
        std::snprintf(nr, sizeof nr, "%04d", numer);
        std::vector<std::string> l;
        l.push_back(std::string(42, '-') + "\t\t");                 // the start line
        l.push_back(R42(data, std::string("Nr rap. ") + nr));
        for (int k = 0; k < 7; ++k) l.push_back(R42(std::string("PTU ") + static_cast<char>('A' + k), stawki[k]));
        l.push_back(std::string(42, '-'));
        l.push_back(R42("WALUTA EWIDENCYJNA", waluta));
        l.push_back(R42("OBOWIĄZUJE OD", "01-01-2014"));
        for (const auto& s : sumy) l.push_back(s);
        if (zamkniety) l.push_back(R42(std::string("00009/") + nr, "20:00:00") + " \t");
        return l;
    }
};

inline void Dopisz(plat::TLines& memo, const std::vector<std::string>& linie) {
    for (const auto& l : linie) memo.Add(l);
}

}  // namespace kwrep

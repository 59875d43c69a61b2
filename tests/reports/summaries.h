// The summary blocks of a report text read back, and checked against the
// generator's currency runs of the same reports.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "cardgen/helpers.h"
#include "core/text.h"
#include "reader/text_routines.h"

namespace kwrep {

// Podsumowania matches this heading as a whole line, padding included, so a heading centred or
// padded any other way opens no block.
inline const std::string Laczny = "          ŁĄCZNY RAPORT OKRESOWY          ";

// Turns an integer amount into text and formats it with kw::CenaAnsi, so expected values compare
// with the report's values as plain strings.
inline std::string Kwota(std::int64_t g) { return kw::CenaAnsi(plat::IntToStr(g)); }

// One summary block of Memo1: its range lines and its rows by label.
struct Podsumowanie {
    // The trimmed line two below the heading.
    std::string daty;
    // The trimmed line three below the heading, compared in full with "Nr rap.  Od N do M".
    std::string numery;
    std::map<std::string, std::string> wiersze;   // label (blanks at the end cut) -> value
    // The first line after the rows that has none of the row prefixes, kept untrimmed.
    std::string waluta;
};

// Walks the memo lines and opens a block at each exact heading, then reads rows from five lines
// below it for as long as a line starts with one of the known prefixes. Blocks come out in text
// order, which PorownajZPrawda pairs with the generator's runs by index. Each heading is expected
// to have its range lines and a currency line after it.
inline std::vector<Podsumowanie> Podsumowania(const std::vector<std::string>& m) {
    std::vector<Podsumowanie> v;
    for (std::size_t i = 0; i < m.size(); ++i) {
        if (m[i] != Laczny) continue;
        Podsumowanie p;
        p.daty = plat::Trim(m[i + 2]);
        p.numery = plat::Trim(m[i + 3]);
        std::size_t j = i + 5;
        for (; j < m.size(); ++j) {
            const std::string& l = m[j];
            if (l.rfind("ILOŚĆ PARAGONÓW", 0) == 0 || l.rfind("ILOŚĆ FAKTUR", 0) == 0 || l.rfind("ŁĄCZNA", 0) == 0 ||
                l.rfind("SPRZEDAŻ", 0) == 0 || l.rfind("KWOTA", 0) == 0 || l.rfind("ZEROWANIE", 0) == 0 ||
                l.rfind("PARAGONÓW", 0) == 0) {
                // The last double blank splits label from value, so "KWOTA PTU F+      1,23" gives
                // the label "KWOTA PTU F+" and the value "1,23". A single-blank count such as the
                // 3 in "PARAGONÓW ANULOWANYCH 3" stays in the label.
                const std::size_t koniecEtykiety = l.rfind("  ");
                const std::string wartosc = plat::Trim(l.substr(koniecEtykiety));
                std::string etykieta = plat::TrimRight(l.substr(0, koniecEtykiety));
                // A label met twice in one block keeps its later value.
                p.wiersze[etykieta] = wartosc;
                continue;
            }
            break;
        }
        p.waluta = m[j];
        v.push_back(p);
    }
    return v;
}

// The generator's runs of `numery` against the summary blocks of Memo1.
inline void PorownajZPrawda(const cardgen::Truths& t, const std::vector<std::string>& linie, const std::vector<int>& numery,
                            const std::string& jak) {
    // One run is expected per summary block, in the same order.
    const auto runs = cardgen::Period(t, numery);
    const auto bloki = Podsumowania(linie);
    // ASSERT ends the check when the counts differ, so the loop below never indexes past bloki.
    ASSERT_EQ(bloki.size(), runs.size()) << jak;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const cardgen::Run& run = runs[r];
        const Podsumowanie& p = bloki[r];
        SCOPED_TRACE(jak + ", run " + std::to_string(r + 1));
        EXPECT_EQ(p.numery, "Nr rap.  Od " + std::to_string(run.firstNumber) + " do " + std::to_string(run.lastNumber));
        // Invoice rows only after an invoice count was met.
        const bool faktury = t.invoicesEnabled;
        std::map<std::string, std::string> oczekiwane;
        // Letters A to G. Bit 1 of a rate's flags expects the taxed-sales row, bit 2 the exempt
        // row and bit 4 the tax row, which gains "+" when the rate changed in the run. For
        // example, F with flags 5 and a change gives "SPRZEDAŻ OPOD. PTU F" and "KWOTA PTU F+".
        for (int x = 0; x < 7; ++x) {
            const std::string L(1, static_cast<char>('A' + x));
            const auto i = static_cast<std::size_t>(x);
            const bool plus = run.rateChanged[i] != 0;
            if (run.rateFlags[i] & 1) {
                oczekiwane["SPRZEDAŻ OPOD. PTU " + L] = Kwota(run.sums.opod[i]);
                if (faktury) oczekiwane["SPRZEDAŻ OPOD. PTU " + L + "FV"] = Kwota(run.sums.opodFV[i]);
            }
            if (run.rateFlags[i] & 2) {
                oczekiwane["SPRZEDAŻ ZWOL. PTU " + L] = Kwota(run.sums.zwol[i]);
                if (faktury) oczekiwane["SPRZEDAŻ ZWOL. PTU " + L + "FV"] = Kwota(run.sums.zwolFV[i]);
            }
            if (run.rateFlags[i] & 4) {
                oczekiwane["KWOTA PTU " + L + (plus ? "+" : "")] = Kwota(run.sums.kwota[i]);
                if (faktury) oczekiwane["KWOTA PTU " + L + "FV" + (plus ? "+" : "")] = Kwota(run.sums.kwotaFV[i]);
            }
        }
        oczekiwane["ŁĄCZNA KWOTA PTU"] = Kwota(run.sums.Tax());
        oczekiwane["ŁĄCZNA NALEŻNOŚĆ"] = Kwota(run.Total());
        oczekiwane["ILOŚĆ PARAGONÓW"] = std::to_string(run.sums.receipts);
        if (faktury) oczekiwane["ILOŚĆ FAKTUR"] = std::to_string(run.sums.invoices);
        // The RAM row is expected only for a nonzero number.
        if (run.ramNumber != 0) oczekiwane["ZEROWANIE RAM"] = std::to_string(run.ramNumber);
        // The count goes into the label. A negative count stands for overflow and expects the
        // unlabelled row with "PRZEPEŁNIENIE".
        if (run.sums.cancelledCount > 0)
            oczekiwane["PARAGONÓW ANULOWANYCH " + std::to_string(run.sums.cancelledCount)] =
                Kwota(run.sums.cancelledValue);
        if (run.sums.cancelledCount < 0) oczekiwane["PARAGONÓW ANULOWANYCH"] = "PRZEPEŁNIENIE";
        // The maps are compared whole, so an extra row fails the check just as a missing one does.
        EXPECT_EQ(p.wiersze, oczekiwane);
        EXPECT_EQ(p.waluta, run.walutaLine);
    }
}

}  // namespace kwrep

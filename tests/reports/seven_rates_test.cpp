// A device that sells under all seven PTU letters, F and G with rates of their
// own (F's percentage changes, G goes from a percentage to exempt): every
// driver and kind, in both windows and at both widths, against the generator's
// figures.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "cardgen/helpers.h"
#include "golden.h"
#include "report_fixture.h"
#include "summaries.h"

namespace {

struct Karta {
    const char* nazwa;
    int szerokosc;
    bool faktury;   // false: the card without invoices in the invoice-less window
};

class SiedemStawek : public ::testing::TestWithParam<Karta> {};

TEST_P(SiedemStawek, EveryDriverAgainstTheGeneratorsFigures) {
    const Karta& c = GetParam();
    cardgen::Options o = cardgen::Preset("sevenrates");
    o.width = c.szerokosc;
    o.invoicesEnabled = c.faktury;
    kwrep::Okno k(o, !c.faktury);
    const cardgen::Truths& t = k.t();
    // The rows of F and G the card must give, so the figures below cover them.
    std::set<std::string> wiersze;
    for (const bool pelny : {false, true}) {
        const std::string rodzaj = pelny ? " full" : " short";
        const auto sprawdz = [&](const std::vector<int>& numery, const std::string& jak) {
            const auto linie = k.Linie();
            kwrep::PorownajZPrawda(t, linie, numery, jak + rodzaj);
            for (const auto& p : kwrep::Podsumowania(linie))
                for (const auto& [etykieta, wartosc] : p.wiersze)
                    if (wartosc != "0,00") wiersze.insert(etykieta);
        };
        // March: the rates change at report 21 inside one run.
        k.Miesiecznie("2014\\03", pelny);
        sprawdz(cardgen::ReportsBetween(t, 1, "01-03-2014", "31-03-2014"), "March");
        // April: the currency changes at report 31.
        k.Miesiecznie("2014\\04", pelny);
        sprawdz(cardgen::ReportsBetween(t, 1, "01-04-2014", "30-04-2014"), "April");
        k.WgDat("03-03-2014", "11-04-2014", pelny);
        sprawdz(cardgen::ReportsOf(t, 1), "dates");
        k.WgNumerow(5, 35, pelny);
        sprawdz(cardgen::ReportsOf(t, 1, 5, 35), "numbers");
    }
    for (const char* w : {"SPRZEDAŻ OPOD. PTU F", "KWOTA PTU F+", "SPRZEDAŻ OPOD. PTU G", "KWOTA PTU G",
                          "SPRZEDAŻ ZWOL. PTU G"})
        EXPECT_EQ(wiersze.count(w), 1u) << w;
    if (c.faktury) {
        for (const char* w : {"SPRZEDAŻ OPOD. PTU FFV", "SPRZEDAŻ OPOD. PTU GFV", "SPRZEDAŻ ZWOL. PTU GFV"})
            EXPECT_EQ(wiersze.count(w), 1u) << w;
    }
}

// The short kinds word for word: each rate block with its F and G lines, the
// rows of both letters and F's change mark.
TEST(SiedemStawekWzorce, ShortKinds) {
    kwrep::Okno k(cardgen::Preset("sevenrates"));
    k.Miesiecznie("2014\\03", false);
    kwtest::PorownajZeWzorcem(KW_GOLDEN_DIR, "w42_sevenrates_kind3_month_short", k.Linie());
    k.WgDat("03-03-2014", "11-04-2014", false);
    kwtest::PorownajZeWzorcem(KW_GOLDEN_DIR, "w42_sevenrates_kind1_dates_short", k.Linie());
    k.WgNumerow(1, 40, false);
    kwtest::PorownajZeWzorcem(KW_GOLDEN_DIR, "w42_sevenrates_kind5_numbers_short", k.Linie());
}

INSTANTIATE_TEST_SUITE_P(Karty, SiedemStawek,
                         ::testing::Values(Karta{"w42_invoices", 42, true}, Karta{"w57_invoices", 57, true},
                                           Karta{"w42_invoiceless_window", 42, false}),
                         [](const auto& i) { return std::string(i.param.nazwa); });

}  // namespace

// The walk that cuts gathered lines into runs of equal currency: each run's
// lines, start lines and report numbers, however the store is cut, and the
// walk stopped by its caller.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "daily_lines.h"
#include "core/errors.h"
#include "reports/currency_runs.h"
#include "reader/loop_progress.h"
#include "reader/start_lines.h"

namespace {

struct Przebieg {
    std::vector<std::string> linie;
    std::vector<int> starty;
    std::int32_t od = 0, do_ = 0;
    bool ostatni = false;
};

struct Zebrane {
    plat::TLines linie;
    std::vector<std::string> kopia;   // every line, to compare the runs with
};

// A line before the first daily report, then one daily report per currency,
// numbered from 1; each report has `dodatkowe[k]` lines of sums.
Zebrane Zbierz(const std::vector<std::string>& waluty, const std::vector<int>& dodatkowe = {}) {
    Zebrane z;
    if (!waluty.empty()) z.linie.Add("NAGŁÓWEK");
    for (std::size_t k = 0; k < waluty.size(); ++k) {
        kwrep::Dobowy d;
        d.numer = static_cast<int>(k) + 1;
        d.waluta = waluty[k];
        if (k < dodatkowe.size()) d.sumy.assign(static_cast<std::size_t>(dodatkowe[k]), "SUMA");
        kwrep::Dopisz(z.linie, d.Linie());
    }
    for (int i = 0; i < z.linie.Count(); ++i) z.kopia.push_back(z.linie.Strings(i));
    return z;
}

std::vector<Przebieg> Przejdz(Zebrane& z, int doKonca = -1, bool* wynik = nullptr) {
    const std::vector<int> poczatki = kw::raport::PoczatkiRaportow(z.linie);
    plat::TLines przebieg;
    kw::raport::PostepPetli postep(nullptr, nullptr, false);
    std::vector<Przebieg> p;
    const bool w = kw::raport::PrzejdzPrzebiegiWaluty(
        z.linie, poczatki, przebieg, postep, [&](const std::vector<int>& starty, bool ostatni) {
            Przebieg r;
            for (int i = 0; i < przebieg.Count(); ++i) r.linie.push_back(przebieg.Strings(i));
            r.starty = starty;
            r.ostatni = ostatni;
            kw::raport::NumeryPrzebiegu(przebieg, starty, r.od, r.do_);
            p.push_back(r);
            return static_cast<int>(p.size()) != doKonca;
        });
    EXPECT_EQ(przebieg.Count(), 0);   // emptied after every run
    EXPECT_EQ(z.linie.Count(), 0);    // the gathered lines changed hands
    if (wynik) *wynik = w;
    return p;
}

TEST(PrzebiegiWaluty, RunsAndTheirLinesHoweverTheStoreIsCut) {
    struct Przypadek {
        const char* nazwa;
        std::vector<std::string> waluty;
        std::vector<int> dodatkowe;   // sum lines per report: which part of a cut is larger
        std::vector<std::pair<int, int>> numery;   // od, do_ of each run
    };
    const std::vector<Przypadek> przypadki = {
        {"one currency", {"PLN", "PLN", "PLN"}, {}, {{1, 3}}},
        {"a long first run", {"PLN", "PLN", "EUR"}, {80, 80, 0}, {{1, 2}, {3, 3}}},
        {"a short first run", {"PLN", "EUR", "EUR"}, {0, 80, 80}, {{1, 1}, {2, 3}}},
        {"back to the first currency", {"PLN", "PLN", "EUR", "EUR", "PLN"}, {}, {{1, 2}, {3, 4}, {5, 5}}},
        {"every report its own", {"PLN", "EUR", "USD", "EUR"}, {3, 90, 0, 40}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        // Short runs handed out first: the long one after them takes the store.
        {"an early change, then a long run", {"PLN", "EUR", "USD", "USD", "USD"}, {0, 2, 60, 60, 60},
         {{1, 1}, {2, 2}, {3, 5}}},
        {"short runs around a long one", {"PLN", "EUR", "EUR", "USD", "PLN"}, {0, 90, 90, 5, 0},
         {{1, 1}, {2, 3}, {4, 4}, {5, 5}}},
    };
    for (const Przypadek& c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        Zebrane z = Zbierz(c.waluty, c.dodatkowe);
        const std::vector<Przebieg> p = Przejdz(z);
        ASSERT_EQ(p.size(), c.numery.size());
        std::vector<std::string> razem;
        for (std::size_t r = 0; r < p.size(); ++r) {
            EXPECT_EQ(p[r].ostatni, r + 1 == p.size());
            EXPECT_EQ(std::make_pair(p[r].od, p[r].do_), c.numery[r]);
            // Each start line is a report's first line within its own run;
            // a later run opens with the report that changed the currency.
            ASSERT_FALSE(p[r].starty.empty());
            EXPECT_EQ(p[r].starty.front(), r == 0 ? 1 : 0);
            for (const int s : p[r].starty) EXPECT_TRUE(kw::raport::PoczatekRaportuDobowego(p[r].linie[s]));
            razem.insert(razem.end(), p[r].linie.begin(), p[r].linie.end());
        }
        EXPECT_EQ(razem, z.kopia);   // every line once, in order, the header in the first run
    }
}

TEST(PrzebiegiWaluty, NothingGatheredIsOneEmptyRun) {
    Zebrane z = Zbierz({});
    const std::vector<Przebieg> p = Przejdz(z);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_TRUE(p[0].ostatni);
    EXPECT_TRUE(p[0].linie.empty());
    EXPECT_TRUE(p[0].starty.empty());
    EXPECT_EQ(std::make_pair(p[0].od, p[0].do_), std::make_pair(0, 0));
}

TEST(PrzebiegiWaluty, TheCallerStopsTheWalk) {
    Zebrane z = Zbierz({"PLN", "EUR", "PLN"});
    bool wynik = true;
    const std::vector<Przebieg> p = Przejdz(z, 2, &wynik);
    EXPECT_FALSE(wynik);
    ASSERT_EQ(p.size(), 2u);   // the third run is never handed over
    EXPECT_FALSE(p[1].ostatni);
}

TEST(PrzebiegiWaluty, AnErrorOfTheCallerLeavesNoRunHeld) {
    // Thrown at the first run (copied out), at a run that took the store, and at the last.
    for (const int rzuc : {1, 2, 3}) {
        SCOPED_TRACE(rzuc);
        Zebrane z = Zbierz({"PLN", "EUR", "EUR", "USD"}, {0, 90, 90, 0});
        const std::vector<int> poczatki = kw::raport::PoczatkiRaportow(z.linie);
        plat::TLines przebieg;
        kw::raport::PostepPetli postep(nullptr, nullptr, false);
        int ktory = 0;
        EXPECT_THROW(kw::raport::PrzejdzPrzebiegiWaluty(z.linie, poczatki, przebieg, postep,
                                                        [&](const std::vector<int>&, bool) {
                                                            EXPECT_GT(przebieg.Count(), 0);
                                                            if (++ktory == rzuc) throw plat::EConvertError("x");
                                                            return true;
                                                        }),
                     plat::EConvertError);
        EXPECT_EQ(przebieg.Count(), 0);
        EXPECT_EQ(z.linie.Count(), 0);
    }
}

}  // namespace

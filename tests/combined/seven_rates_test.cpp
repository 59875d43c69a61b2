// The combined report over a device that sells under all seven PTU letters
// (F and G with rates of their own, changed inside card 2): every currency
// run against the generator's figures, in both kinds.
#include <gtest/gtest.h>

#include "fixture.h"
#include "summaries.h"

namespace {

TEST(SiedemStawek, EveryRunOfEveryCardAgainstTheGenerator) {
    kw::ZerujStanLacznych();
    const kwlacz::Urzadzenie u(cardgen::Preset("devicesevenrates"));
    std::vector<int> numery;
    for (const cardgen::Report& r : u.t().reports)
        if (r.present) numery.push_back(r.number);
    for (const bool pelny : {false, true}) {
        kwlacz::Okno o;
        kwlacz::CalyRaport(o, u, pelny);
        EXPECT_EQ(o.Komunikaty(), std::vector<std::string>{kwlacz::BrakEtykiety(3)});
        const auto linie = o.Linie();
        kwrep::PorownajZPrawda(u.t(), linie, numery, pelny ? "full" : "short");
        // G is taxed on cards 1 and 2 up to the change, exempt after it.
        const auto bloki = kwrep::Podsumowania(linie);
        ASSERT_FALSE(bloki.empty());
        for (const char* w : {"SPRZEDAŻ OPOD. PTU G", "SPRZEDAŻ ZWOL. PTU G", "KWOTA PTU F+"})
            EXPECT_EQ(bloki.back().wiersze.count(w), 1u) << w;
    }
    EXPECT_TRUE(u.BezZmian());
}

}  // namespace

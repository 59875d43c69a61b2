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
    for (const bool pelny : {false, true}) {
        // G is taxed on cards 1 and 2 up to the change, exempt after it.
        const auto bloki = kwrep::Podsumowania(kwlacz::RaportZgodnyZPrawda(u, pelny));
        ASSERT_FALSE(bloki.empty());
        for (const char* w : {"SPRZEDAŻ OPOD. PTU G", "SPRZEDAŻ ZWOL. PTU G", "KWOTA PTU F+"})
            EXPECT_EQ(bloki.back().wiersze.count(w), 1u) << w;
    }
    EXPECT_TRUE(u.BezZmian());
}

}  // namespace

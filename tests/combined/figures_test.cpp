// The combined report over a larger device against the generator's figures:
// every currency run's totals per letter and kind, counts, first and last
// numbers and dates, in both kinds; the card folders left as they were.
#include <gtest/gtest.h>

#include "fixture.h"
#include "summaries.h"

namespace {

cardgen::Options WiekszeUrzadzenie() {
    cardgen::Options o = cardgen::Preset("device");
    o.earlierCardSizes = {40, 45, 10};
    o.days = 20;
    o.reportsPerDay = 2;
    o.receipts = {5, 12};
    o.rates = {{1, {"22,00 %", "7,00 %", "5,00 %", "0,00 %", "ZW.", "---", "---"}}, {60, cardgen::DefaultRates()}};
    o.currencies = {{1, "PLN"}, {30, "EUR"}, {41, "PLN"}, {100, "EUR"}};
    o.ramResets = {20, 70};
    o.cancelledOverflowReports = {};
    o.seed = 3;
    return o;
}

TEST(Figures, EveryRunOfEveryCardAgainstTheGenerator) {
    kw::ZerujStanLacznych();
    const kwlacz::Urzadzenie u(WiekszeUrzadzenie());
    const std::vector<int> numery = kwlacz::ObecneRaporty(u);
    ASSERT_EQ(numery.size(), 40u + 45u + 40u);   // the lost card's ten are not there

    for (const bool pelny : {false, true}) {
        const auto linie = kwlacz::RaportZgodnyZPrawda(u, pelny);
        const auto runs = cardgen::Period(u.t(), numery);
        const auto bloki = kwrep::Podsumowania(linie);
        ASSERT_EQ(runs.size(), 4u);
        ASSERT_EQ(bloki.size(), runs.size());
        for (std::size_t r = 0; r < runs.size(); ++r)
            EXPECT_EQ(bloki[r].daty, "od " + runs[r].firstDate + " do " + runs[r].lastDate);
        // A daily report is copied into the full kind once; none into the short one.
        int kopie = 0;
        for (const auto& l : linie) kopie += l.rfind("KWOTY ŁĄCZNE OD RAP.", 0) == 0;
        EXPECT_EQ(kopie, pelny ? static_cast<int>(numery.size()) : 0);
    }
    EXPECT_TRUE(u.BezZmian());
}

}  // namespace

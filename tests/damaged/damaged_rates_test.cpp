// Cards that sell under all seven PTU letters, with digest files, a label
// digest, the whole-card digest and a report's header damaged: none of that
// lies in the sums, so the periodic and combined reports still sum every
// letter, F and G too, exactly as the generator wrote it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../combined/fixture.h"
#include "report_fixture.h"
#include "summaries.h"

namespace {

TEST(UszkodzoneSiedemStawek, DamageOutsideTheSumsChangesNoFigureOfAnyLetter) {
    cardgen::Options o = cardgen::Preset("sevenrates");
    o.damage = cardgen::Preset("damaged").damage;
    kwrep::Okno k(o);
    const cardgen::Truths& t = k.t();
    for (const bool pelny : {false, true}) {
        const std::string rodzaj = pelny ? " full" : " short";
        k.WgDat("03-03-2014", "11-04-2014", pelny);
        kwrep::PorownajZPrawda(t, k.Linie(), cardgen::ReportsOf(t, 1), "dates" + rodzaj);
        k.WgNumerow(1, 12, pelny);
        kwrep::PorownajZPrawda(t, k.Linie(), cardgen::ReportsOf(t, 1, 1, 12), "numbers" + rodzaj);
    }
}

TEST(UszkodzoneSiedemStawek, TheCombinedReportOfADamagedDeviceSumsEveryLetter) {
    kw::ZerujStanLacznych();
    cardgen::Options o = cardgen::Preset("devicesevenrates");
    // Reports of cards 1, 2 and 4, and the open card's label.
    o.damage = {{cardgen::Damage::ReportSktByte, 2, 3}, {cardgen::Damage::ReportText, 8},
                {cardgen::Damage::ReportSktMissing, 18}, {cardgen::Damage::ReportSktShort, 19},
                {cardgen::Damage::LabelSktByte, 4}};
    const kwlacz::Urzadzenie u(o);
    for (const bool pelny : {false, true}) kwlacz::RaportZgodnyZPrawda(u, pelny);
    EXPECT_TRUE(u.BezZmian());
}

}  // namespace

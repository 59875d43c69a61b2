// A combined build that ends early leaves nothing behind for the next one in
// the same program run: stopped with Esc at any point where it processes
// messages, the next full build equals a clean one.
#include <gtest/gtest.h>

#include "cardview/card_search.h"
#include "fixture.h"

namespace {

// Every point where the build may let events through, each run alike: the
// card walks let them through at every step, not as time passes.
struct PrzerwanaBudowa : ::testing::Test {
    void SetUp() override { kw::KrokNaKazdymDlaTestow(true); }
    void TearDown() override { kw::KrokNaKazdymDlaTestow(false); }
};

// A full build in a window of its own, and the number of pump points it passed.
std::vector<std::string> Czysty(const kwlacz::Urzadzenie& u, long& punkty) {
    kwlacz::Okno o;
    const long przed = o.h.dialogs.pumps;
    kwlacz::CalyRaport(o, u, true);
    punkty = o.h.dialogs.pumps - przed;
    return o.Linie();
}

TEST_F(PrzerwanaBudowa, StoppedAtEveryPumpTheNextBuildIsClean) {
    kw::ZerujStanLacznych();
    const kwlacz::Urzadzenie u(cardgen::Preset("device"));   // rates change inside card 2
    long punkty = 0;
    const std::vector<std::string> czysty = Czysty(u, punkty);
    ASSERT_GT(punkty, 10);
    int zatrzymane = 0;
    for (long n = 1; n <= punkty; ++n) {
        SCOPED_TRACE(n);
        {
            kwlacz::Okno o;
            o.h.dialogs.defaultAnswer = true;   // "Czy przerwać operację?": Yes
            o.h.dialogs.OnPump(o.h.dialogs.pumps + n, [&o] { o.w().PressKey(27, 0); });
            kwlacz::CalyRaport(o, u, true);
            zatrzymane += o.h.dialogs.Saw("Czy przerwać operację?");
        }
        EXPECT_EQ(kwlacz::RaportWNowymOknie(u, true), czysty);
    }
    EXPECT_GT(zatrzymane, punkty / 2);   // most points did stop the build
}

// A stop while an earlier card is joined leaves the wizard asking for that
// card again; given again, the card is joined once and the report is whole.
TEST_F(PrzerwanaBudowa, ACardStoppedWhileJoinedIsJoinedOnceWhenGivenAgain) {
    kw::ZerujStanLacznych();
    const kwlacz::Urzadzenie u(cardgen::Preset("device"));
    long punkty = 0;
    const std::vector<std::string> czysty = Czysty(u, punkty);
    int wznowione = 0;
    for (long n = 1; n <= punkty; ++n) {
        SCOPED_TRACE(n);
        kwlacz::Okno o;
        o.h.dialogs.defaultAnswer = true;   // "Czy przerwać operację?": Yes
        bool wczesniejsza = false;
        o.h.dialogs.OnPump(o.h.dialogs.pumps + n, [&o, &wczesniejsza] {
            const kw::StanRaportowLacznych& s = kw::StanLacznych();
            wczesniejsza = s.StanKreatora == 1 && s.NumerBiezacegoNosnika != s.NumerOstatniegoNosnika;
            o.w().PressKey(27, 0);
        });
        // The wizard asks for the stopped card again and the user gives it.
        kwlacz::CalyRaport(o, u, true);
        if (!wczesniejsza || !o.h.dialogs.Saw("Czy przerwać operację?")) continue;
        ++wznowione;
        EXPECT_EQ(o.Linie(), czysty);
    }
    EXPECT_GT(wznowione, 0);
}

}  // namespace

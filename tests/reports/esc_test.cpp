// Esc while "Pokaż" builds a report in the modal window: "Czy przerwać
// operację?" — Yes stops where the build stands, No goes on — and the window
// closes once the build has returned.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QWidget>

#include "platform/app.h"
#include "core/fs.h"
#include "core/text.h"
#include "reader/globals.h"
#include "report_fixture.h"

namespace {

const std::string Laczny = "          ŁĄCZNY RAPORT OKRESOWY          ";
const std::string Pytanie = "Czy przerwać operację?";

int Bloki(const kw::TRaportyOkresoweFV& w) {
    int n = 0;
    for (int i = 0; i < w.Memo1.Lines.Count(); ++i) n += w.Memo1.Lines[i] == Laczny;
    return n;
}

class Esc : public ::testing::Test {
protected:
    void SetUp() override {
        kwrep::UstalZegar();
        // Every pass of the loops processes messages, so a key can land anywhere.
        plat::Application.SetThrottleMs(0);
    }
    void TearDown() override {
        plat::Application.SetThrottleMs(20);
        plat::SetClock({});
    }
    // Opens the window modally, chooses the range in it, presses "Pokaż" and
    // presses Esc at the first pass of the loops where `kiedy` holds.
    void Buduj(bool bezFaktur, const std::function<void(kw::TRaportyOkresoweFV&)>& wybierz,
               const std::function<bool(kw::TRaportyOkresoweFV&)>& kiedy) {
        // The invoice-less window reads a device without invoices.
        t = cardgen::Generate(cardgen::Preset(bezFaktur ? "invoiceless" : "standard"), kwtest::TempDir() + "/out");
        kw::FolderKopiiElektronicznej =
            plat::fs::IncludeTrailingSep(bezFaktur ? t.outputFolder : t.targetFolder());
        if (bezFaktur) w = std::make_unique<kw::TRaportyOkresowe>();
        else w = std::make_unique<kw::TRaportyOkresoweFV>();
        kw::TRaportyOkresoweFV* okno = w.get();
        for (long n = 1; n < 20000; ++n)
            h.dialogs.OnPump(n, [this, okno, kiedy] {
                if (!nacisniety && kiedy(*okno)) {
                    nacisniety = true;
                    okno->PressKey(27, 27);
                }
            });
        h.dialogs.OnModal(okno->Name(), [this, okno, wybierz](plat::TForm&) {
            // The window closes whatever happens, so that no test waits on it.
            plat::ScopeGuard zamknij([okno] { okno->Close(); });
            wybierz(*okno);
            okno->BitBtn9.Click();
            zwrocil = true;
            widocznePoPowrocie = okno->Widget()->isVisible();
        });
        okno->ShowModal();
    }
    static void WgDat(kw::TRaportyOkresoweFV& w, const char* od, const char* do_, bool pelny) {
        w.RadioGroup1.Choose(1);
        w.DateTimePicker1.Choose(kwrep::Data(od));
        w.DateTimePicker2.Choose(kwrep::Data(do_));
        w.RadioGroup2.Choose(pelny ? 1 : 0);
    }

    kwtest::Harness h;
    cardgen::Truths t;
    std::unique_ptr<kw::TRaportyOkresoweFV> w;
    bool nacisniety = false;
    bool zwrocil = false;
    bool widocznePoPowrocie = false;
};

// The whole card by dates makes two runs (PLN, then EUR). Esc once the first
// is written: Yes keeps it and drops the second; No builds both.
TEST_F(Esc, DuringTheWalk) {
    for (const bool tak : {true, false}) {
        nacisniety = zwrocil = false;
        h.dialogs.Answer(tak);
        Buduj(false, [](auto& w) { WgDat(w, "03-03-2014", "11-04-2014", true); },
              [](auto& w) { return Bloki(w) == 1; });
        ASSERT_TRUE(nacisniety);
        EXPECT_TRUE(zwrocil);
        EXPECT_TRUE(widocznePoPowrocie) << "the window stays until the build has returned";
        EXPECT_FALSE(w->Widget()->isVisible()) << "then it closes";
        EXPECT_EQ(Bloki(*w), tak ? 1 : 2);
        EXPECT_TRUE(h.dialogs.Saw(Pytanie));
        EXPECT_TRUE(w->Memo1.Visible());
        EXPECT_FALSE(w->ProgressBar1.Visible());
        EXPECT_EQ(w->PrzerwijOperacje, tak ? 1 : 0);
    }
}

// Esc while the files are loaded, answered Yes: nothing is written; the
// month's pickers are given back.
TEST_F(Esc, DuringLoadingYesWritesNothing) {
    h.dialogs.Answer(true);
    Buduj(
        false,
        [](auto& w) {
            w.DateTimePicker1.Choose(kwrep::Data("07-03-2014"));
            w.DateTimePicker2.Choose(kwrep::Data("09-03-2014"));
            w.RadioGroup1.Choose(0);
            w.ComboBox3.Choose(w.ComboBox3.IndexOf("2014\\03"));
            w.RadioGroup2.Choose(1);
        },
        [](auto& w) { return w.Label13.Visible() && !w.Label11.Visible(); });
    ASSERT_TRUE(nacisniety);
    EXPECT_EQ(w->Memo1.Lines.Count(), 0);
    EXPECT_EQ(h.dialogs.Texts(), std::vector<std::string>{Pytanie});
    EXPECT_EQ(w->DateTimePicker1.Date(), kwrep::Data("07-03-2014"));
    EXPECT_EQ(w->DateTimePicker2.Date(), kwrep::Data("09-03-2014"));
    EXPECT_FALSE(w->Widget()->isVisible());
}

// The short report by dates can be stopped while its text is formatted: Yes
// leaves the text without its summary block, No completes it.
TEST_F(Esc, WhileTheShortReportByDatesIsFormatted) {
    for (const bool tak : {true, false}) {
        nacisniety = false;
        h.dialogs.Answer(tak);
        Buduj(false, [](auto& w) { WgDat(w, "03-03-2014", "31-03-2014", false); },
              [](auto& w) { return w.Label11.Caption() == "Formatowanie wydruku..."; });
        ASSERT_TRUE(nacisniety);
        EXPECT_EQ(Bloki(*w), tak ? 0 : 1);
        EXPECT_GT(w->Memo1.Lines.Count(), 10);
        EXPECT_FALSE(w->Widget()->isVisible());
    }
}

// The invoice-less window: Esc only closes it, once the build has finished.
// (Its reports read no invoice lines: a device with invoices would stop them
// at the first invoice sum, which is no number in its columns.)
TEST_F(Esc, InvoicelessWindowFinishesThenCloses) {
    Buduj(true, [](auto& w) { WgDat(w, "03-03-2014", "11-04-2014", true); },
          [](auto& w) { return Bloki(w) == 1; });
    ASSERT_TRUE(nacisniety);
    EXPECT_EQ(Bloki(*w), 2);
    EXPECT_FALSE(h.dialogs.Saw(Pytanie));
    EXPECT_TRUE(widocznePoPowrocie);
    EXPECT_FALSE(w->Widget()->isVisible());
}

}  // namespace

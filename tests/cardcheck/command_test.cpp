// The main window's card-check command: the folder tests, the picker, the
// progress window, "Przerwij", and the worker's end.
#include <QTimer>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "check_support.h"
#include "held_open.h"
#include "mini_card.h"
#include "core/fs.h"
#include "core/text.h"
#include "reader/globals.h"
#include "shell/menu.h"

namespace {

namespace fs = plat::fs;
using kwtest::Lines;
using kwtest::MiniCard;

struct Command : kwtest::CheckTest {
    std::unique_ptr<kw::TMenuGlowne> menu;
    void SetUp() override {
        CheckTest::SetUp();
        kw::BiezacaEdycja = kw::Edycja::LaczeSzeregowe;
        kw::RejestrUstawien().WriteString("Options", "Path", "");
        menu = std::make_unique<kw::TMenuGlowne>();
    }
    void TearDown() override {
        CheckTest::TearDown();
        menu.reset();
    }
    // A closed card of `count` reports, four a day from 03-03-2014.
    MiniCard Card(int count) {
        MiniCard k(base);
        for (int n = 1; n <= count; ++n) k.Report(plat::Format("2014/03/%02d", 3 + (n - 1) / 4), n);
        k.Label(1, 1, count, true);
        k.CardDigest();
        return k;
    }
    static std::string Good(int count) {
        return Lines({"Zakończono sprawdzanie karty.", "Numer unikatowy drukarki: ABC 12345678", "Numer karty: 1",
                      "Jest poprawna etykieta karty.", "Jest poprawny skrót całej karty.",
                      "Zakres raportów na karcie: 1-" + std::to_string(count),
                      "Ilość badanych raportów: " + std::to_string(count),
                      "Ilość poprawnych raportów: " + std::to_string(count), "Karta została zamknięta."});
    }
    void Press(const std::string& path) {
        menu->Edit1.SetText(path);
        menu->Button1.Click();
        EXPECT_TRUE(kwtest::PumpUntil(WorkersEnded));
    }
    static std::string NotACardFolder(const std::string& path) {
        return "Katalog \"" + path +
               "\" nie jest katalogiem nośnika kopii elektronicznej dla urządzenia firmy VORLAN.\r\nKatalog nośnika "
               "kopii elektronicznej to np.\"C:\\MAGAZYN\\ABC_12345678.001\"";
    }
};

TEST_F(Command, ACardFolderIsCheckedAtOnceAndLeftUnchanged) {
    const MiniCard k = Card(25);
    const auto before = kwtest::Snapshot(base);
    progress->Label3.SetCaption("");
    std::size_t shown = 0;
    for (const std::string& path : {k.folder, k.folder + "/"}) {
        h.dialogs.ExpectModal("TrwaSpr");
        Press(path);
        ++shown;
        EXPECT_EQ(h.dialogs.modalsShown, std::vector<std::string>(shown, "TrwaSpr")) << path;
        EXPECT_EQ(h.dialogs.Texts(), std::vector<std::string>(shown, Good(25))) << path;
        EXPECT_EQ(menu->Edit1.Text(), k.folder + "/");
        EXPECT_EQ(kw::FolderKopiiElektronicznej, k.folder + "/");
        // Every 11th report is shown.
        EXPECT_EQ(progress->Label2.Caption(), "Karta: ABC 12345678.001.");
        EXPECT_EQ(progress->Label3.Caption(), "Sprawdzam raport: 22.");
        EXPECT_EQ(progress->ProgressBar1.Position(), 22);
        EXPECT_FALSE(progress->Visible());
        EXPECT_TRUE(menu->Button1.Enabled());
        EXPECT_FALSE(menu->BiezacyWatekKarty);
    }
    EXPECT_EQ(kwtest::Snapshot(base), before);
}

TEST_F(Command, AMissingFolderIsRefused) {
    Press(fs::Join(base, "gone"));
    EXPECT_EQ(h.dialogs.Texts(),
              std::vector<std::string>{"Niewłaściwy folder kopii elektronicznej.\r\nWybierz folder kopii elektronicznej "
                                       "jeszcze raz i spróbuj ponownie."});
    EXPECT_TRUE(h.dialogs.modalsShown.empty());
}

TEST_F(Command, ThePickerLeftWithoutAChoiceEndsSilently) {
    Card(3);
    using Leave = std::function<void(kw::TWybierzFolder&)>;
    const std::pair<const char*, Leave> ways[] = {
        {"Anuluj", [](kw::TWybierzFolder& w) { w.Button1.Click(); }},
        {"Esc", [](kw::TWybierzFolder& w) { w.PressKey(plat::vk::Escape, 27); }},
        {"close box", [](kw::TWybierzFolder& w) { w.ClickCloseBox(); }},
    };
    for (const auto& [what, leave] : ways) {
        std::string shownOn;
        h.dialogs.OnModal("WybierzFolder", [&, leave = leave](plat::TForm& f) {
            auto& w = static_cast<kw::TWybierzFolder&>(f);
            shownOn = w.DirectoryListBox1.Directory();
            leave(w);
        });
        Press(base + "/");
        EXPECT_EQ(shownOn, base) << what;
        EXPECT_EQ(picker->WybranoFolder, 0) << what;
        EXPECT_TRUE(h.dialogs.Log().empty()) << what;
    }
    EXPECT_EQ(h.dialogs.modalsShown, (std::vector<std::string>{"WybierzFolder", "WybierzFolder", "WybierzFolder"}));
}

TEST_F(Command, ThePickersChoiceIsTestedAgainAndServesThisCheckOnly) {
    const MiniCard k = Card(3);
    const std::string longer = fs::Join(base, "ABC_12345678.001x");
    ::mkdir(fs::Native(longer).c_str(), 0755);
    // The picker's own folder: still not a card folder.
    h.dialogs.OnModal("WybierzFolder", [](plat::TForm& f) { static_cast<kw::TWybierzFolder&>(f).Button2.Click(); });
    Press(base);
    EXPECT_EQ(h.dialogs.Texts(), std::vector<std::string>{NotACardFolder(base)});
    // A name longer than a card folder's goes to the picker as well.
    h.dialogs.OnModal("WybierzFolder", [](plat::TForm& f) { static_cast<kw::TWybierzFolder&>(f).Button2.Click(); });
    Press(longer);
    EXPECT_EQ(h.dialogs.Texts().back(), NotACardFolder(longer));
    // The card folder opened in the picker is checked; the path field keeps its folder.
    h.dialogs.OnModal("WybierzFolder", [&](plat::TForm& f) {
        auto& w = static_cast<kw::TWybierzFolder&>(f);
        w.DirectoryListBox1.DoubleClick(k.folder);
        w.Button2.Click();
    });
    h.dialogs.ExpectModal("TrwaSpr");
    Press(base);
    EXPECT_EQ(h.dialogs.Texts().back(), Good(3));
    EXPECT_EQ(menu->Edit1.Text(), base + "/");
    EXPECT_EQ(kw::FolderKopiiElektronicznej, base + "/");
    EXPECT_EQ(h.dialogs.modalsShown,
              (std::vector<std::string>{"WybierzFolder", "WybierzFolder", "WybierzFolder", "TrwaSpr"}));
}

TEST_F(Command, PrzerwijStopsAfterTheReportAtHandAndASecondCheckWaitsForTheEnd) {
    MiniCard k = Card(40);
    // The worker waits in the open of report 32 until the test lets it go on.
    kwtest::HeldOpen held(fs::Native(k.Path("2014/03/10/0032.txt")));
    progress->Label3.SetCaption("");
    h.dialogs.OnModal("TrwaSpr", [&](plat::TForm& f) {
        ASSERT_TRUE(kwtest::PumpUntil([&] { return held.Inside(); }));
        static_cast<kw::TTrwaSpr&>(f).Button1.Click();
    });
    menu->Edit1.SetText(k.folder);
    menu->Button1.Click();
    ASSERT_TRUE(held.Inside());
    // The worker is still inside report 32: the button stays off and a press does nothing.
    EXPECT_TRUE(menu->BiezacyWatekKarty);
    EXPECT_FALSE(menu->Button1.Enabled());
    menu->Button1.Click();
    EXPECT_EQ(h.dialogs.modalsShown, std::vector<std::string>{"TrwaSpr"});
    EXPECT_TRUE(h.dialogs.Log().empty());

    held.Release();
    EXPECT_TRUE(kwtest::PumpUntil(WorkersEnded));
    EXPECT_EQ(h.dialogs.Texts(), std::vector<std::string>{"Przerwano na życzenie użytkownika!"});
    // Had it gone on, report 33 would have been shown.
    EXPECT_EQ(progress->Label3.Caption(), "Sprawdzam raport: 22.");
    EXPECT_FALSE(menu->BiezacyWatekKarty);
    EXPECT_TRUE(menu->Button1.Enabled());

    // The next check runs in full.
    h.dialogs.ExpectModal("TrwaSpr");
    Press(k.folder);
    EXPECT_EQ(h.dialogs.Texts().back().substr(0, 30), "Zakończono sprawdzanie karty.\r");
}

// Checks of two cards in a row: while a check has not reached its card's
// first report, the progress shows no report number, least of all one of the
// card checked before; from that report on it shows this card's.
TEST_F(Command, TheProgressShowsNoReportOfAnotherCard) {
    const MiniCard a = Card(25);
    MiniCard b(base, "ABC 12345678", 2);
    for (int n = 26; n <= 50; ++n) b.Report(plat::Format("2014/04/%02d", 3 + (n - 26) / 4), n);
    b.Label(1, 1, 25, true);
    b.Label(2, 26, 50, true);
    b.CardDigest();
    const struct {
        const char* opis;
        const MiniCard& karta;
        std::string wstrzymany;   // a file the check is held in, when it opens it
        std::string wtedy;        // the progress then
        std::string potem;        // and when the check has ended
    } sprawdzenia[] = {
        {"a card, at its first report", a, a.Path("2014/03/03/0001.txt"), "Sprawdzam raport: 1.",
         "Sprawdzam raport: 22."},
        {"the card after it, at the earlier card's label", b, b.Path("etykieta_001.txt"), "", "Sprawdzam raport: 47."},
    };
    for (const auto& s : sprawdzenia) {
        SCOPED_TRACE(s.opis);
        kwtest::HeldOpen held(fs::Native(s.wstrzymany));
        std::string wtedy = "(not held)";
        // Watched from the window's loop, never waited for inside it: the
        // check's folder listings run on this thread and let events through,
        // so a wait here could be a wait inside the listing the check needs.
        QTimer patrz;
        QObject::connect(&patrz, &QTimer::timeout, [&] {
            if (!held.Inside()) return;
            wtedy = progress->Label3.Caption();
            held.Release();
            patrz.stop();
        });
        h.dialogs.OnModal("TrwaSpr", [&](plat::TForm&) { patrz.start(1); });
        Press(s.karta.folder);
        patrz.stop();
        EXPECT_EQ(wtedy, s.wtedy);
        EXPECT_EQ(progress->Label3.Caption(), s.potem);
        EXPECT_EQ(h.dialogs.Texts().back().substr(0, 30), "Zakończono sprawdzanie karty.\r");
    }
}

TEST_F(Command, AWorkerThatEndsInsideTheProgressLoopIsNotCalledAgain) {
    const MiniCard k = Card(5);
    // The result box and the worker's end run before the modal call returns.
    h.dialogs.OnModal("TrwaSpr", [](plat::TForm&) { EXPECT_TRUE(kwtest::PumpUntil(WorkersEnded)); });
    menu->Edit1.SetText(k.folder);
    menu->Button1.Click();
    EXPECT_EQ(plat::TThread::LiveCount(), 0);
    EXPECT_FALSE(menu->BiezacyWatekKarty);
    EXPECT_TRUE(menu->Button1.Enabled());
    EXPECT_EQ(h.dialogs.Texts(), std::vector<std::string>{Good(5)});
}

TEST(CheckWindows, PickerAndProgressHandlers) {
    kwtest::Harness h;
    kw::TWybierzFolder w;
    w.WybranoFolder = 1;
    w.FormShow();
    EXPECT_EQ(w.WybranoFolder, 0);
    EXPECT_EQ(w.Caption(), "Wybierz folder");
    EXPECT_TRUE(w.KeyPreview());
    kw::TTrwaSpr t;
    t.ProgressBar1.SetPosition(100);
    t.FormShow();
    EXPECT_EQ(t.ProgressBar1.Position(), 0);
    EXPECT_EQ(t.ProgressBar1.Max(), 2200);
    EXPECT_EQ(t.Caption(), "Trwa sprawdzanie karty...");
}

}  // namespace

// A slow card (every file open and folder listing held up): the window that
// seeks the card's files looks busy from the first one, its bar moves beside
// "Klawisz ESC - przerwij.", a real Esc key is heard before the next folder is
// listed, and the next attempt, left alone, reads the card whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QProgressBar>
#include <QWidget>

#include "cardgen/cardgen.h"
#include "cardgen/presets.h"
#include "combined/combined_window.h"
#include "core/fs.h"
#include "platform/app.h"
#include "reader/globals.h"
#include "reports/periodic_window.h"
#include "sales/browse_window.h"
#include "sales/search_window.h"
#include "scripted.h"

using namespace plat;

namespace {

constexpr const char* Pytanie = "Czy przerwać operację?";

const cardgen::Truths& Karta() {
    static const cardgen::Truths t = cardgen::Generate(cardgen::Preset("standard"), kwtest::TempDir() + "/card");
    return t;
}
const cardgen::Truths& Urzadzenie() {   // cards 1, 2 and the open card 4
    static const cardgen::Truths t = cardgen::Generate(cardgen::Preset("device"), kwtest::TempDir() + "/device");
    return t;
}

// An Esc as the keyboard gives it, delivered when the window next lets events through.
void WyslijEsc(TForm& f) {
    QWidget* cel = f.Widget()->focusWidget() ? f.Widget()->focusWidget() : f.Widget();
    QCoreApplication::postEvent(cel, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b")));
    QCoreApplication::postEvent(cel, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b")));
}

struct Przypadek {
    const char* opis;
    std::function<std::unique_ptr<TForm>()> utworz;
    std::function<void(TForm&)> przygotuj;   // in the shown window, before the card is slow
    std::function<TProgressBar&(TForm&)> pasek;
    std::function<TLabel&(TForm&)> klawiszEsc;
    // The work that reads the card, run in the shown window; null: showing
    // the window reads it.
    std::function<void(TForm&)> praca;
    bool pyta;   // Esc asks the stop question (else it closes the window)
    std::function<bool(TForm&)> zrobione;
};

// What the hook saw as the card was read.
struct Obserwacja {
    int dostepy = 0;
    bool zajetyOdPoczatku = false;   // busy with the busy cursor at the first access
    bool ruch = false;               // the bar moving with no known end, the Esc label beside it
    int escPrzy = -1;                // the access at which Esc was pressed
    int pytaniePrzy = -1;            // the access count when the stop question came
};

struct WolnaKarta : ::testing::Test {
    kwtest::Harness h;
    void SetUp() override {
        kw::BiezacaEdycja = kw::Edycja::LaczeSzeregowe;
        kw::ZerujStanLacznych();
    }
    void TearDown() override { fs::SetAccessHookForTests({}); }

    // One attempt: the hook held on the card while the work reads it.
    Obserwacja Proba(const Przypadek& p, bool esc, std::unique_ptr<TForm>& okno) {
        Obserwacja o;
        okno = p.utworz();
        TForm& f = *okno;
        const auto hak = [&](const std::string&) {
            ++o.dostepy;

            const bool kursor =
                QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
            if (o.dostepy == 1) o.zajetyOdPoczatku = f.Busy() && kursor;
            const auto* bar = static_cast<const QProgressBar*>(p.pasek(f).Widget());
            const bool ruch = p.pasek(f).Visible() && bar->minimum() == 0 && bar->maximum() == 0 &&
                              p.klawiszEsc(f).Visible();
            o.ruch = o.ruch || ruch;
            if (esc && ruch && o.escPrzy < 0) {
                o.escPrzy = o.dostepy;
                WyslijEsc(f);
            }
            return true;
        };
        if (esc && p.pyta) {
            h.dialogs.Answer(true);
            h.dialogs.OnMessage(Pytanie, [&] { o.pytaniePrzy = o.dostepy; });
        }
        if (!p.praca && esc) h.dialogs.ExpectModal(f.Name());   // Esc closes it as it opens
        else h.dialogs.OnModal(f.Name(), [&](TForm& w) {
            if (p.przygotuj) p.przygotuj(w);
            if (p.praca) {
                fs::SetAccessHookForTests(hak);
                p.praca(w);
                fs::SetAccessHookForTests({});
            }
            if (!esc) {
                EXPECT_TRUE(p.zrobione(w));
                w.Close();
            }
        });
        if (!p.praca) fs::SetAccessHookForTests(hak);
        f.ShowModal();
        fs::SetAccessHookForTests({});
        EXPECT_FALSE(f.Busy());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_FALSE(p.pasek(f).Visible());
        EXPECT_FALSE(p.klawiszEsc(f).Visible());
        return o;
    }
};

template <class Okno>
Okno& jako(TForm& f) {
    return static_cast<Okno&>(f);
}

}  // namespace

TEST_F(WolnaKarta, BusyAtOnceABarThatMovesEscHeardAndTheNextAttemptWorks) {
    const std::string karta = fs::IncludeTrailingSep(Karta().targetFolder());
    const Przypadek przypadki[] = {
        {"combined report, Dalej on the last card",
         [] { return std::make_unique<kw::TRaportyLaczne>(); },
         [](TForm& f) { jako<kw::TRaportyLaczne>(f).DirectoryListBox1.SetDirectory(Urzadzenie().cardFolder(4)); },
         [](TForm& f) -> TProgressBar& { return jako<kw::TRaportyLaczne>(f).ProgressBar1; },
         [](TForm& f) -> TLabel& { return jako<kw::TRaportyLaczne>(f).Label2; },
         [](TForm& f) { jako<kw::TRaportyLaczne>(f).BitBtn1.Click(); },
         true,
         [](TForm&) { return kw::StanLacznych().StanKreatora == 1; }},
        {"periodic report, Pokaz",
         [karta] {
             kw::FolderKopiiElektronicznej = karta;
             return std::make_unique<kw::TRaportyOkresoweFV>();
         },
         nullptr,
         [](TForm& f) -> TProgressBar& { return jako<kw::TRaportyOkresoweFV>(f).ProgressBar1; },
         [](TForm& f) -> TLabel& { return jako<kw::TRaportyOkresoweFV>(f).Label14; },
         [](TForm& f) { jako<kw::TRaportyOkresoweFV>(f).BitBtn9.Click(); }, true,
         [](TForm& f) { return jako<kw::TRaportyOkresoweFV>(f).Memo1.Lines.Count() > 1; }},
        {"browsing, the card read as the window opens",
         [karta] {
             kw::FolderKopiiElektronicznej = karta;
             return std::make_unique<kw::TPrzegladanieSprzedazy>();
         },
         nullptr,
         [](TForm& f) -> TProgressBar& { return jako<kw::TPrzegladanieSprzedazy>(f).ProgressBar1; },
         [](TForm& f) -> TLabel& { return jako<kw::TPrzegladanieSprzedazy>(f).Label18; }, nullptr, false,
         [](TForm& f) { return jako<kw::TPrzegladanieSprzedazy>(f).ComboBox1.Count() > 0; }},
        {"search, the card read as the window opens",
         [karta] {
             kw::FolderKopiiElektronicznej = karta;
             return std::make_unique<kw::TWyszukiwanieSprzedazy>();
         },
         nullptr,
         [](TForm& f) -> TProgressBar& { return jako<kw::TWyszukiwanieSprzedazy>(f).ProgressBar1; },
         [](TForm& f) -> TLabel& { return jako<kw::TWyszukiwanieSprzedazy>(f).Label18; }, nullptr, false,
         [](TForm& f) { return !jako<kw::TWyszukiwanieSprzedazy>(f).Label7.Caption().empty(); }},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        std::unique_ptr<TForm> pierwsze, drugie;
        const Obserwacja przerwana = Proba(p, true, pierwsze);
        EXPECT_TRUE(przerwana.zajetyOdPoczatku);
        EXPECT_TRUE(przerwana.ruch);
        ASSERT_GT(przerwana.escPrzy, 0);
        if (p.pyta) {
            // Asked before another folder was listed or file opened; Yes stopped it.
            EXPECT_EQ(przerwana.pytaniePrzy, przerwana.escPrzy);
            EXPECT_FALSE(p.zrobione(*pierwsze));
        }
        const Obserwacja cala = Proba(p, false, drugie);
        EXPECT_TRUE(cala.zajetyOdPoczatku);
        EXPECT_TRUE(cala.ruch);
        // Stopped, the card was left after a few steps of its whole read.
        EXPECT_LT(przerwana.dostepy - przerwana.escPrzy, 3);
        EXPECT_GT(cala.dostepy, przerwana.dostepy);
    }
}

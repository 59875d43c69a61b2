// A slow card (every file open and folder listing held up): the window that
// seeks the card's files looks busy from the first one, its bar moves beside
// "Klawisz ESC - przerwij.", a real Esc key is heard before the next folder is
// listed, no file is opened after it and the print width and its label stay
// as they were, and the next attempt, left alone, reads the card whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <thread>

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
#include "reader/loop_progress.h"
#include "reader/report_files.h"
#include "reports/periodic_window.h"
#include "sales/browse_window.h"
#include "sales/search_window.h"
#include "scripted.h"

using namespace plat;

namespace {

constexpr const char* Pytanie = "Czy przerwać operację?";

// The cards' report files without a width line: a stopped search that
// measured the files found so far would open every one of them.
cardgen::Truths BezLiniiSzerokosci(const cardgen::Truths& t) {
    for (const auto& e : std::filesystem::recursive_directory_iterator(fs::Native(t.outputFolder))) {
        const std::string p = e.path().string();
        if (!e.is_regular_file() || !kw::CzyNazwaPlikuRaportu(e.path().filename().string())) continue;
        std::string bajty = kwtest::FileBytes(p);
        EXPECT_FALSE(bajty.empty()) << p;
        const std::size_t k = bajty.find("K O P I A");
        if (k != std::string::npos) bajty[k] = '*';
        EXPECT_TRUE(fs::WriteWholeFile(p, bajty));
    }
    return t;
}

const cardgen::Truths& Karta() {
    static const cardgen::Truths t =
        BezLiniiSzerokosci(cardgen::Generate(cardgen::Preset("standard"), kwtest::TempDir() + "/card"));
    return t;
}
const cardgen::Truths& Urzadzenie() {   // cards 1, 2 and the open card 4
    static const cardgen::Truths t =
        BezLiniiSzerokosci(cardgen::Generate(cardgen::Preset("device"), kwtest::TempDir() + "/device"));
    return t;
}

// A listing of a day folder YYYY/MM/DD.
bool FolderDnia(const std::string& sciezka) {
    static const std::regex dzien(".*/20[0-9][0-9]/[0-9][0-9]/[0-9][0-9]");
    return std::regex_match(sciezka, dzien);
}

bool PlikRaportu(const std::string& sciezka) { return kw::CzyNazwaPlikuRaportu(fs::LastComponent(sciezka)); }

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
    std::function<TLabel&(TForm&)> szerokosc;   // "2 cale" / "3 cale"
    // The work that reads the card, run in the shown window; null: showing
    // the window reads it.
    std::function<void(TForm&)> praca;
    bool pyta;   // Esc asks the stop question (else it closes the window)
    bool ruchOdPoczatku;   // the bar moves from the first read of the card
    std::function<bool(TForm&)> zrobione;
};

// What the hook saw as the card was read.
struct Obserwacja {
    int dostepy = 0;
    bool zajetyOdPoczatku = false;   // busy with the busy cursor at the first access
    bool ruchOdPoczatku = false;     // the bar moving at the first access
    bool ruch = false;               // the bar moving with no known end, the Esc label beside it
    int dni = 0;                     // day folders listed
    int escPrzy = -1;                // the access at which Esc was pressed
    int pytaniePrzy = -1;            // the access count when the stop question came
    int plikiPoEsc = 0;              // report files opened after Esc
    std::string szerokoscPrzed, szerokoscPo;   // the width label before the work and once it has ended
    int znakowPrzed = 0, znakowPo = 0;         // the print width likewise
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
        const auto hak = [&](const std::string& sciezka) {
            // Slow as a real slow card: each access takes as long as the walk
            // waits between its passes of events, so every step hears a key.
            if (esc) std::this_thread::sleep_for(kw::raport::OdstepPostepu);
            ++o.dostepy;
            if (o.escPrzy >= 0 && PlikRaportu(sciezka)) ++o.plikiPoEsc;

            const bool kursor =
                QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
            const auto* bar = static_cast<const QProgressBar*>(p.pasek(f).Widget());
            const bool ruch = p.pasek(f).Visible() && bar->minimum() == 0 && bar->maximum() == 0 &&
                              p.klawiszEsc(f).Visible();
            if (o.dostepy == 1) {
                o.zajetyOdPoczatku = f.Busy() && kursor;
                o.ruchOdPoczatku = ruch;
            }
            o.ruch = o.ruch || ruch;
            // Esc once some of the card's report files have been found.
            if (FolderDnia(sciezka)) ++o.dni;
            if (esc && ruch && o.dni >= 2 && o.escPrzy < 0) {
                o.escPrzy = o.dostepy;
                WyslijEsc(f);
            }
            return true;
        };
        const auto przed = [&](TForm& w) {
            o.szerokoscPrzed = p.szerokosc(w).Caption();
            o.znakowPrzed = kw::IloscZnakowWWierszu;
        };
        if (esc && p.pyta) {
            h.dialogs.Answer(true);
            h.dialogs.OnMessage(Pytanie, [&] { o.pytaniePrzy = o.dostepy; });
        }
        if (!p.praca && esc) h.dialogs.ExpectModal(f.Name());   // Esc closes it as it opens
        else h.dialogs.OnModal(f.Name(), [&](TForm& w) {
            if (p.przygotuj) p.przygotuj(w);
            if (p.praca) {
                przed(w);
                fs::SetAccessHookForTests(hak);
                p.praca(w);
                fs::SetAccessHookForTests({});
            }
            if (!esc) {
                EXPECT_TRUE(p.zrobione(w));
                w.Close();
            } else if (o.escPrzy < 0) {
                w.Close();   // never moving, so never pressed: the case fails below, it does not hang
            }
        });
        if (!p.praca) {
            przed(f);
            fs::SetAccessHookForTests(hak);
        }
        f.ShowModal();
        fs::SetAccessHookForTests({});
        o.szerokoscPo = p.szerokosc(f).Caption();
        o.znakowPo = kw::IloscZnakowWWierszu;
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
    const auto przegladanie = [karta] {
        kw::FolderKopiiElektronicznej = karta;
        return std::make_unique<kw::TPrzegladanieSprzedazy>();
    };
    const auto wyszukiwanie = [karta] {
        kw::FolderKopiiElektronicznej = karta;
        return std::make_unique<kw::TWyszukiwanieSprzedazy>();
    };
    const Przypadek przypadki[] = {
        {"combined report, Dalej on the last card",
         [] { return std::make_unique<kw::TRaportyLaczne>(); },
         [](TForm& f) { jako<kw::TRaportyLaczne>(f).DirectoryListBox1.SetDirectory(Urzadzenie().cardFolder(4)); },
         [](TForm& f) -> TProgressBar& { return jako<kw::TRaportyLaczne>(f).ProgressBar1; },
         [](TForm& f) -> TLabel& { return jako<kw::TRaportyLaczne>(f).Label2; },
         [](TForm& f) -> TLabel& { return jako<kw::TRaportyLaczne>(f).Label_szerokosc; },
         [](TForm& f) { jako<kw::TRaportyLaczne>(f).BitBtn1.Click(); },
         true,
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
         [](TForm& f) -> TLabel& { return jako<kw::TRaportyOkresoweFV>(f).Label_szerokosc; },
         [](TForm& f) { jako<kw::TRaportyOkresoweFV>(f).BitBtn9.Click(); }, true, false,
         [](TForm& f) { return jako<kw::TRaportyOkresoweFV>(f).Memo1.Lines.Count() > 1; }},
        {"browsing, the card read as the window opens", przegladanie, nullptr,
         [](TForm& f) -> TProgressBar& { return jako<kw::TPrzegladanieSprzedazy>(f).ProgressBar1; },
         [](TForm& f) -> TLabel& { return jako<kw::TPrzegladanieSprzedazy>(f).Label18; },
         [](TForm& f) -> TLabel& { return jako<kw::TPrzegladanieSprzedazy>(f).Label_szerokosc; }, nullptr, false,
         false, [](TForm& f) { return jako<kw::TPrzegladanieSprzedazy>(f).ComboBox1.Count() > 0; }},
        {"browsing, Pokaz tylko raport", przegladanie,
         [](TForm& f) { jako<kw::TPrzegladanieSprzedazy>(f).CheckBox1.SetChecked(true); },
         [](TForm& f) -> TProgressBar& { return jako<kw::TPrzegladanieSprzedazy>(f).ProgressBar1; },
         [](TForm& f) -> TLabel& { return jako<kw::TPrzegladanieSprzedazy>(f).Label18; },
         [](TForm& f) -> TLabel& { return jako<kw::TPrzegladanieSprzedazy>(f).Label_szerokosc; },
         [](TForm& f) { jako<kw::TPrzegladanieSprzedazy>(f).BitBtn9.Click(); }, false, true,
         [](TForm& f) { return jako<kw::TPrzegladanieSprzedazy>(f).Memo1.Lines.Count() > 20; }},
        {"search, the card read as the window opens", wyszukiwanie, nullptr,
         [](TForm& f) -> TProgressBar& { return jako<kw::TWyszukiwanieSprzedazy>(f).ProgressBar1; },
         [](TForm& f) -> TLabel& { return jako<kw::TWyszukiwanieSprzedazy>(f).Label18; },
         [](TForm& f) -> TLabel& { return *jako<kw::TWyszukiwanieSprzedazy>(f).Label_szerokosc; }, nullptr, false,
         false, [](TForm& f) { return !jako<kw::TWyszukiwanieSprzedazy>(f).Label7.Caption().empty(); }},
        {"search, Szukaj by letter", wyszukiwanie,
         [](TForm& f) {
             auto& w = jako<kw::TWyszukiwanieSprzedazy>(f);
             w.RadioGroup1.Choose(kw::WgSymbolu);
             w.ComboBox_PTU.SetItemIndex(0);
         },
         [](TForm& f) -> TProgressBar& { return jako<kw::TWyszukiwanieSprzedazy>(f).ProgressBar1; },
         [](TForm& f) -> TLabel& { return jako<kw::TWyszukiwanieSprzedazy>(f).Label18; },
         [](TForm& f) -> TLabel& { return *jako<kw::TWyszukiwanieSprzedazy>(f).Label_szerokosc; },
         [](TForm& f) { jako<kw::TWyszukiwanieSprzedazy>(f).BitBtn9.Click(); }, true, true,
         [](TForm& f) { return jako<kw::TWyszukiwanieSprzedazy>(f).Memo1.Lines.Count() > 20; }},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        std::unique_ptr<TForm> pierwsze, drugie;
        const Obserwacja przerwana = Proba(p, true, pierwsze);
        EXPECT_TRUE(przerwana.zajetyOdPoczatku);
        EXPECT_TRUE(przerwana.ruch);
        if (p.ruchOdPoczatku) {
            EXPECT_TRUE(przerwana.ruchOdPoczatku);
        }
        ASSERT_GT(przerwana.escPrzy, 0);
        if (p.pyta) {
            // Asked before another folder was listed or file opened; Yes stopped it.
            EXPECT_EQ(przerwana.pytaniePrzy, przerwana.escPrzy);
            EXPECT_FALSE(p.zrobione(*pierwsze));
        }
        // Stopped, nothing of the half-sought card is measured.
        EXPECT_EQ(przerwana.plikiPoEsc, 0);
        EXPECT_EQ(przerwana.szerokoscPo, przerwana.szerokoscPrzed);
        EXPECT_EQ(przerwana.znakowPo, przerwana.znakowPrzed);
        const Obserwacja cala = Proba(p, false, drugie);
        EXPECT_TRUE(cala.zajetyOdPoczatku);
        EXPECT_TRUE(cala.ruch);
        if (p.ruchOdPoczatku) {
            EXPECT_TRUE(cala.ruchOdPoczatku);
        }
        // Stopped, the card was left after a few steps of its whole read.
        EXPECT_LT(przerwana.dostepy - przerwana.escPrzy, 3);
        EXPECT_GT(cala.dostepy, przerwana.dostepy);
    }
}

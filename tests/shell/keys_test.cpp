// The keyboard in the windows, with real key events through the window
// system: no window is a Tab stop of its own, a focused button takes Enter
// (also where the window gives Enter a meaning of its own), the focus comes
// back where it was when the work ends, and Tab follows the eye.
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QKeySequence>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <algorithm>

#include <map>

#include "cardcheck/folder_picker.h"
#include "cardcheck/progress_window.h"
#include "cardgen/cardgen.h"
#include "cardgen/presets.h"
#include "combined/combined_window.h"
#include "controlnumbers/daily_window.h"
#include "controlnumbers/help_window.h"
#include "controlnumbers/receipt_window.h"
#include "every_window.h"
#include "platform/app.h"
#include "core/fs.h"
#include "core/thread.h"
#include "reader/globals.h"
#include "reports/periodic_window.h"
#include "sales/browse_window.h"
#include "sales/search_window.h"
#include "scripted.h"
#include "shell/menu.h"

using namespace plat;

namespace {

void Klawisz(TForm& f, Qt::Key k) { QTest::keyClick(f.Widget()->windowHandle(), k); }

bool MaFokus(const TForm& f, const TControl& c) {
    const QWidget* w = f.Widget()->focusWidget();
    return w && (w == c.Widget() || c.Widget()->isAncestorOf(w));
}

struct Klawiatura : ::testing::Test {
    kwtest::Harness h;
    static const cardgen::Truths& Karta() {
        static const cardgen::Truths t = cardgen::Generate(cardgen::Preset("multicard"), kwtest::TempDir() + "/out");
        return t;
    }
    void SetUp() override {
        SetWorkArea(QRect(0, 0, 1366, 768));
        kw::BiezacaEdycja = kw::Edycja::LaczeSzeregowe;
        kw::TrybLokalny = 1;
        kw::RejestrUstawien().WriteString("Options", "Path", fs::IncludeTrailingSep(Karta().targetFolder()));
    }
    void TearDown() override { SetWorkArea(QRect()); }
};

}  // namespace

// Tab from window to window goes from control to control: the window itself
// never holds the focus it hands on.
TEST_F(Klawiatura, NoWindowIsATabStop) {
    for (const auto& [nazwa, utworz] : kwtest::KazdeOkno(Karta())) {
        SCOPED_TRACE(nazwa);
        const auto f = utworz();
        f->Show();
        EXPECT_FALSE(f->Widget()->focusPolicy() & Qt::TabFocus);
        for (std::size_t i = 0; i <= f->Controls().size(); ++i) {
            Klawisz(*f, Qt::Key_Tab);
            const QWidget* w = f->Widget()->focusWidget();
            ASSERT_NE(w, nullptr) << "Tab " << i + 1;
            EXPECT_NE(w, f->Widget()) << "Tab " << i + 1;
        }
        f->Hide();
    }
}

// Enter on a focused button does what a click does, once: the control-number
// windows' own Enter (the check) does not run besides it.
TEST_F(Klawiatura, EnterPressesTheFocusedButton) {
    const cardgen::Truths& t = Karta();
    kw::FolderKopiiElektronicznej = fs::IncludeTrailingSep(t.targetFolder());
    kw::TNrKontrolnyRapDobowego dobowy;
    dobowy.Edit4.SetText("");
    kw::TNrKontrolnyPar paragon;
    kw::TRaportyOkresoweFV okresowy;
    kw::TRaportyLaczne laczny;
    kw::TPrzegladanieSprzedazy przegladanie;
    kw::TTrwaSpr trwa;
    const struct {
        const char* opis;
        TForm& okno;
        TControl& przycisk;
        bool zamyka;
        std::vector<std::string> komunikaty;
        int wydruki = 0;   // print dialogs asked for
    } przypadki[] = {
        {"daily control number, Anuluj", dobowy, dobowy.Button2, true, {}},
        {"daily control number, Sprawdz",
         dobowy,
         dobowy.Button1,
         false,
         {"Błedna wartość: KWOTY ŁĄCZNE OD RAP. 1 DO N - ŁĄCZNA KWOTA PTU. Przyjęto że równa 0,00.",
          "Numer kontrolny błędny."}},
        {"receipt control number, Anuluj", paragon, paragon.Button2, true, {}},
        {"receipt control number, Sprawdz", paragon, paragon.Button1, false, {"Numer kontrolny błędny."}},
        {"periodic report, Drukuj", okresowy, okresowy.BitBtn10, false, {}, 1},
        {"combined report, Drukuj", laczny, laczny.BitBtn10, false, {}, 1},
        {"browsing, Drukuj", przegladanie, przegladanie.BitBtn10, false, {}, 1},
        {"card check progress, Przerwij", trwa, trwa.Button1, true, {}},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        bool otwarte = false;
        std::size_t przed = 0;
        int wydrukiPrzed = 0;
        h.dialogs.OnModal(p.okno.Name(), [&](TForm& f) {
            przed = h.dialogs.Log().size();
            wydrukiPrzed = h.dialogs.printDialogs;
            p.przycisk.SetFocus();
            ASSERT_TRUE(MaFokus(f, p.przycisk));
            Klawisz(f, Qt::Key_Return);
            otwarte = f.ModalResult() == mrNone;
            f.Close();
        });
        p.okno.ShowModal();
        EXPECT_EQ(otwarte, !p.zamyka);
        std::vector<std::string> pokazane;
        for (std::size_t i = przed; i < h.dialogs.Log().size(); ++i) pokazane.push_back(h.dialogs.Log()[i].text);
        EXPECT_EQ(pokazane, p.komunikaty);
        EXPECT_EQ(h.dialogs.printDialogs - wydrukiPrzed, p.wydruki);
    }
}

// Esc in the card check's progress window stops the check, as "Przerwij" does.
TEST_F(Klawiatura, EscInTheCardCheckProgressActsAsPrzerwij) {
    kw::TTrwaSpr trwa;
    bool otwarte = true;
    h.dialogs.OnModal(trwa.Name(), [&](TForm& f) {
        Klawisz(f, Qt::Key_Escape);
        otwarte = f.ModalResult() == mrNone;
        f.Close();
    });
    trwa.ShowModal();
    EXPECT_FALSE(otwarte);
}

// The control that started the work has the focus again when the work ends,
// so the next key goes where the user left off.
TEST_F(Klawiatura, FocusComesBackAfterWork) {
    const cardgen::Truths& t = Karta();
    kw::FolderKopiiElektronicznej = fs::IncludeTrailingSep(t.targetFolder());
    kw::TRaportyOkresoweFV okresowy;
    kw::TWyszukiwanieSprzedazy wyszukiwanie;
    kw::ZerujStanLacznych();
    kw::TRaportyLaczne laczny;
    const struct {
        const char* opis;
        TForm& okno;
        TControl& start;   // focused, then Enter
        std::function<bool()> zrobione;
    } przypadki[] = {
        {"periodic report, Pokaz", okresowy, okresowy.BitBtn9, [&] { return okresowy.Memo1.Lines.Count() > 1; }},
        {"search, Enter in the name", wyszukiwanie, wyszukiwanie.Edit_Nazwa,
         [&] { return wyszukiwanie.Memo1.Lines.Count() > 1; }},
        {"combined report, Dalej", laczny, laczny.BitBtn1,
         [&] { return kw::StanLacznych().StanKreatora == 1; }},
    };
    // A device of several cards: the last card's folder, and "Dalej" asks for the one before.
    const cardgen::Truths urzadzenie = cardgen::Generate(cardgen::Preset("device"), kwtest::TempDir() + "/device");
    laczny.DirectoryListBox1.SetDirectory(urzadzenie.cardFolder(static_cast<int>(urzadzenie.cards.size())));
    wyszukiwanie.Edit_Nazwa.SetText("A");
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        p.okno.Show();
        p.okno.Widget()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(p.okno.Widget()));
        p.start.SetFocus();
        ASSERT_TRUE(MaFokus(p.okno, p.start));
        Klawisz(p.okno, Qt::Key_Return);
        EXPECT_TRUE(p.zrobione());
        EXPECT_FALSE(p.okno.Busy());
        EXPECT_TRUE(MaFokus(p.okno, p.start));
        p.okno.Hide();
    }
}

// Tab follows the eye: the search's dates, above and right of what is sought,
// come before its buttons; the periodic report's month before its kind.
TEST_F(Klawiatura, TabFollowsTheEye) {
    kw::FolderKopiiElektronicznej = fs::IncludeTrailingSep(Karta().targetFolder());
    kw::TWyszukiwanieSprzedazy szukanie;
    kw::TRaportyOkresoweFV okresowy;
    const struct {
        const char* opis;
        TForm& okno;
        TControl& start;
        std::vector<const TControl*> kolejno;
    } przypadki[] = {
        {"search", szukanie, szukanie.RadioGroup1,
         {&szukanie.DateTimePicker1, &szukanie.DateTimePicker2, &szukanie.BitBtn9, &szukanie.BitBtn10}},
        {"periodic report", okresowy, okresowy.RadioGroup1,
         {&okresowy.ComboBox3, &okresowy.RadioGroup2, &okresowy.BitBtn9, &okresowy.BitBtn10}},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        p.okno.Show();
        p.start.SetFocus();
        std::vector<std::string> oczekiwane, widziane;
        for (const TControl* c : p.kolejno) oczekiwane.push_back(c->Name());
        for (int i = 0; i < 20 && widziane.size() < oczekiwane.size(); ++i) {
            Klawisz(p.okno, Qt::Key_Tab);
            for (const TControl* c : p.kolejno)
                if (MaFokus(p.okno, *c) && (widziane.empty() || widziane.back() != c->Name())) widziane.push_back(c->Name());
        }
        EXPECT_EQ(widziane, oczekiwane);
        p.okno.Hide();
    }
}

// The control-number windows open ready for the first figure, the date; their
// help button is the last Tab stop, so Enter on opening never opens help.
TEST_F(Klawiatura, ControlNumberWindowsOpenAtTheDate) {
    kw::TNrKontrolnyRapDobowego dobowy;
    kw::TNrKontrolnyPar paragon;
    const struct {
        const char* opis;
        kw::TOknoNumeruKontrolnego& okno;
    } przypadki[] = {{"daily report", dobowy}, {"receipt", paragon}};
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        p.okno.Show();
        EXPECT_TRUE(MaFokus(p.okno, p.okno.MaskEdit1));
        Klawisz(p.okno, Qt::Key_Backtab);
        EXPECT_TRUE(MaFokus(p.okno, p.okno.BitBtn1));
        p.okno.Hide();
    }
}

// "Sprawdzenie karty pamięci." is disabled while the check runs, which hands
// the focus on; when the check ends the button has it again, in both
// editions, so a second Enter checks again instead of opening another window.
TEST_F(Klawiatura, FocusComesBackToTheCardCheckAfterTheCheck) {
    const cardgen::Truths& t = Karta();
    kw::TTrwaSpr trwa;
    kw::TWybierzFolder wybor;
    kw::TrwaSpr = &trwa;
    kw::WybierzFolder = &wybor;
    ScopeGuard bezOkien([] {
        kw::TrwaSpr = nullptr;
        kw::WybierzFolder = nullptr;
    });
    for (const kw::Edycja edycja : {kw::Edycja::LaczeSzeregowe, kw::Edycja::TylkoKarta}) {
        SCOPED_TRACE(edycja == kw::Edycja::LaczeSzeregowe ? "serial-link edition" : "card-only edition");
        kw::BiezacaEdycja = edycja;
        kw::TMenuGlowne menu;
        menu.Show();
        menu.Widget()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(menu.Widget()));
        menu.Edit1.SetText(t.cardFolder(1));
        menu.Button1.SetFocus();
        const std::size_t przed = h.dialogs.Log().size();
        for (int raz = 1; raz <= 2; ++raz) {
            SCOPED_TRACE(raz);
            h.dialogs.ExpectModal("TrwaSpr");
            Klawisz(menu, Qt::Key_Return);
            ASSERT_TRUE(kwtest::PumpUntil([] { return TThread::LiveCount() == 0; }));
            EXPECT_TRUE(menu.Button1.Enabled());
            EXPECT_TRUE(MaFokus(menu, menu.Button1));
        }
        // Two checks, each ending in its result; no other window opened.
        ASSERT_EQ(h.dialogs.Log().size(), przed + 2);
        for (std::size_t i = przed; i < przed + 2; ++i)
            EXPECT_EQ(h.dialogs.Log()[i].text.rfind("Zakończono sprawdzanie karty.", 0), 0u);
        EXPECT_EQ(h.dialogs.modalsShown, std::vector<std::string>(h.dialogs.modalsShown.size(), "TrwaSpr"));
        menu.Hide();
    }
}

namespace {

// The control a focus widget belongs to: the innermost control holding it.
std::string Przystanek(const TForm& f) {
    const QWidget* w = f.Widget()->focusWidget();
    const TControl* najglebszy = nullptr;
    for (const TControl* c : f.Controls())
        if (w && (w == c->Widget() || c->Widget()->isAncestorOf(w)))
            if (!najglebszy || najglebszy->Widget()->isAncestorOf(c->Widget())) najglebszy = c;
    return najglebszy ? najglebszy->Name() : std::string("?");
}

// Tab from the control that has the focus as the window opens, once round.
std::vector<std::string> PrzystankiTab(TForm& f) {
    std::vector<std::string> widziane{Przystanek(f)};
    const QWidget* start = f.Widget()->focusWidget();
    for (int i = 0; i < 100; ++i) {
        Klawisz(f, Qt::Key_Tab);
        if (f.Widget()->focusWidget() == start) break;
        const std::string s = Przystanek(f);
        if (s != widziane.back()) widziane.push_back(s);
    }
    return widziane;
}

// A window as the keys meet it: shown and active, the search's document list
// shown (it stands left of the text).
std::unique_ptr<TForm> Otworz(const std::function<std::unique_ptr<TForm>()>& utworz) {
    auto f = utworz();
    f->Show();
    if (auto* s = dynamic_cast<kw::TWyszukiwanieSprzedazy*>(f.get())) s->CheckBox_PokazParagon.SetChecked(true);
    f->Widget()->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(f->Widget()));
    return f;
}

}  // namespace

// Tab once round each window, from where the focus is as it opens: the stops
// go as the eye reads, left column before right, top before bottom, the
// report text last.
TEST_F(Klawiatura, TabStopsOfEveryWindowFollowTheEye) {
    using V = std::vector<std::string>;
    const V panel{"ComboBox_NumerUnikatowy", "ComboBox_NumerNosnika", "BitBtn7", "BitBtn8"};
    const auto z = [](V a, const V& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::map<std::string, V> oczekiwane{
        {"main window, serial-link edition",
         {"BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4", "BitBtn6", "Edit1", "DriveComboBox1", "DirectoryListBox1",
          "Button1", "Button2", "Button4"}},
        {"main window, card-only edition",
         {"BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4", "BitBtn6", "Edit1", "DriveComboBox1", "DirectoryListBox1",
          "Button1", "SzerokoscWydruku"}},
        {"periodic reports FV",
         z(V{"BitBtn9", "BitBtn10", "Memo1"}, z(panel, {"RadioGroup1", "ComboBox3", "RadioGroup2"}))},
        {"periodic reports", z(V{"BitBtn9", "BitBtn10", "Memo1"}, z(panel, {"RadioGroup1", "ComboBox3", "RadioGroup2"}))},
        {"combined report", {"DriveComboBox1", "DirectoryListBox1", "BitBtn1", "RadioGroup2", "BitBtn10", "Memo1"}},
        {"sales browsing",
         z(panel, {"ComboBox1", "CheckBox1", "CheckBox_Paragony", "ComboBox2", "ComboBox3", "CheckBox_Faktury", "ComboBox4",
                   "ComboBox5", "CheckBox3", "BitBtn9", "BitBtn10", "Memo1"})},
        {"sales search",
         z(V{"Edit_Nazwa", "CheckBox_CzescNazwy", "CheckBox_NazwaWKasie", "CheckBox_PokazParagon", "BitBtn9", "BitBtn10",
             "ListBox_Paragony", "Memo1"},
           z(panel, {"RadioGroup1", "DateTimePicker1", "DateTimePicker2"}))},
        {"folder choice", {"DirectoryListBox1", "Button1", "Button2"}},
        {"card check progress", {"Button1"}},
        {"waiting for the line", {"Button1"}},
        {"serial settings",
         {"ComboBox1", "ComboBox2", "ComboBox3", "ComboBox4", "ComboBox5", "CheckBox1", "CheckBox2", "Button1", "Button2",
          "Button3"}},
        {"daily-report control number",
         {"MaskEdit1", "Edit1", "StringGrid1", "StringGrid2", "Edit2", "Edit3", "Edit5", "Edit4", "MaskEdit3", "MaskEdit4",
          "MaskEdit5", "Button1", "Button2", "BitBtn1"}},
        {"receipt control number",
         {"MaskEdit1", "Edit1", "StringGrid1", "CheckBox1", "CheckBox2", "MaskEdit2", "Edit2", "Edit3", "Edit4", "MaskEdit3",
          "MaskEdit4", "MaskEdit5", "Button1", "Button2", "BitBtn1"}},
        {"daily-report control number help", {"Button1"}},
        {"receipt control number help", {"Button1"}},
    };
    for (const auto& [nazwa, utworz] : kwtest::KazdeOkno(Karta())) {
        const auto o = oczekiwane.find(nazwa);
        if (o == oczekiwane.end()) continue;   // its stops come and go with the line's answer
        SCOPED_TRACE(nazwa);
        const auto f = Otworz(utworz);
        EXPECT_EQ(PrzystankiTab(*f), o->second);
        f->Hide();
    }
}

// Every Tab stop of every window looks different with the focus than
// without it: no control holds the focus unseen (drop-down lists, the report
// text and the search's document list included).
TEST_F(Klawiatura, EveryStopShowsItsFocus) {
    for (const auto& [nazwa, utworz] : kwtest::KazdeOkno(Karta())) {
        SCOPED_TRACE(nazwa);
        const auto f = Otworz(utworz);
        const QWidget* start = f->Widget()->focusWidget();
        for (int i = 0; i < 40; ++i) {
            QWidget* w = f->Widget()->focusWidget();
            ASSERT_NE(w, nullptr);
            // The control and a few pixels round it, as the window shows them.
            const QRect obszar = QRect(w->mapTo(f->Widget(), QPoint(0, 0)), w->size()).adjusted(-4, -4, 4, 4);
            const QImage zFokusem = f->Widget()->grab(obszar).toImage();
            const std::string przystanek = Przystanek(*f);
            Klawisz(*f, Qt::Key_Tab);
            if (f->Widget()->focusWidget() == w) break;   // the only stop
            EXPECT_NE(f->Widget()->grab(obszar).toImage(), zFokusem) << przystanek;
            if (f->Widget()->focusWidget() == start) break;
        }
        f->Hide();
    }
}

// The help picture, taller than the screen, is read by keys: the
// arrows a step, PgUp/PgDn a page, Home/End (with Ctrl too) to either end.
TEST_F(Klawiatura, TheHelpPictureScrollsByKeys) {
    // A window manager's frame, and a screen with a panel or two.
    SetFrameMargins(QMargins(1, 28, 1, 1));
    SetWorkArea(QRect(0, 0, 1366, 640));
    ScopeGuard bezRamki([] { SetFrameMargins(QMargins()); });
    kw::TPomocNrKontrolnyRapDobowego pomoc;
    pomoc.Show();
    pomoc.Widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(pomoc.Widget()));
    ASSERT_TRUE(pomoc.Scrolled());
    const QScrollBar* pasek = pomoc.Widget()->findChild<QScrollArea*>()->verticalScrollBar();
    const int krok = pasek->singleStep(), strona = pasek->pageStep(), koniec = pasek->maximum();
    ASSERT_GT(koniec, 2 * krok);   // the last callout lies below the screen
    const auto w = [koniec](int v) { return std::clamp(v, 0, koniec); };
    const struct {
        Qt::Key klawisz;
        Qt::KeyboardModifiers z;
        int wtedy;   // where the picture stands after the key
    } kroki[] = {
        {Qt::Key_Down, Qt::NoModifier, krok},
        {Qt::Key_Down, Qt::NoModifier, 2 * krok},
        {Qt::Key_Up, Qt::NoModifier, krok},
        {Qt::Key_PageDown, Qt::NoModifier, w(krok + strona)},
        {Qt::Key_PageUp, Qt::NoModifier, w(w(krok + strona) - strona)},
        {Qt::Key_End, Qt::NoModifier, koniec},
        {Qt::Key_Home, Qt::NoModifier, 0},
        {Qt::Key_End, Qt::ControlModifier, koniec},
        {Qt::Key_Down, Qt::NoModifier, koniec},
        {Qt::Key_Home, Qt::ControlModifier, 0},
        {Qt::Key_Up, Qt::NoModifier, 0},
    };
    for (const auto& k : kroki) {
        SCOPED_TRACE(QKeySequence(k.klawisz | k.z).toString().toStdString());
        QTest::keyClick(pomoc.Widget()->windowHandle(), k.klawisz, k.z);
        EXPECT_EQ(pasek->value(), k.wtedy);
        EXPECT_TRUE(pomoc.Visible());
    }
    // Esc still closes it.
    Klawisz(pomoc, Qt::Key_Escape);
    EXPECT_FALSE(pomoc.Visible());
}

// A date field is one Tab stop: Tab and Shift+Tab leave it at once, the
// arrows go from day to month to year and back (no further at either end),
// and a date typed part by part is the date the window reads.
TEST_F(Klawiatura, ADateIsOneTabStopAndTheArrowsGoThroughItsParts) {
    kw::FolderKopiiElektronicznej = fs::IncludeTrailingSep(Karta().targetFolder());
    kw::TRaportyOkresoweFV okresowy;
    kw::TWyszukiwanieSprzedazy szukanie;
    const struct {
        const char* opis;
        TForm& okno;
        TRadioGroup& przed;   // the stop before the dates: its chosen item
        TDateTimePicker& od;
        TDateTimePicker& po;
        const char* dalej;    // the stop after them
    } przypadki[] = {
        {"periodic report, wg daty", okresowy, okresowy.RadioGroup1, okresowy.DateTimePicker1, okresowy.DateTimePicker2,
         "RadioGroup2"},
        {"search", szukanie, szukanie.RadioGroup1, szukanie.DateTimePicker1, szukanie.DateTimePicker2, "Edit_Nazwa"},
    };
    okresowy.RadioGroup1.Choose(1);   // "wg daty": the dates take input
    using S = QDateTimeEdit::Section;
    const auto czesc = [](const TDateTimePicker& d) { return static_cast<const QDateEdit*>(d.Widget())->currentSection(); };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        p.okno.Show();
        p.okno.Widget()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(p.okno.Widget()));
        QRadioButton* wybrany = nullptr;
        for (QRadioButton* r : p.przed.Widget()->findChildren<QRadioButton*>())
            if (r->isChecked()) wybrany = r;
        ASSERT_NE(wybrany, nullptr);
        wybrany->setFocus();
        Klawisz(p.okno, Qt::Key_Tab);
        ASSERT_EQ(Przystanek(p.okno), p.od.Name());
        EXPECT_EQ(czesc(p.od), S::DaySection);
        const struct {
            Qt::Key klawisz;
            S wtedy;
        } strzalki[] = {{Qt::Key_Right, S::MonthSection}, {Qt::Key_Right, S::YearSection}, {Qt::Key_Right, S::YearSection},
                        {Qt::Key_Left, S::MonthSection},  {Qt::Key_Left, S::DaySection},   {Qt::Key_Left, S::DaySection}};
        for (const auto& k : strzalki) {
            Klawisz(p.okno, k.klawisz);
            EXPECT_EQ(Przystanek(p.okno), p.od.Name());
            EXPECT_EQ(czesc(p.od), k.wtedy);
        }
        // Each part typed whole moves on to the next one.
        for (const char c : std::string("05032014")) QTest::keyClick(p.okno.Widget()->windowHandle(), c);
        Klawisz(p.okno, Qt::Key_Tab);
        ASSERT_EQ(Przystanek(p.okno), p.po.Name());
        // From the year back to the day, then a new date over it.
        Klawisz(p.okno, Qt::Key_Left);
        Klawisz(p.okno, Qt::Key_Right);
        Klawisz(p.okno, Qt::Key_Left);
        Klawisz(p.okno, Qt::Key_Left);
        EXPECT_EQ(czesc(p.po), S::DaySection);
        for (const char c : std::string("20032014")) QTest::keyClick(p.okno.Widget()->windowHandle(), c);
        Klawisz(p.okno, Qt::Key_Tab);
        EXPECT_EQ(Przystanek(p.okno), p.dalej);
        Klawisz(p.okno, Qt::Key_Backtab);
        EXPECT_EQ(Przystanek(p.okno), p.po.Name());
        Klawisz(p.okno, Qt::Key_Backtab);
        EXPECT_EQ(Przystanek(p.okno), p.od.Name());
        Klawisz(p.okno, Qt::Key_Backtab);
        EXPECT_EQ(Przystanek(p.okno), p.przed.Name());
        EXPECT_EQ(FormatDateTime("dd-mm-yyyy", p.od.Date()), "05-03-2014");
        EXPECT_EQ(FormatDateTime("dd-mm-yyyy", p.po.Date()), "20-03-2014");
        p.okno.Hide();
    }
}

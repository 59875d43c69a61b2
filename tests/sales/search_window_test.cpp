// The search window: its look and sizing, the inputs of each mode, the
// normalised name, the checks of "Szukaj" and their messages, Enter, Esc while
// the files load, and the idle look after an error.
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include <QWidget>

#include "core/errors.h"
#include "reader/print_width.h"
#include "reader/loop_progress.h"
#include "search_fixture.h"

namespace {

using kwsearch::OknoWyszukiwania;
using namespace plat;

// A six-day card. LookAndSizing expects the range to end on report 6.
cardgen::Options MalaKarta() {
    cardgen::Options o;
    o.days = 6;
    return o;
}

TEST_F(OknoWyszukiwania, LookAndSizing) {
    Otworz(MalaKarta());
    EXPECT_EQ(w->Caption(), "Wyszukiwanie sprzedaży");
    EXPECT_EQ(w->Width(), 1280);
    EXPECT_EQ(w->Height(), 1000);
    EXPECT_EQ(w->Memo1.Top(), 310);
    EXPECT_EQ(w->Memo1.Left(), 5);
    EXPECT_EQ(w->Memo1.Width(), 1250);
    EXPECT_EQ(w->Memo1.Height(), 650);
    // The list starts hidden. Showing it at the next step moves the memo's left edge from 5 to 230
    // and its width from 1250 to 1030.
    EXPECT_FALSE(w->ListBox_Paragony.Visible());
    for (const TControl* c : {static_cast<const TControl*>(&w->ProgressBar1), static_cast<const TControl*>(&w->Label15),
                              static_cast<const TControl*>(&w->Label16), static_cast<const TControl*>(&w->Label18)})
        EXPECT_FALSE(c->Visible()) << c->Name();
    EXPECT_EQ(w->ComboBox_PTU.Text(), "A");
    EXPECT_EQ(w->RadioGroup1.ItemIndex(), 0);
    EXPECT_TRUE(w->CheckBox_CzescNazwy.Checked());
    // The default edition's window has the width label. The card-only check at the end expects it
    // absent.
    EXPECT_TRUE(w->Label_szerokosc);

    // The card panel filled the range with the card's period.
    EXPECT_EQ(w->ComboBox_NumerNosnika.Text(), "001");
    EXPECT_EQ(DateToStr(w->DateTimePicker1.Date()), t.report(1).date);
    EXPECT_EQ(DateToStr(w->DateTimePicker2.Date()), t.report(6).date);

    w->CheckBox_PokazParagon.SetChecked(true);
    EXPECT_TRUE(w->ListBox_Paragony.Visible());
    EXPECT_EQ(w->Memo1.Left(), 230);
    EXPECT_EQ(w->Memo1.Width(), 1030);
    EXPECT_EQ(w->ListBox_Paragony.Height(), 650);
    w->CheckBox_PokazParagon.SetChecked(false);
    EXPECT_FALSE(w->ListBox_Paragony.Visible());
    EXPECT_EQ(w->Memo1.Left(), 5);
    EXPECT_EQ(w->Memo1.Width(), 1250);

    // The card-only edition's window has no width label.
    kw::BiezacaEdycja = kw::Edycja::TylkoKarta;
    // bez is built after the global edition changes, so it shows what a window built in the
    // card-only edition looks like.
    kw::TWyszukiwanieSprzedazy bez;
    EXPECT_FALSE(bez.Label_szerokosc);
}

// The card-only edition names a card printed on the other paper once, as the
// card is loaded; a search on it adds no word about it.
TEST_F(OknoWyszukiwania, AReportWidthOtherThanTheChosenIsNamedOnceWhenTheCardIsLoaded) {
    // The edition is set before Otworz so that loading the card already runs in it.
    kw::BiezacaEdycja = kw::Edycja::TylkoKarta;
    cardgen::Options o = MalaKarta();
    // The card is printed 57 characters wide, while the chosen width is 42. The expected note is
    // built from the same two numbers.
    o.width = 57;
    Otworz(o);
    const std::string uwaga = kw::TekstInnejSzerokosci(57, 42);
    EXPECT_EQ(h.dialogs.Texts(), std::vector<std::string>{uwaga});
    Szukaj(kw::WgSymbolu, "", 0, "", true);
    const auto teksty = h.dialogs.Texts();
    // The search after loading must not repeat the note, so it appears exactly once.
    EXPECT_EQ(std::count(teksty.begin(), teksty.end(), uwaga), 1);
    // On the chosen paper nothing is said.
    kw::IloscZnakowWWierszu = 57;
    w->BitBtn7.Click();
    EXPECT_EQ(h.dialogs.Texts(), teksty);
}

TEST_F(OknoWyszukiwania, ModesEnableTheirInputs) {
    Otworz(MalaKarta());
    w->Edit_Stawka.SetText("23");
    // Rows are modes 0 to 4. Columns are the name edit, the PTU combo and the rate edit. Mode 3
    // enables the name and the PTU combo; mode 4 enables the name and the rate.
    const bool tabela[5][3] = {{true, false, false}, {false, true, false}, {false, false, true},
                               {true, true, false},  {true, false, true}};
    // The window opens in mode 0. Walking down from 4 makes each Choose a real change of mode.
    for (int tryb = 4; tryb >= 0; --tryb) {
        w->RadioGroup1.Choose(tryb);
        EXPECT_EQ(w->Edit_Nazwa.Enabled(), tabela[tryb][0]) << tryb;
        EXPECT_EQ(w->ComboBox_PTU.Enabled(), tabela[tryb][1]) << tryb;
        EXPECT_EQ(w->Edit_Stawka.Enabled(), tabela[tryb][2]) << tryb;
    }
    EXPECT_EQ(w->Edit_Stawka.Text(), "23");
}

TEST_F(OknoWyszukiwania, NormalisedNameShownInLabel13) {
    Otworz(MalaKarta());
    w->Edit_Nazwa.Type("Mleko 2%");
    // While CheckBox_NazwaWKasie is unchecked, typing leaves Label13 empty. Checking the box fills
    // it with the normalised name.
    EXPECT_EQ(w->Label13.Caption(), "");
    w->CheckBox_NazwaWKasie.SetChecked(true);
    EXPECT_EQ(w->Label13.Caption(), "MLEKO2");
    EXPECT_TRUE(w->Label13.Enabled());
    w->Edit_Nazwa.Type("żółć 1,5l");
    EXPECT_EQ(w->Label13.Caption(), "ŻÓŁĆ1,5L");
    // Unchecking disables the label but keeps its last caption.
    w->CheckBox_NazwaWKasie.SetChecked(false);
    EXPECT_FALSE(w->Label13.Enabled());
    EXPECT_EQ(w->Label13.Caption(), "ŻÓŁĆ1,5L");
}

TEST_F(OknoWyszukiwania, ChecksOfSzukaj) {
    Otworz(MalaKarta());
    struct C {
        int tryb;
        const char* nazwa;
        const char* stawka;
        bool lista;
        // A null message means the checks pass and the search runs.
        const char* komunikat;   // nullptr: the search runs
    };
    const C przypadki[] = {
        {kw::WgNazwy, "", "", false, "Pusta nazwa!"},
        {kw::WgNazwy, "  ", "", false, nullptr},   // blanks are a name
        {kw::WgNazwyISymbolu, "", "", true, "Pusta nazwa!"},
        {kw::WgStawki, "", ",", false, "Podaj wartość stawki PTU (%)"},
        {kw::WgStawki, "", "%", false, "Podaj wartość stawki PTU (%)"},
        {kw::WgStawki, "", "  ", true, "Podaj wartość stawki PTU (%)"},
        {kw::WgStawki, "", "8.00", false, nullptr},
        {kw::WgNazwyIStawki, "", "  ", false, "Pusta nazwa!"},
        {kw::WgNazwyIStawki, "x", "  ", false, "Podaj wartość stawki PTU (%) "},
        {kw::WgNazwyIStawki, "x", "  ", true, "Podaj wartość stawki PTU (%)"},
        // Emptiness after the blanks only: a lone comma passes and is searched as nothing.
        {kw::WgNazwyIStawki, "x", ",", false, nullptr},
        {kw::WgSymbolu, "", "", false, nullptr},
    };
    for (const C& c : przypadki) {
        // Each case starts with an old result in the memo and one list entry. A failed check keeps
        // the memo but empties the list; a passing one replaces the memo's first line.
        w->Memo1.Lines.SetText("poprzedni\r\nwynik");
        w->ListBox_Paragony.Add("   00001/0001");
        const std::size_t przed = h.dialogs.Log().size();
        Szukaj(c.tryb, c.nazwa, 0, c.stawka, c.lista);
        const std::string opis = std::to_string(c.tryb) + " '" + c.nazwa + "' '" + c.stawka + "'";
        if (c.komunikat) {
            ASSERT_EQ(h.dialogs.Log().size(), przed + 1) << opis;
            EXPECT_EQ(h.dialogs.Log().back().text, c.komunikat) << opis;
            // Every check message carries the same caption.
            EXPECT_EQ(h.dialogs.Log().back().caption, "Vorlan Raporty");
            EXPECT_EQ(w->Memo1.Lines.Text(), "poprzedni\r\nwynik\r\n") << opis;
            EXPECT_EQ(w->ListBox_Paragony.Count(), 0) << opis;
        } else {
            EXPECT_EQ(h.dialogs.Log().size(), przed) << opis;
            EXPECT_NE(w->Memo1.Lines[0], "poprzedni") << opis;
        }
        // Whatever the outcome, the window ends idle: memo shown, BitBtn9 enabled, not busy.
        EXPECT_TRUE(w->Memo1.Visible());
        EXPECT_TRUE(w->BitBtn9.Enabled());
        EXPECT_FALSE(w->Busy());
    }

    // A first date after the last: the message, no search, the list kept.
    w->Memo1.Lines.SetText("poprzedni");
    w->ListBox_Paragony.Add("   00001/0001");
    // The first date is one day after the second.
    w->DateTimePicker1.Choose(EncodeDate(2014, 3, 5));
    w->DateTimePicker2.Choose(EncodeDate(2014, 3, 4));
    Szukaj(kw::WgSymbolu, "", 0, "", true);
    EXPECT_EQ(h.dialogs.Log().back().text, "Data początkowa musi być wcześniejsza niż data końcowa!");
    EXPECT_EQ(w->Memo1.Lines[0], "poprzedni");
    // Unlike the failed checks above, the date check keeps the list entry, so the count stays 1.
    EXPECT_EQ(w->ListBox_Paragony.Count(), 1);
    EXPECT_TRUE(w->BitBtn9.Enabled());
}

TEST_F(OknoWyszukiwania, EqualDatesSearchOneDayAndRangesCrossMonths) {
    cardgen::Options o = MalaKarta();
    // Forty days let the range cross from March into April.
    o.days = 40;
    Otworz(o);
    const cardgen::Report& r = t.report(3);
    w->DateTimePicker1.Choose(kw::TekstNaDate(r.date));
    w->DateTimePicker2.Choose(kw::TekstNaDate(r.date));
    Szukaj(kw::WgSymbolu, "", 0, "", false);
    // With equal dates, UkrytyListBox holds exactly one entry, and it names the chosen report's
    // folder.
    ASSERT_EQ(w->UkrytyListBox.Count(), 1);
    EXPECT_NE(w->UkrytyListBox[0].find(r.dir), std::string::npos);
    // The last days of one month and the first of the next, in date order.
    w->DateTimePicker1.Choose(EncodeDate(2014, 3, 30));
    w->DateTimePicker2.Choose(EncodeDate(2014, 4, 2));
    Szukaj(kw::WgSymbolu, "", 0, "", false);
    std::vector<std::string> dni;
    // ReportsBetween gives the expected reports. The comparison is position by position, so the
    // entries must come in date order.
    for (int n : cardgen::ReportsBetween(t, 1, "30-03-2014", "02-04-2014")) dni.push_back(t.report(n).dir);
    ASSERT_EQ(w->UkrytyListBox.Count(), static_cast<int>(dni.size()));
    for (int i = 0; i < w->UkrytyListBox.Count(); ++i)
        EXPECT_NE(w->UkrytyListBox[i].find(dni[static_cast<std::size_t>(i)]), std::string::npos);
}

TEST_F(OknoWyszukiwania, EnterInAnEditSearches) {
    Otworz(MalaKarta());
    // The window is activated and the edit's focus awaited, up to 2000, before Enter is sent, so
    // the key reaches the focused control.
    w->Widget()->activateWindow();
    w->Edit_Nazwa.SetText("mleko");
    w->Edit_Nazwa.SetFocus();
    ASSERT_TRUE(kwtest::PumpUntil([this] { return w->Edit_Nazwa.Focused(); }, 2000));
    // Enter in the name edit runs a search, which fills the memo.
    w->PressKey(vk::Return, 13);
    EXPECT_FALSE(w->Memo1.Lines.Empty());
    w->Memo1.Clear();
    w->CheckBox_CzescNazwy.SetFocus();
    ASSERT_TRUE(kwtest::PumpUntil([this] { return w->CheckBox_CzescNazwy.Focused(); }, 2000));
    // Enter on the checkbox runs no search, so the memo stays empty.
    w->PressKey(vk::Return, 13);
    EXPECT_TRUE(w->Memo1.Lines.Empty());
}

TEST_F(OknoWyszukiwania, InputsDisabledDuringASearch) {
    Otworz(MalaKarta());
    // A button off before the search stays off after it; the others come back.
    w->BitBtn8.SetEnabled(false);
    bool sprawdzone = false;
    // The callback fires on the second message pump from now, which happens while the search is
    // running.
    h.dialogs.OnPump(h.dialogs.pumps + 2, [this, &sprawdzone] {
        sprawdzone = true;
        for (const TControl* c :
             {static_cast<const TControl*>(&w->BitBtn9), static_cast<const TControl*>(&w->BitBtn10),
              static_cast<const TControl*>(&w->BitBtn7), static_cast<const TControl*>(&w->BitBtn8),
              static_cast<const TControl*>(&w->ComboBox_NumerNosnika), static_cast<const TControl*>(&w->RadioGroup1),
              static_cast<const TControl*>(&w->CheckBox_CzescNazwy), static_cast<const TControl*>(&w->Edit_Nazwa),
              static_cast<const TControl*>(&w->ListBox_Paragony)})
            EXPECT_FALSE(c->Widget()->isEnabled()) << c->Name();
        EXPECT_TRUE(w->Busy());
        EXPECT_FALSE(w->Memo1.Visible());
    });
    Szukaj(kw::WgSymbolu, "", 0, "", false);
    // sprawdzone proves the callback actually ran. Without it the checks inside could silently
    // never happen.
    EXPECT_TRUE(sprawdzone);
    EXPECT_TRUE(w->ComboBox_PTU.Widget()->isEnabled());
    EXPECT_TRUE(w->RadioGroup1.Widget()->isEnabled());
    for (const TBitBtn* b : {&w->BitBtn9, &w->BitBtn10, &w->BitBtn7}) {
        EXPECT_TRUE(b->Enabled()) << b->Name();
        EXPECT_TRUE(b->Widget()->isEnabled()) << b->Name();
    }
    // The search puts each control back as it found it rather than enabling all of them, so
    // BitBtn8 stays off.
    EXPECT_FALSE(w->BitBtn8.Enabled());
    EXPECT_FALSE(w->BitBtn8.Widget()->isEnabled());
}

TEST_F(OknoWyszukiwania, EscWhileLoading) {
    Otworz(MalaKarta());
    Szukaj(kw::WgSymbolu, "", 0, "", false);
    // A first search with no interruption gives the full text to compare against.
    const std::string calosc = w->Memo1.Lines.Text();
    // No: everything arrives.
    h.dialogs.OnPump(h.dialogs.pumps + 2, [this] { w->PressKey(27, 0); });
    h.dialogs.Answer(false);
    Szukaj(kw::WgSymbolu, "", 0, "", false);
    EXPECT_TRUE(h.dialogs.Saw("Czy przerwać operację?"));
    EXPECT_EQ(w->Memo1.Lines.Text(), calosc);
    // Yes: nothing is written, the window is idle.
    h.dialogs.OnPump(h.dialogs.pumps + 2, [this] { w->PressKey(27, 0); });
    // Answering Yes leaves the memo empty and hides the progress bar and Label15.
    h.dialogs.Answer(true);
    Szukaj(kw::WgSymbolu, "", 0, "", false);
    EXPECT_TRUE(w->Memo1.Lines.Empty());
    EXPECT_TRUE(w->Memo1.Visible());
    EXPECT_FALSE(w->Label15.Visible());
    EXPECT_FALSE(w->ProgressBar1.Visible());
    EXPECT_TRUE(w->BitBtn9.Enabled());
}

TEST_F(OknoWyszukiwania, EscDuringTheScan) {
    Otworz(MalaKarta());
    // Esc once the scan has begun (the title is written), answered Yes: no closing lines.
    h.dialogs.OnPumpWhen([this] { return w->Label16.Visible(); }, [this] { w->PressKey(27, 0); });
    h.dialogs.Answer(true);
    Szukaj(kw::WgSymbolu, "", 0, "", false);
    ASSERT_TRUE(h.dialogs.Saw("Czy przerwać operację?"));
    // The lines already written stay. The last one is neither the sum line nor the no-sales line.
    EXPECT_GE(w->Memo1.Lines.Count(), 3);
    EXPECT_EQ(std::string(w->Memo1.Lines.Last()).find("Suma:"), std::string::npos);
    EXPECT_EQ(std::string(w->Memo1.Lines.Last()).find("Brak sprzeda"), std::string::npos);
}

TEST_F(OknoWyszukiwania, IdleLookAfterAnError) {
    Otworz(MalaKarta());
    const cardgen::Report& r = t.report(2);
    // A value that is no number: the conversion error ends the table search.
    const std::string plik = fs::Join(t.outputFolder, r.path);
    std::string bajty = kwtest::FileBytes(plik);
    ASSERT_FALSE(bajty.empty());
    const cardgen::Document* d = nullptr;
    for (const auto& x : r.documents)
        if (x.kind == cardgen::DocKind::Receipt) {
            d = &x;
            break;
        }
    ASSERT_TRUE(d);
    // The search text is the first item's value, a blank, its rate letter, a blank and CRLF, so
    // the match lands on that item's value.
    const std::string wartosc = d->items.front().valueText + " " + d->items.front().letter + " \r\n";
    const auto p = bajty.find(wartosc);
    ASSERT_NE(p, std::string::npos);
    // p plus the value's length minus 1 is the value's last character, which is replaced by a
    // letter.
    bajty[p + d->items.front().valueText.size() - 1] = 'z';   // the last digit of the value
    {
        std::ofstream out(plik, std::ios::binary | std::ios::trunc);
        out << bajty;
    }
    // The letter's offset from 'A' gives the PTU index: 'A' gives 0 and 'C' gives 2.
    Szukaj(kw::WgSymbolu, "", d->items.front().letter - 'A', "", false);
    ASSERT_FALSE(h.dialogs.Log().empty());
    // The failed conversion shows up as an exception-kind message.
    EXPECT_EQ(h.dialogs.Log().back().kind, MsgKind::Exception);
    EXPECT_NE(h.dialogs.Log().back().text.find("is not a valid integer value"), std::string::npos);
    EXPECT_TRUE(w->Memo1.Visible());
    EXPECT_FALSE(w->ProgressBar1.Visible());
    EXPECT_FALSE(w->Label16.Visible());
    EXPECT_TRUE(w->BitBtn9.Enabled());
    EXPECT_TRUE(w->BitBtn10.Enabled());
    EXPECT_FALSE(w->Busy());

    // A report file that cannot be read: its message, no list, and the same idle look.
    const std::string zepsuty = fs::Join(t.targetFolder(), t.report(3).dir + "/9999.txt");
    // The symlink points nowhere, so the folder lists a 9999.txt that cannot be read.
    ASSERT_EQ(::symlink("/nonexistent/kwitownik", zepsuty.c_str()), 0);
    Szukaj(kw::WgSymbolu, "", 0, "", true);
    // rfind with position 0 returning 0 means the message starts with this text; the text after it
    // may vary.
    EXPECT_EQ(h.dialogs.Log().back().text.rfind("Błąd odczytu raportu nr: 9999", 0), 0u) << h.dialogs.Log().back().text;
    EXPECT_EQ(w->ListBox_Paragony.Count(), 0);
    EXPECT_TRUE(w->Memo1.Visible());
    EXPECT_FALSE(w->Label15.Visible());
    EXPECT_TRUE(w->BitBtn7.Enabled());
    EXPECT_FALSE(w->Busy());
}

}  // namespace

namespace {

TEST_F(OknoWyszukiwania, ADayFolderThatCannotBeReadStopsTheSearch) {
    Otworz(MalaKarta());
    const std::string dzien = fs::Native(fs::Join(t.targetFolder(), t.report(3).dir));
    // The hook refuses every path that starts with report 3's day folder and allows all others.
    fs::SetAccessHookForTests([&](const std::string& n) { return n.rfind(dzien, 0) != 0; });
    Szukaj(kw::WgSymbolu, "", 0, "", false);
    // The hook is cleared right after the search, so it does not outlast it.
    fs::SetAccessHookForTests({});
    ASSERT_FALSE(h.dialogs.Log().empty());
    const std::string& k = h.dialogs.Log().back().text;
    EXPECT_EQ(k.rfind("Nie można odczytać folderu karty.", 0), 0u) << k;
    EXPECT_NE(k.find(t.report(3).dir), std::string::npos) << k;
    // An empty memo shows the search wrote nothing before it stopped.
    EXPECT_EQ(w->Memo1.Lines.Count(), 0);
    EXPECT_TRUE(w->Memo1.Visible());
    EXPECT_TRUE(w->BitBtn9.Enabled());
    EXPECT_FALSE(w->Busy());
}

}  // namespace

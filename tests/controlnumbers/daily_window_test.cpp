// The daily-report window driven as a user would: figures typed with real key
// events from a generated daily report, Enter, F1 and Esc.
#include <algorithm>

#include <QKeyEvent>

#include "cardgen/control.h"
#include "controlnumbers/help_pictures.h"
#include "check_fixture.h"
#include "controlnumbers/control_number.h"
#include "controlnumbers/daily_window.h"
#include "controlnumbers/help_window.h"
#include "platform/app.h"
#include "reader/globals.h"

using namespace kwtest;
using kw::NrKontrolnyRapDobowego;
using kw::TNrKontrolnyRapDobowego;

namespace {

// Clears every field the check reads. Grid row 0 is the header, so the clearing starts at row 1.
// Emptied mask edits show only their literals, such as "  -  -    " for the date.
void Wyczysc(TNrKontrolnyRapDobowego& o) {
    for (plat::TMaskEdit* m : {&o.MaskEdit1, &o.MaskEdit3, &o.MaskEdit4, &o.MaskEdit5}) m->SetText("");
    for (plat::TEdit* e : {&o.Edit1, &o.Edit2, &o.Edit3, &o.Edit4, &o.Edit5}) e->SetText("");
    for (plat::TStringGrid* g : {&o.StringGrid1, &o.StringGrid2})
        for (int r = 1; r < g->RowCount(); ++r) g->SetCell(0, r, ""), g->SetCell(1, r, "");
}

// What a user copies off the daily report's print.
void WpiszRaport(TNrKontrolnyRapDobowego& o, const cardgen::Report& r, const std::string& numer) {
    Wyczysc(o);
    // "dd-mm-yyyy" is typed as digits only, for example "05062016", and the mask puts the dashes
    // back.
    Wpisz(o.MaskEdit1, r.date.substr(0, 2) + r.date.substr(3, 2) + r.date.substr(6, 4));
    Wpisz(o.Edit1, std::to_string(r.number));
    const auto& s = r.sums;
    // Both grids fill from row 1 under the header, and each call of wiersz moves its grid's row
    // down by one.
    int w1 = 1, w2 = 1;
    auto wiersz = [](plat::TStringGrid& g, int& w, int x, std::int64_t kwota, bool fv) {
        Wpisz(g, 0, w, std::string(1, static_cast<char>('A' + x)) + (fv ? "FV" : ""));
        Wpisz(g, 1, w, Kwota(kwota));
        ++w;
    };
    // The first pass writes the plain rate rows. The second pass writes the "AFV"-style invoice
    // rows, and only if the card has invoices enabled. Bit 1 of rateFlags[x] selects the taxed
    // grid, and 'A' + x is the rate letter for index x (0..6).
    for (int fv = 0; fv < (Karta().invoicesEnabled ? 2 : 1); ++fv)
        for (int x = 0; x < 7; ++x)
            if (r.rateFlags[x] & 1) wiersz(o.StringGrid1, w1, x, (fv ? s.opodFV : s.opod)[x], fv);
    for (int fv = 0; fv < (Karta().invoicesEnabled ? 2 : 1); ++fv)
        for (int x = 0; x < 7; ++x)
            if (r.rateFlags[x] & 2) wiersz(o.StringGrid2, w2, x, (fv ? s.zwolFV : s.zwol)[x], fv);
    Wpisz(o.Edit2, Kwota(s.Tax()));
    Wpisz(o.Edit3, std::to_string(s.receipts));
    Wpisz(o.Edit5, std::to_string(s.invoices));
    Wpisz(o.Edit4, Kwota(r.cumTax));
    Wpisz(o.MaskEdit3, Karta().unique.substr(0, 3));
    // Only characters 0-2 and those from index 4 on are typed; the character at index 3 is
    // skipped.
    Wpisz(o.MaskEdit4, Karta().unique.substr(4));
    Wpisz(o.MaskEdit5, numer);
}

// Runs `body` inside the window's modal loop, opened from the main window's
// command as the user does, and closes it with Esc.
struct Daily : NumerTest {
    // The modal hook is registered before ShowModal because ShowModal blocks. The body runs inside
    // the window's loop, and the Esc at its end must close the window, which the Visible check
    // then confirms.
    void Otworz(const std::function<void(TNrKontrolnyRapDobowego&)>& body) {
        h.dialogs.OnModal("NrKontrolnyRapDobowego", [&](plat::TForm&) {
            body(*NrKontrolnyRapDobowego);
            Klawisz(NrKontrolnyRapDobowego->Edit1, Qt::Key_Escape, "\x1b");
        });
        NrKontrolnyRapDobowego->ShowModal();
        EXPECT_FALSE(NrKontrolnyRapDobowego->Visible());
    }
    // Pressing Enter in the number field runs the check, and the tests expect the same verdict
    // messages from it as from a click of Button1.
    void Enter() { Klawisz(NrKontrolnyRapDobowego->MaskEdit5, Qt::Key_Return, "\r"); }
};

}  // namespace

TEST_F(Daily, GenuineReportMatchesAndOneChangedFigureDoesNot) {
    const cardgen::Report& r = RaportZFakturami();
    ASSERT_FALSE(r.controlNumber.empty());
    Otworz([&](TNrKontrolnyRapDobowego& o) {
        EXPECT_EQ(o.Button1.Caption(), "&Sprawdź");
        // Lower case is upper-cased by the mask.
        std::string male = r.controlNumber;
        for (char& c : male) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        WpiszRaport(o, r, male);
        // The mask upper-cases the typed lower-case number, so the field shows it exactly as
        // printed.
        EXPECT_EQ(o.MaskEdit5.Text(), r.controlNumber);
        Enter();
        // Only the receipt count is changed after the correct check, yet the second Enter must
        // report the number as wrong.
        o.Edit3.SetText(std::to_string(r.sums.receipts + 1));
        Enter();
    });
    EXPECT_EQ(Komunikaty(), (std::vector<std::string>{"Numer kontrolny poprawny.", "Numer kontrolny błędny."}));
}

TEST_F(Daily, EveryReportOfTheCard) {
    Otworz([&](TNrKontrolnyRapDobowego& o) {
        for (const auto& r : Karta().reports) {
            WpiszRaport(o, r, r.controlNumber);
            // All reports are checked in one opening, each refilled by WpiszRaport, and each must
            // give one "poprawny" message.
            o.Button1.Click();
        }
    });
    EXPECT_EQ(Komunikaty(), std::vector<std::string>(Karta().reports.size(), "Numer kontrolny poprawny."));
}

TEST_F(Daily, MasksAndGrids) {
    Otworz([&](TNrKontrolnyRapDobowego& o) {
        Wyczysc(o);
        EXPECT_EQ(o.MaskEdit1.Text(), "  -  -    ");
        // Non-digits are dropped and the dashes come from the mask.
        Wpisz(o.MaskEdit1, "1x2/03a2015");
        EXPECT_EQ(o.MaskEdit1.Text(), "12-03-2015");
        Wpisz(o.MaskEdit3, "a1bc");
        EXPECT_EQ(o.MaskEdit3.Text(), "ABC");
        Wpisz(o.MaskEdit5, "ab-12");
        // The number field is 40 characters wide. It keeps only letters and digits, upper-cases
        // them and pads the rest with spaces.
        EXPECT_EQ(o.MaskEdit5.Text(), "AB12" + std::string(36, ' '));
        EXPECT_EQ(o.StringGrid1.RowCount(), 16);
        EXPECT_EQ(o.StringGrid1.Cells(1, 0), "SPRZED. OPOD. PTU");
        EXPECT_EQ(o.StringGrid2.Cells(1, 0), "SPRZED. ZWOL. PTU");
        // The grid columns take 40% and 58% of the client width, and each row is 1.2 times the
        // height of Label2.
        EXPECT_EQ(o.StringGrid1.ColWidth(0), static_cast<int>(o.StringGrid1.ClientWidth() * 0.4));
        EXPECT_EQ(o.StringGrid2.ColWidth(1), static_cast<int>(o.StringGrid1.ClientWidth() * 0.58));
        EXPECT_EQ(o.StringGrid1.RowHeight(15), static_cast<int>(o.Label2.Height() * 1.2));
        Wpisz(o.StringGrid1, 0, 1, "Ąb");
        Wpisz(o.StringGrid1, 1, 1, "12,50");
        EXPECT_EQ(o.StringGrid1.Cells(0, 1), "Ąb");
        EXPECT_EQ(o.StringGrid1.Cells(1, 1), "12,50");
    });
}

namespace {

// The message shown before the verdict whenever the running total cannot be used; the total is
// then hashed as 0.
const char* const kBlad = "Błedna wartość: KWOTY ŁĄCZNE OD RAP. 1 DO N - ŁĄCZNA KWOTA PTU. Przyjęto że równa 0,00.";

// Fixed figures around the ones a case changes; the expected number comes from
// the generator's own computation of the same blocks.
struct Przypadek {
    const char* opis;
    std::function<void(TNrKontrolnyRapDobowego&)> wpisz;
    std::vector<std::pair<char, std::uint32_t>> stawki;
    // When faktury is -1 no invoice block is added; otherwise its value is hashed after the
    // receipt count.
    std::int64_t faktury = -1;        // -1: no block
    // The default of 1234 grosze matches the fixed Edit4 text "12,34".
    std::int64_t kwotyLaczne = 1234;  // grosze
    // When blad is set, kBlad must precede the verdict, and those cases hash a running total of 0.
    bool blad = false;                // the message of "KWOTY ŁĄCZNE"
};

}  // namespace

TEST_F(Daily, FieldsToBlocks) {
    // In the first case row 1 has an amount but no letter, so the first grid adds no rate. In the
    // second case "B" has no amount, so "C" is never read. In the running-total cases, spaces
    // inside the number make it unreadable, 65535999999999 grosze is the largest total accepted,
    // and 65536000000000 is refused.
    const Przypadek przypadki[] = {
        {"an empty first letter adds no rate of its grid; the second grid is still read",
         [](auto& o) {
             o.StringGrid1.SetCell(1, 1, "5,00");
             o.StringGrid1.SetCell(0, 2, "B"), o.StringGrid1.SetCell(1, 2, "7,00");
             o.StringGrid2.SetCell(0, 1, "E"), o.StringGrid2.SetCell(1, 1, "1,00");
         },
         {{'E', 100}}},
        {"a letter without an amount ends its grid",
         [](auto& o) {
             o.StringGrid1.SetCell(0, 1, "A"), o.StringGrid1.SetCell(1, 1, "1");
             o.StringGrid1.SetCell(0, 2, "B");
             o.StringGrid1.SetCell(0, 3, "C"), o.StringGrid1.SetCell(1, 3, "3");
         },
         {{'A', 100}}},
        {"the first non-blank letter, neither checked nor upper-cased; all fifteen rows",
         [](auto& o) {
             o.StringGrid1.SetCell(0, 1, "  B"), o.StringGrid1.SetCell(1, 1, "2");
             o.StringGrid1.SetCell(0, 2, "b"), o.StringGrid1.SetCell(1, 2, "3");
             for (int r = 3; r <= 15; ++r) o.StringGrid1.SetCell(0, r, "G"), o.StringGrid1.SetCell(1, r, "0,01");
         },
         {{'B', 200}, {'b', 300}, {'G', 1}, {'G', 1}, {'G', 1}, {'G', 1}, {'G', 1}, {'G', 1}, {'G', 1},
          {'G', 1}, {'G', 1}, {'G', 1}, {'G', 1}, {'G', 1}, {'G', 1}}},
        {"invoice count 0", [](auto& o) { o.Edit5.SetText("0"); }, {}},
        {"invoice count 00", [](auto& o) { o.Edit5.SetText("00"); }, {}},
        {"invoice count 10", [](auto& o) { o.Edit5.SetText("10"); }, {}, 10},
        {"invoice count 1,9 is a whole 1", [](auto& o) { o.Edit5.SetText("1,9"); }, {}, 1},
        {"running total over ten million", [](auto& o) { o.Edit4.SetText("12345678,90"); }, {}, -1, 1234567890},
        {"running total just under", [](auto& o) { o.Edit4.SetText("9 999 999,99"); }, {}, -1, 0, true},
        {"running total just under, typed plainly", [](auto& o) { o.Edit4.SetText("9999999.99"); }, {}, -1,
         999999999},
        {"the largest running total", [](auto& o) { o.Edit4.SetText("655359999999,99"); }, {}, -1,
         65535999999999},
        {"a running total past 16 bits of units", [](auto& o) { o.Edit4.SetText("655360000000"); }, {}, -1, 0,
         true},
        {"no endless loop on a huge running total", [](auto& o) { o.Edit4.SetText("1e300"); }, {}, -1, 0, true},
        {"a negative running total", [](auto& o) { o.Edit4.SetText("-5"); }, {}, -1, 0, true},
        {"an empty running total", [](auto& o) { o.Edit4.SetText(""); }, {}, -1, 0, true},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        const auto przed = Komunikaty().size();
        Otworz([&](TNrKontrolnyRapDobowego& o) {
            Wyczysc(o);
            // These are the fixed figures: report 9 dated 05-06-2016, tax "1,23" hashed as 123,
            // and 4 receipts. Each case changes only some of them.
            o.MaskEdit1.SetText("05-06-2016");
            o.Edit1.SetText("9");
            o.Edit2.SetText("1,23");
            o.Edit3.SetText("4");
            o.Edit4.SetText("12,34");
            o.MaskEdit3.SetText("XYZ");
            o.MaskEdit4.SetText("87654321");
            p.wpisz(o);
            o.Button1.Click();
        });
        // The expected number is built in the same block order as the window uses: start, rates,
        // tax, receipts, invoices if any, running total, then the daily block with the unique
        // number "XYZ 87654321".
        cardgen::ControlNumber c;
        c.Start("05-06-2016", 9);
        for (const auto& [litera, g] : p.stawki) c.Rate(litera, g);
        c.Value(123);
        c.Value(4);
        if (p.faktury >= 0) c.Value(static_cast<std::uint32_t>(p.faktury));
        c.Running(p.kwotyLaczne);
        EXPECT_EQ(kw::NumerKontrolny(), c.Daily("XYZ 87654321"));
        const auto k = Komunikaty();
        // There is one verdict per case, plus kBlad first when blad is set. The verdict is always
        // "błędny" because the number field stays empty.
        ASSERT_EQ(k.size(), przed + (p.blad ? 2 : 1));
        if (p.blad) {
            EXPECT_EQ(k[przed], kBlad);
        }
        EXPECT_EQ(k.back(), "Numer kontrolny błędny.");
    }
}

// An amount over 2147483647 grosze in a grid raises a conversion error that ends the check. The
// window stays open, only exception boxes are logged, and no verdict is shown.
TEST_F(Daily, AnAmountPastThe32BitRangeEndsTheCheckInTheExceptionBox) {
    for (const char* kwota : {"21474836,48", "42949672,96"}) {
        Otworz([&](TNrKontrolnyRapDobowego& o) {
            Wyczysc(o);
            o.StringGrid1.SetCell(0, 1, "A");
            o.StringGrid1.SetCell(1, 1, kwota);
            Enter();
            EXPECT_TRUE(o.Visible());
        });
    }
    ASSERT_EQ(h.dialogs.Log().size(), 2u);
    for (const auto& s : h.dialogs.Log()) EXPECT_EQ(s.kind, plat::MsgKind::Exception);
    EXPECT_TRUE(Komunikaty().empty());
}

// The window persists between openings, so the typed receipt count and grid cell are still there
// the second time.
TEST_F(Daily, ValuesStayBetweenOpenings) {
    Otworz([&](TNrKontrolnyRapDobowego& o) {
        Wyczysc(o);
        Wpisz(o.Edit3, "57");
        Wpisz(o.StringGrid2, 1, 3, "4,50");
    });
    Otworz([&](TNrKontrolnyRapDobowego& o) {
        EXPECT_EQ(o.Edit3.Text(), "57");
        EXPECT_EQ(o.StringGrid2.Cells(1, 3), "4,50");
    });
}

// The help is non-modal and shows over the modal window. BitBtn1 opens it again after Esc closed
// it, and the help's Button1 closes it.
TEST_F(Daily, F1ShowsTheHelpOverTheModalWindow) {
    auto& pomoc = *kw::PomocNrKontrolnyRapDobowego;
    Otworz([&](TNrKontrolnyRapDobowego& o) {
        Klawisz(o.Edit2, Qt::Key_F1);
        EXPECT_TRUE(pomoc.Visible());
        EXPECT_FALSE(pomoc.Modal());
        EXPECT_TRUE(o.Modal());
        EXPECT_EQ(pomoc.Caption(), "Dane dla numeru kontrolnego raportu dobowego");
        EXPECT_EQ(pomoc.Image1.Width(), 624);
        EXPECT_EQ(pomoc.Image1.Height(), 731);
        // Esc in the help closes the help only.
        pomoc.PressKey(plat::vk::Escape, 27);
        EXPECT_FALSE(pomoc.Visible());
        EXPECT_TRUE(o.Visible());
        o.BitBtn1.Click();
        EXPECT_TRUE(pomoc.Visible());
        pomoc.Button1.Click();
        EXPECT_FALSE(pomoc.Visible());
    });
}

// The sample print of the help carries a genuine number: its figures typed in match.
TEST_F(Daily, TheHelpSampleIsGenuine) {
    Otworz([&](TNrKontrolnyRapDobowego& o) {
        Wyczysc(o);
        const kw::WzorWydruku w = kw::WzorRaportuDobowego();
        o.MaskEdit1.SetText("12-03-2024");
        // "0017" is typed with its leading zeros, as the sample print shows it.
        o.Edit1.SetText("0017");
        const char* opod[][2] = {{"A", "1234,56"}, {"B", "345,67"}, {"C", "100,00"},
                                 {"AFV", "500,00"}, {"BFV", "50,00"}, {"CFV", "0,00"}};
        for (int r = 0; r < 6; ++r) o.StringGrid1.SetCell(0, r + 1, opod[r][0]), o.StringGrid1.SetCell(1, r + 1, opod[r][1]);
        o.StringGrid2.SetCell(0, 1, "E"), o.StringGrid2.SetCell(1, 1, "45,00");
        o.StringGrid2.SetCell(0, 2, "EFV"), o.StringGrid2.SetCell(1, 2, "0,00");
        o.Edit2.SetText("435,60");
        o.Edit3.SetText("57");
        o.Edit5.SetText("2");
        o.Edit4.SetText("54321,09");
        o.MaskEdit3.SetText("ABC");
        o.MaskEdit4.SetText("12345678");
        // The number as printed: the line its ring stands on.
        const auto numer = std::find_if(w.pierscienie.begin(), w.pierscienie.end(),
                                        [](const kw::Pierscien& p) { return p.podpis == "Numer kontrolny"; });
        ASSERT_NE(numer, w.pierscienie.end());
        // The ring's line index picks the printed line, which is copied into the number field
        // exactly as printed.
        o.MaskEdit5.SetText(w.linie[static_cast<std::size_t>(numer->linia)]);
        Enter();
    });
    EXPECT_EQ(Komunikaty(), std::vector<std::string>{"Numer kontrolny poprawny."});
}

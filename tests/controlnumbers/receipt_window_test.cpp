// The receipt window driven as a user would: receipts, cancelled receipts and
// invoices printed by the card generator, typed with real key events.
#include <QKeyEvent>

#include "cardgen/control.h"
#include "check_fixture.h"
#include "controlnumbers/control_number.h"
#include "controlnumbers/help_pictures.h"
#include "controlnumbers/help_window.h"
#include "controlnumbers/receipt_window.h"
#include "core/text.h"
#include "platform/colour.h"
#include "reader/globals.h"
#include "shell/menu.h"

using namespace kwtest;
using cardgen::DocKind;
using kw::NrKontrolnyPar;
using kw::TNrKontrolnyPar;

namespace {

// Resets every field straight through the controls rather than with key events: the five mask
// edits, the five edits, both columns of every goods row from 1 (row 0 holds the headings) and
// both check boxes. Without it, rows from a longer earlier document would still be read as goods.
void Wyczysc(TNrKontrolnyPar& o) {
    for (plat::TMaskEdit* m : {&o.MaskEdit1, &o.MaskEdit2, &o.MaskEdit3, &o.MaskEdit4, &o.MaskEdit5}) m->SetText("");
    for (plat::TEdit* e : {&o.Edit1, &o.Edit2, &o.Edit3, &o.Edit4, &o.Edit5}) e->SetText("");
    for (int r = 1; r < o.StringGrid1.RowCount(); ++r) o.StringGrid1.SetCell(0, r, ""), o.StringGrid1.SetCell(1, r, "");
    o.CheckBox1.SetChecked(false);
    o.CheckBox2.SetChecked(false);
}

// A space key toggles the box as a user's press would, so it only checks a box that Wyczysc left
// unchecked.
void Zaznacz(plat::TCheckBox& c) { Klawisz(c, Qt::Key_Space, " "); }

// What a user copies off the print of a receipt, a cancelled receipt or an invoice.
void WpiszDokument(TNrKontrolnyPar& o, const cardgen::Document& d) {
    Wyczysc(o);
    // Only the digits are typed, the mask keeping its own separators: "01-02-2014" loses the
    // characters at indices 2 and 5 and becomes "01022014".
    Wpisz(o.MaskEdit1, d.data.substr(0, 2) + d.data.substr(3, 2) + d.data.substr(6, 4));
    Wpisz(o.Edit1, std::to_string(d.printNumber));
    // The grid row for the next goods line; goods fill rows 1, 2, 3 and so on without a gap,
    // because the window stops reading at the first empty name.
    int w = 1;
    for (const auto& it : d.items) {
        // Lines a storno takes back are not typed, nor the storno lines themselves.
        if (d.kind != DocKind::Cancelled && (it.storno || it.cancelled)) continue;
        Wpisz(o.StringGrid1, 0, w, it.name);
        Wpisz(o.StringGrid1, 1, w, std::string(1, it.letter));
        ++w;
    }
    // A cancelled document only checks the first box; an invoice checks the second and types its
    // NIP into Edit5.
    if (d.kind == DocKind::Cancelled) Zaznacz(o.CheckBox1);
    if (d.kind == DocKind::Invoice) {
        Zaznacz(o.CheckBox2);
        Wpisz(o.Edit5, d.nip);
    }
    // The sums, the print number again and the slot's first three characters go in only for
    // documents that are not cancelled, since the window ignores them for a cancelled receipt.
    if (d.kind != DocKind::Cancelled) {
        Wpisz(o.Edit2, Kwota(d.totalTax));
        Wpisz(o.Edit3, Kwota(d.total));
        Wpisz(o.Edit4, std::to_string(d.printNumber));
        Wpisz(o.MaskEdit3, Karta().unique.substr(0, 3));
    }
    // The time loses its separators the same way: "12:34:56" is typed as "123456".
    Wpisz(o.MaskEdit2, d.time.substr(0, 2) + d.time.substr(3, 2) + d.time.substr(6, 2));
    // The card's unique text from index 4 on; together with substr(0, 3) above, the character at
    // index 3 is typed into neither field.
    Wpisz(o.MaskEdit4, Karta().unique.substr(4));
    Wpisz(o.MaskEdit5, d.controlNumber);
}

struct Receipt : NumerTest {
    // The handler must be registered before ShowModal, which runs it while the window is modal.
    // After the body, Escape in Edit1 closes the window so ShowModal returns, and the last check
    // confirms that Escape really closed it.
    void Otworz(const std::function<void(TNrKontrolnyPar&)>& body) {
        h.dialogs.OnModal("NrKontrolnyPar", [&](plat::TForm&) {
            body(*NrKontrolnyPar);
            Klawisz(NrKontrolnyPar->Edit1, Qt::Key_Escape, "\x1b");
        });
        NrKontrolnyPar->ShowModal();
        EXPECT_FALSE(NrKontrolnyPar->Visible());
    }
    // Return in the control-number field runs the check, and each verdict is added to Komunikaty
    // in the order of the presses.
    void Enter() { Klawisz(NrKontrolnyPar->MaskEdit5, Qt::Key_Return, "\r"); }
};

}  // namespace

// Four genuine documents typed one after another must each pass. The same receipt with its sum
// raised by one must fail, so the sum is part of what is checked.
TEST_F(Receipt, GenuineDocumentsMatchAndAChangedFigureDoesNot) {
    const cardgen::Document* dokumenty[] = {&Dokument(DocKind::Receipt, false), &Dokument(DocKind::Receipt, true),
                                           &Dokument(DocKind::Cancelled), &Dokument(DocKind::Invoice)};
    Otworz([&](TNrKontrolnyPar& o) {
        EXPECT_EQ(o.Button1.Caption(), "&Sprawdź");
        for (const cardgen::Document* d : dokumenty) {
            WpiszDokument(o, *d);
            Enter();
        }
        // One figure changed: the receipt's sum.
        WpiszDokument(o, *dokumenty[0]);
        // Only the sum differs from a genuine entry, because the whole receipt was typed again
        // just before.
        o.Edit3.SetText(Kwota(dokumenty[0]->total + 1));
        Enter();
    });
    // Five verdicts, in the order of the five Enter presses above.
    EXPECT_EQ(Komunikaty(),
              (std::vector<std::string>{"Numer kontrolny poprawny.", "Numer kontrolny poprawny.",
                                        "Numer kontrolny poprawny.", "Numer kontrolny poprawny.",
                                        "Numer kontrolny błędny."}));
}

TEST_F(Receipt, ACancelledReceiptUsesOnlyTheDigitsAndTheTime) {
    const cardgen::Document& d = Dokument(DocKind::Cancelled);
    Otworz([&](TNrKontrolnyPar& o) {
        WpiszDokument(o, d);
        // What a cancelled receipt leaves out does not matter.
        o.Edit2.SetText("99,99");
        o.Edit3.SetText("1e300");
        o.Edit4.SetText("x");
        o.MaskEdit3.SetText("QQQ");
        o.CheckBox2.SetChecked(true);
        o.Edit5.SetText("5260001234");
        Enter();
        // With the cancelled box checked, the sum fields and the first slot are disabled and Edit4
        // is greyed. Edit5 stays enabled because it follows only the invoice box.
        EXPECT_FALSE(o.Edit2.Enabled());
        EXPECT_FALSE(o.MaskEdit3.Enabled());
        EXPECT_EQ(plat::Colour(o.Edit4), plat::cl3DLight);
        EXPECT_TRUE(o.Edit5.Enabled());
        // Unchecking restores the fields at once, with no key press needed.
        o.CheckBox1.SetChecked(false);
        EXPECT_TRUE(o.Edit2.Enabled());
        EXPECT_EQ(plat::Colour(o.Edit4), plat::clWindow);
        o.CheckBox2.SetChecked(false);
        EXPECT_FALSE(o.Edit5.Enabled());
        EXPECT_EQ(plat::Colour(o.Edit5), plat::cl3DLight);
    });
    EXPECT_EQ(Komunikaty(), std::vector<std::string>{"Numer kontrolny poprawny."});
}

TEST_F(Receipt, GoodsLinesNipAndSlots) {
    Otworz([&](TNrKontrolnyPar& o) {
        // One heading row and 255 goods rows.
        EXPECT_EQ(o.StringGrid1.RowCount(), 256);
        EXPECT_EQ(o.StringGrid1.Cells(0, 0), "Nazwa towaru/usługi");
        Wyczysc(o);
        // An emptied mask edit still shows its separators.
        EXPECT_EQ(o.MaskEdit2.Text(), "  :  :  ");
        struct {
            const char* opis;
            std::function<void()> wpisz;
            std::function<void(cardgen::ControlNumber&)> bloki;
        } przypadki[] = {
            {"goods end at the first empty name; an empty letter is a 0 byte",
             [&] {
                 // Row 2 is left empty, so the goods end there and "Woda" in row 3 is never
                 // checked.
                 o.StringGrid1.SetCell(0, 1, "Mąka"), o.StringGrid1.SetCell(1, 1, "");
                 o.StringGrid1.SetCell(0, 3, "Woda"), o.StringGrid1.SetCell(1, 3, "B");
             },
             [](auto& c) { c.Name("Mąka", '\0'); }},
            {"the letter's first byte as typed",
             [&] { o.StringGrid1.SetCell(0, 1, "Ser"), o.StringGrid1.SetCell(1, 1, " a"); },
             [](auto& c) { c.Name("Ser", ' '); }},
            {"an empty NIP still adds its block",
             [&] { o.CheckBox2.SetChecked(true); }, [](auto& c) { c.Name("", 'X'); }},
            {"a field is cut at 49 bytes",
             [&] { o.StringGrid1.SetCell(0, 1, std::string(46, ' ') + "ABCDEF"), o.StringGrid1.SetCell(1, 1, "A"); },
             [](auto& c) { c.Name("ABC", 'A'); }},
            {"all 255 goods lines",
             [&] {
                 // Every goods row filled: T1 to T255, all with letter A.
                 for (int r = 1; r <= 255; ++r) o.StringGrid1.SetCell(0, r, plat::Format("T%d", r)), o.StringGrid1.SetCell(1, r, "A");
             },
             [](auto& c) {
                 for (int r = 1; r <= 255; ++r) c.Name(plat::Format("T%d", r), 'A');
             }},
        };
        for (const auto& p : przypadki) {
            SCOPED_TRACE(p.opis);
            // Cleared for each case, so the "Woda" row of the first case does not leak into later
            // ones.
            Wyczysc(o);
            o.MaskEdit1.SetText("01-02-2014");
            o.Edit1.SetText("3");
            o.Edit2.SetText("1,10");
            o.Edit3.SetText("12,49");
            o.Edit4.SetText("47");
            o.MaskEdit2.SetText("12:34:56");
            o.MaskEdit3.SetText("ABC");
            o.MaskEdit4.SetText("12345678");
            p.wpisz();
            // The expected number is built independently: Start with the date and print number,
            // then one Name per line, then Receipt. "12,49" and "1,10" enter as 1249 and 110, and
            // the two slot fields are joined by a space as "ABC 12345678".
            o.Button1.Click();
            cardgen::ControlNumber c;
            c.Start("01-02-2014", 3);
            p.bloki(c);
            EXPECT_EQ(kw::NumerKontrolny(), c.Receipt(1249, 110, "ABC 12345678", 47, "12:34:56"));
        }
    });
}

TEST_F(Receipt, F1ShowsTheHelpAndItsSampleIsGenuine) {
    auto& pomoc = *kw::PomocNrKontrolnyPar;
    Otworz([&](TNrKontrolnyPar& o) {
        // F1 opens the help as a modeless window over the modal one, and Escape hides it again.
        Klawisz(o.Edit1, Qt::Key_F1);
        EXPECT_TRUE(pomoc.Visible());
        EXPECT_FALSE(pomoc.Modal());
        EXPECT_EQ(pomoc.Caption(), "Dane dla numeru kontrolnego paragonu");
        EXPECT_EQ(pomoc.Image1.Width(), 620);
        EXPECT_EQ(pomoc.Image1.Height(), 490);
        pomoc.PressKey(plat::vk::Escape, 27);
        EXPECT_FALSE(pomoc.Visible());

        Wyczysc(o);
        // The help's sample print is typed as a user would copy it, and its last line serves as
        // the control number; the check passing shows that the sample is a genuine document.
        const kw::WzorWydruku w = kw::WzorParagonu();
        o.MaskEdit1.SetText("12-03-2024");
        // Leading zeros are kept in the print number, in this field and in Edit4.
        o.Edit1.SetText("00047");
        const char* towary[][2] = {{"Mąka żytnia 1kg", "A"}, {"Woda 1,5l", "B"}, {"Chleb razowy", "A"}};
        for (int r = 0; r < 3; ++r) o.StringGrid1.SetCell(0, r + 1, towary[r][0]), o.StringGrid1.SetCell(1, r + 1, towary[r][1]);
        o.CheckBox2.SetChecked(true);
        o.Edit5.SetText("123-456-32-18");
        o.Edit2.SetText("1,71");
        o.Edit3.SetText("11,29");
        o.Edit4.SetText("00047");
        o.MaskEdit2.SetText("10:16:42");
        o.MaskEdit3.SetText("ABC");
        o.MaskEdit4.SetText("12345678");
        o.MaskEdit5.SetText(w.linie.back());
        Enter();
    });
    EXPECT_EQ(Komunikaty(), std::vector<std::string>{"Numer kontrolny poprawny."});
}

// The main window's commands open the windows at once in the local mode, even
// with no port ever chosen.
TEST_F(Receipt, MainWindowCommandsOpenTheWindows) {
    kw::TMenuGlowne menu;
    int otwarte = 0;
    // Each handler counts its window and closes it at once, so the button's ShowModal returns.
    h.dialogs.OnModal("NrKontrolnyPar", [&](plat::TForm& f) { ++otwarte, f.Close(); });
    h.dialogs.OnModal("NrKontrolnyRapDobowego", [&](plat::TForm& f) { ++otwarte, f.Close(); });
    menu.Button4.Click();
    menu.Button2.Click();
    // Both windows opened, and no message was shown, such as one about a missing port.
    EXPECT_EQ(otwarte, 2);
    EXPECT_TRUE(h.dialogs.Log().empty());
}

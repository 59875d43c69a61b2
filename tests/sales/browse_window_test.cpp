// The browsing window itself: its controls and sizing, Esc, the check boxes
// through real clicks, printing, the editions.
#include <gtest/gtest.h>

#include <cstdlib>

#include <QCheckBox>
#include <QPixmap>
#include <QTest>
#include <QWidget>

#include "browse_fixture.h"
#include "core/text.h"
#include "reader/globals.h"
#include "reader/print_width.h"
#include "cardview/print_report.h"

using namespace kwbrowse;
using plat::TControl;

namespace {

// Kliknij sends a real left-button click to the check box's widget at x=6, half its height down,
// so the click lands on the indicator near the left edge and goes through Qt's event handling
// rather than SetChecked.
struct Okno : Test {
    static void Kliknij(plat::TCheckBox& c) {
        QWidget* w = c.Widget();
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
    }
    // Wlaczone returns the Enabled states of the receipt range combos (2, 3), the "between prints"
    // box (3) and the invoice range combos (4, 5), always in this order, so the tests compare
    // against one five-element vector.
    static std::vector<bool> Wlaczone(const kw::TPrzegladanieSprzedazy& w) {
        return {w.ComboBox2.Enabled(), w.ComboBox3.Enabled(), w.CheckBox3.Enabled(), w.ComboBox4.Enabled(),
                w.ComboBox5.Enabled()};
    }
};

}  // namespace

// With a 900x600 work area the form fills the whole area and the memo sits at 13,210 at 870x350,
// which is 30 narrower and 250 shorter than the form.
TEST_F(Okno, FormFillsTheWorkAreaAndStartsIdle) {
    plat::SetWorkArea(QRect(0, 0, 900, 600));
    kw::TPrzegladanieSprzedazy w;
    EXPECT_EQ(w.Caption(), "Przeglądanie sprzedaży");
    EXPECT_TRUE(w.KeyPreview());
    EXPECT_EQ(std::vector<int>({w.Left(), w.Top(), w.Width(), w.Height()}), std::vector<int>({0, 0, 900, 600}));
    EXPECT_EQ(std::vector<int>({w.Memo1.Left(), w.Memo1.Top(), w.Memo1.Width(), w.Memo1.Height()}),
              std::vector<int>({13, 210, 870, 350}));
    // SetBounds is followed by an explicit HandleResize; the memo keeps the same margins,
    // 700-30=670 wide and 500-250=250 high.
    w.SetBounds(0, 0, 700, 500);
    w.HandleResize();
    EXPECT_EQ(w.Memo1.Width(), 670);
    EXPECT_EQ(w.Memo1.Height(), 250);

    EXPECT_TRUE(w.Memo1.Visible());
    EXPECT_TRUE(w.Memo1.Lines.Empty());
    EXPECT_EQ(w.Memo1.Font().Name, "Courier New");
    EXPECT_EQ(w.Memo1.Font().Height, 13);
    // The progress bar and both status labels start hidden; Name() in the failure message says
    // which control it was.
    for (const TControl* c : {static_cast<const TControl*>(&w.ProgressBar1), static_cast<const TControl*>(&w.Label14),
                              static_cast<const TControl*>(&w.Label15)})
        EXPECT_FALSE(c->Visible()) << c->Name();
    EXPECT_EQ(w.Label14.Caption(), "Wczytuję pliki raportów z dysku...");
    EXPECT_EQ(w.Label15.Caption(), "Analizuję raporty...");
    EXPECT_TRUE(w.Label14.Font().Bold);
    EXPECT_EQ(w.Label14.Font().Height, 16);
    EXPECT_EQ(w.GroupBox1.Caption(), "Nośnik");
    EXPECT_EQ(w.GroupBox3.Caption(), "Raport fiskalny");
    EXPECT_EQ(w.GroupBox4.Caption(), "Paragony");
    EXPECT_EQ(w.GroupBox5.Caption(), "Faktury");
    // This caption is read from the QCheckBox text itself, so it checks what the user actually
    // sees.
    EXPECT_EQ(plat::fromQ(static_cast<QCheckBox*>(w.CheckBox3.Widget())->text()),
              "Pokaż wydruki niefisklane jeśli wystąpią");
    EXPECT_EQ(w.Label22.Caption(), " pomiędzy dokumentami z danego zakresu.");
    EXPECT_EQ(w.BitBtn9.Caption(), "Pokaż");
    EXPECT_EQ(w.BitBtn10.Caption(), "Drukuj");
    EXPECT_TRUE(w.CheckBox_Paragony.Checked());
    EXPECT_FALSE(w.CheckBox_Faktury.Checked());
    EXPECT_FALSE(w.CheckBox1.Checked());
    EXPECT_FALSE(w.CheckBox3.Checked());
    EXPECT_TRUE(w.Label_szerokosc.Visible());
}

// Clicking either kind box flips both: from (true,false), clicking Paragony gives (false,true),
// clicking Faktury gives (true,false), and clicking Faktury again gives (false,true).
TEST_F(Okno, KindBoxesStayOppositeAndReportOnlyHoldsTheRangesThroughClicks) {
    kw::TPrzegladanieSprzedazy w;
    w.Show();
    Kliknij(w.CheckBox_Paragony);
    EXPECT_EQ(std::make_pair(w.CheckBox_Paragony.Checked(), w.CheckBox_Faktury.Checked()), std::make_pair(false, true));
    Kliknij(w.CheckBox_Faktury);
    EXPECT_EQ(std::make_pair(w.CheckBox_Paragony.Checked(), w.CheckBox_Faktury.Checked()), std::make_pair(true, false));
    Kliknij(w.CheckBox_Faktury);
    EXPECT_EQ(std::make_pair(w.CheckBox_Paragony.Checked(), w.CheckBox_Faktury.Checked()), std::make_pair(false, true));
    // Neither box enables or disables anything.
    EXPECT_EQ(Wlaczone(w), std::vector<bool>(5, true));

    // The receipt list empty: "Pokaż tylko raport" leaves the ranges usable.
    Kliknij(w.CheckBox1);
    EXPECT_TRUE(w.CheckBox1.Checked());
    EXPECT_EQ(Wlaczone(w), std::vector<bool>(5, true));
    // Unchecked again so that the next check happens with one item in the receipt list.
    Kliknij(w.CheckBox1);
    w.ComboBox2.Add("1");
    // With "1" in ComboBox2, checking "report only" disables all five range controls, and
    // unchecking it enables them again.
    Kliknij(w.CheckBox1);
    EXPECT_EQ(Wlaczone(w), std::vector<bool>(5, false));
    Kliknij(w.CheckBox1);
    EXPECT_EQ(Wlaczone(w), std::vector<bool>(5, true));
    EXPECT_TRUE(h.dialogs.Log().empty());
    w.Hide();
}

// The test runs once per focus target (combo, check box, memo) to show that Esc closes the window
// wherever the focus is.
TEST_F(Okno, EscClosesFromAnyControlAndGivesTheFolderBack) {
    for (int gdzie = 0; gdzie < 3; ++gdzie) {
        kw::TPrzegladanieSprzedazy w;
        // The hook runs while ShowModal is active; it moves the global folder elsewhere first, so
        // the checks after closing prove the window puts back the folder it remembered, with a
        // trailing slash.
        h.dialogs.OnModal("PrzegladanieSprzedazy", [&](plat::TForm&) {
            kw::FolderKopiiElektronicznej = "/gdzie/indziej/";
            TControl* c[] = {&w.ComboBox1, &w.CheckBox3, &w.Memo1};
            c[gdzie]->SetFocus();
            // Key code 27 is Esc, given as both key and character.
            w.PressKey(27, 27);
        });
        w.ShowModal();
        EXPECT_FALSE(w.Visible());
        EXPECT_EQ(w.ZapamietanyFolderKopii, ZUkosnikiem(folder));
        EXPECT_EQ(kw::FolderKopiiElektronicznej, ZUkosnikiem(folder));
    }
}

TEST_F(Okno, PrintCutsLinesAndLeavesTheBlockEndsOut) {
    kw::TPrzegladanieSprzedazy w;
    // Cancelled, then an empty memo: the dialog comes first, then the message.
    w.BitBtn10.Click();
    EXPECT_EQ(h.dialogs.printDialogs, 1);
    EXPECT_TRUE(h.dialogs.Log().empty());
    h.dialogs.PrintAnswer(true);
    // Once the dialog is accepted, an empty memo gives the message and sends nothing to the
    // printer.
    w.BitBtn10.Click();
    EXPECT_EQ(h.dialogs.Texts(), std::vector<std::string>{"Brak danych do wydrukowania"});
    EXPECT_TRUE(h.printer.ops.empty());

    for (const auto& s : Paragon(5)) w.Memo1.Lines.Add(s);
    // This is the 47-space block separator that "Pokaż" appends. It is not printed, as the
    // expected list shows.
    w.Memo1.Lines.Add(std::string(47, ' '));
    h.dialogs.PrintAnswer(true);
    w.BitBtn10.Click();
    std::vector<std::string> teksty;
    for (const auto& op : h.printer.ops)
        if (op.kind == kwtest::RecordingPrinter::Op::Text) teksty.push_back(op.text);
    std::vector<std::string> oczekiwane;
    // Each receipt line is cut to its first 42 columns, and the page footer "STRONA 1/1" follows.
    for (const auto& s : Paragon(5)) oczekiwane.push_back(s.substr(0, 42));
    oczekiwane.push_back("STRONA 1/1");
    EXPECT_EQ(teksty, oczekiwane);
}

// A card of a 57-column device: the serial-link edition measures the width
// from the files it finds, the card-only edition keeps the user's choice.
TEST_F(Okno, TheEditionsAndThePrintWidth) {
    // A 57-column card is loaded under both editions, with the line width reset to 42 before each
    // one.
    cardgen::Options o = MalaKartaSprzedazy();
    o.width = 57;
    for (const bool tylkoKarta : {false, true}) {
        SCOPED_TRACE(tylkoKarta);
        kw::BiezacaEdycja = tylkoKarta ? kw::Edycja::TylkoKarta : kw::Edycja::LaczeSzeregowe;
        kw::IloscZnakowWWierszu = 42;
        const std::size_t przed = h.dialogs.Log().size();
        Karta k(o);
        // The card-only edition names the other paper once, as the card loads.
        const std::vector<std::string> teksty = h.dialogs.Texts();
        // Only the messages shown since przed are counted, so the earlier pass does not leak into
        // this one.
        const std::vector<std::string> pokazane(teksty.begin() + static_cast<std::ptrdiff_t>(przed), teksty.end());
        EXPECT_EQ(pokazane, tylkoKarta ? std::vector<std::string>{kw::TekstInnejSzerokosci(57, 42)}
                                       : std::vector<std::string>{});
        EXPECT_EQ(k.w().Label_szerokosc.Visible(), !tylkoKarta);
        // The serial-link edition takes 57 from the files and labels it "3 cale". The card-only
        // edition keeps 42, hides the label and shows the one message.
        EXPECT_EQ(kw::IloscZnakowWWierszu, tylkoKarta ? 42 : 57);
        EXPECT_EQ(k.w().Label_szerokosc.Caption(), tylkoKarta ? "" : "3 cale");
        // Read at 57 columns the receipts are found; at 42 none is.
        EXPECT_EQ(k.w().ComboBox2.Count() > 0, !tylkoKarta);
    }
    // Restores the serial-link edition for the tests that follow.
    kw::BiezacaEdycja = kw::Edycja::LaczeSzeregowe;
}

// The window on a generated card showing its receipts, as a picture
// (KW_SCREENSHOT names a file to keep it).
TEST_F(Okno, Screenshot) {
    plat::SetWorkArea(QRect(0, 0, 1280, 800));
    Karta k(MalaKartaSprzedazy());
    auto& w = k.w();
    w.BitBtn9.Click();
    // Sync is called before the lines are counted, so the count reflects the shown text.
    w.Memo1.Sync();
    EXPECT_GT(w.Memo1.Lines.Count(), 20);
    const QPixmap p = w.Widget()->grab();
    EXPECT_EQ(w.Width(), 1280);   // the whole frame fills the work area
    // grab() covers the client area, so the picture's width is the client width while the form's
    // width is the 1280 frame.
    EXPECT_EQ(p.width(), w.ClientWidth());
    if (const char* plik = std::getenv("KW_SCREENSHOT")) {
        EXPECT_TRUE(p.save(plat::toQ(plik)));
    }
    // The same text printed to a PDF file (KW_PDF names it).
    if (const char* pdf = std::getenv("KW_PDF")) {
        plat::TQtPrinter drukarka;
        drukarka.PrintToPdf(pdf);
        // The memo lines are sent through the same print routine with the browsing layout, and a
        // result of at least 1 is expected.
        EXPECT_GE(kw::DrukujNaDrukarce(drukarka, w.Memo1.Lines, kw::DrukPrzegladania), 1);
    }
}

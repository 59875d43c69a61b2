/*
 * Tests the periodic report windows TRaportyOkresoweFV and TRaportyOkresowe. They cover layout
 * against the work area and the idle look, the range controls each report type enables, and Esc,
 * which restores the card folder. They also cover the busy look during a build, including its
 * error path, the printing of Memo1, the card table and a screenshot. Every test runs on Okno,
 * which points kw::FolderKopiiElektronicznej at a fresh temporary folder before any window exists.
 * Dialog and pump handlers on the harness h are installed before the click or ShowModal that
 * triggers them.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include <QPixmap>
#include <QWidget>

#include "fixture.h"
#include "core/errors.h"
#include "core/fs.h"
#include "core/text.h"
#include "reports/periodic_window.h"

using namespace plat;
using kw::TRaportyOkresowe;
using kw::TRaportyOkresoweFV;

namespace {

struct Okno : kwtest::OknoTest {
    // Holds the trailing separator, as the window's folder check later compares against this exact
    // string.
    std::string folder = ZUkosnikiem(kwtest::TempDir());
    void SetUp() override {
        kwtest::OknoTest::SetUp();
        // Set after the base SetUp, so each window built in the test sees the temporary folder.
        kw::FolderKopiiElektronicznej = folder;
    }
    // The fixed order (ComboBox3, both date pickers, ComboBox6, ComboBox7) is the order the
    // vectors in ReportTypeEnablesItsRangeControls are written in.
    static std::vector<bool> Wlaczone(const TRaportyOkresoweFV& f) {
        return {f.ComboBox3.Enabled(), f.DateTimePicker1.Enabled(), f.DateTimePicker2.Enabled(),
                f.ComboBox6.Enabled(), f.ComboBox7.Enabled()};
    }
};

}  // namespace

// At 800×570 the memo sits at 8,216 and is 770×315. After shrinking the form by 100×70 it is
// 670×245, so the memo follows the form's size one for one.
TEST_F(Okno, FormFillsTheWorkArea) {
    SetWorkArea(QRect(0, 0, 800, 570));
    TRaportyOkresoweFV f;
    EXPECT_EQ(f.Caption(), "Raporty okresowe FV");
    EXPECT_EQ(f.Left(), 0);
    EXPECT_EQ(f.Top(), 0);
    EXPECT_EQ(f.Width(), 800);
    EXPECT_EQ(f.Height(), 570);
    EXPECT_EQ(f.Memo1.Left(), 8);
    EXPECT_EQ(f.Memo1.Top(), 216);
    EXPECT_EQ(f.Memo1.Width(), 770);
    EXPECT_EQ(f.Memo1.Height(), 315);
    f.SetBounds(0, 0, 700, 500);
    // SetBounds alone does not relayout here, so the resize handler is called explicitly before
    // the memo is measured.
    f.HandleResize();
    EXPECT_EQ(f.Memo1.Width(), 670);
    EXPECT_EQ(f.Memo1.Height(), 245);
    // The idle look at creation.
    EXPECT_TRUE(f.Memo1.Visible());
    EXPECT_TRUE(f.Memo1.Lines.Empty());
    for (const TControl* c : {static_cast<const TControl*>(&f.ProgressBar1), static_cast<const TControl*>(&f.Label11),
                              static_cast<const TControl*>(&f.Label13), static_cast<const TControl*>(&f.Label14)})
        EXPECT_FALSE(c->Visible()) << c->Name();
    EXPECT_EQ(f.RadioGroup1.ItemIndex(), 0);
    EXPECT_EQ(f.RadioGroup2.ItemIndex(), 0);
    EXPECT_EQ(f.BitBtn9.Hint(), "Wyświetl raport okresowy z zadanego zakresu.");
    EXPECT_EQ(f.BitBtn8.Hint(), "Wyświetl informację o danym nośniku i nośnikach wcześniejszych.");
    EXPECT_EQ(f.Label1.Caption(), "Numer unikatowy:");
    EXPECT_EQ(f.Memo1.Font().Name, "Courier New");

    // The plain window also fills the work area, and its report-type group has three items.
    TRaportyOkresowe g;
    EXPECT_EQ(g.Width(), 800);   // the work area again
    EXPECT_EQ(g.Memo1.Height(), 315);
    EXPECT_EQ(g.RadioGroup1.Count(), 3);
}

TEST_F(Okno, ReportTypeEnablesItsRangeControls) {
    TRaportyOkresoweFV f;
    // Type 0 enables only ComboBox3, type 1 only the two date pickers and type 2 only ComboBox6
    // and ComboBox7. Returning to 0 restores the first set.
    EXPECT_EQ(Wlaczone(f), (std::vector<bool>{true, false, false, false, false}));
    f.RadioGroup1.Choose(1);
    EXPECT_EQ(Wlaczone(f), (std::vector<bool>{false, true, true, false, false}));
    f.RadioGroup1.Choose(2);
    EXPECT_EQ(Wlaczone(f), (std::vector<bool>{false, false, false, true, true}));
    f.RadioGroup1.Choose(0);
    EXPECT_EQ(Wlaczone(f), (std::vector<bool>{true, false, false, false, false}));
}

TEST_F(Okno, EscWhileIdleSetsTheAbortFlagAndClosesRestoringTheFolder) {
    for (const bool fv : {true, false}) {
        // Both classes go through one pointer type, which needs TRaportyOkresowe to derive from
        // TRaportyOkresoweFV.
        std::unique_ptr<TRaportyOkresoweFV> f = fv ? std::make_unique<TRaportyOkresoweFV>() : std::make_unique<TRaportyOkresowe>();
        // The handler runs once the window is shown modally. It moves the folder elsewhere and
        // sends Esc (key 27), after which the folder must be back to the fixture's.
        h.dialogs.OnModal(f->Name(), [](TForm& w) {
            kw::FolderKopiiElektronicznej = "/gdzie/indziej/";
            w.PressKey(27, 27);
        });
        f->ShowModal();
        // Esc while idle sets the abort flag to 1 on the FV window only; the plain window keeps 0.
        EXPECT_EQ(f->PrzerwijOperacje, fv ? 1 : 0);
        EXPECT_EQ(kw::FolderKopiiElektronicznej, folder);
        EXPECT_FALSE(f->Visible());
    }
}

// Inside the busy scope the memo is swapped for the bar and status labels and every input control
// is disabled, but Esc still sets the abort flag. The window stays visible until the handler
// leaves. The thrown conversion error leaves through Application.Guard, which shows it as the
// single dialog.
TEST_F(Okno, DuringABuildInputIsHeldOffAndTheCloseWaitsForIt) {
    TRaportyOkresoweFV f;
    bool podczas = true, poZamknieciu = false;
    h.dialogs.OnModal("RaportyOkresoweFV", [&](TForm&) {
        Application.Guard([&] {
            // Unwinding from the throw below destroys this scope, which must bring back the idle
            // look checked after ShowModal.
            const plat::TBusyScope budowa = f.Budowa();
            EXPECT_FALSE(f.Memo1.Visible());
            EXPECT_TRUE(f.ProgressBar1.Visible());
            EXPECT_TRUE(f.Label13.Visible());
            EXPECT_TRUE(f.Label14.Visible());
            podczas = f.BitBtn9.Widget()->isEnabled() || f.BitBtn7.Widget()->isEnabled() ||
                      f.ComboBox_NumerNosnika.Widget()->isEnabled() || f.RadioGroup1.Widget()->isEnabled();
            f.PressKey(27, 27);   // Esc still reaches the window
            EXPECT_EQ(f.PrzerwijOperacje, 1);
            poZamknieciu = f.Visible();   // the close waits until the handler returns
            throw EConvertError("'x' is not a valid integer value");
        });
    });
    f.ShowModal();
    EXPECT_FALSE(podczas);
    EXPECT_TRUE(poZamknieciu);
    EXPECT_FALSE(f.Visible());
    // Back to the idle look on the error path too.
    EXPECT_TRUE(f.Memo1.Visible());
    EXPECT_FALSE(f.ProgressBar1.Visible());
    EXPECT_FALSE(f.Label13.Visible());
    EXPECT_FALSE(f.Label14.Visible());
    EXPECT_FALSE(f.Busy());
    EXPECT_TRUE(f.BitBtn9.Widget()->isEnabled());
    EXPECT_TRUE(f.BitBtn7.Widget()->isEnabled());
    // Ending the busy look restores the state the report type gives, not a blanket enable, so the
    // date picker stays disabled under type 0.
    EXPECT_FALSE(f.DateTimePicker1.Widget()->isEnabled());   // still disabled by the report type
    ASSERT_EQ(h.dialogs.Log().size(), 1u);
    EXPECT_TRUE(h.dialogs.Saw("'x' is not a valid integer value"));
}

// While a report is built only what takes input is disabled: the status
// texts, the bar, the memo and the card information keep their look.
TEST_F(Okno, TheBuildingLookDisablesOnlyInputControls) {
    const cardgen::Truths t = Generuj(kwtest::MalaKarta());
    kw::FolderKopiiElektronicznej = ZUkosnikiem(t.targetFolder());
    TRaportyOkresoweFV f;
    f.Show();
    // A zero throttle for the build; the guard puts back 20 when the test ends.
    Application.SetThrottleMs(0);
    ScopeGuard przywroc([] { Application.SetThrottleMs(20); });
    bool sprawdzono = false;
    // The check is registered for the next message pump, which happens while the BitBtn9 click is
    // building the report.
    h.dialogs.OnPump(h.dialogs.pumps + 1, [&] {
        sprawdzono = true;
        const std::pair<const TControl*, bool> tabela[] = {
            {&f.BitBtn9, false},          {&f.BitBtn10, false},        {&f.BitBtn7, false},
            {&f.BitBtn8, false},          {&f.ComboBox_NumerUnikatowy, false}, {&f.ComboBox_NumerNosnika, false},
            {&f.ComboBox3, false},        {&f.RadioGroup1, false},     {&f.RadioGroup2, false},
            {&f.Label13, true},           {&f.Label11, true},          {&f.Label14, true},
            {&f.ProgressBar1, true},      {&f.Memo1, true},            {&f.Label7, true},
            {&f.Label10, true},           {&f.GroupBox1, true},        {&f.GroupBox2, true},
        };
        for (const auto& [c, wlaczony] : tabela) EXPECT_EQ(c->Widget()->isEnabled(), wlaczony) << c->Name();
    });
    f.BitBtn9.Click();
    // True only if the build pumped messages at least once, so the table was really checked
    // mid-build.
    EXPECT_TRUE(sprawdzono);
    EXPECT_TRUE(f.BitBtn9.Widget()->isEnabled());
    EXPECT_TRUE(f.RadioGroup1.Widget()->isEnabled());
}

// A 48-column line prints whole, the dash line with trailing blanks does not appear as text, and
// the page footer reads "STRONA 1/1".
TEST_F(Okno, PrintPrintsMemo1WithLinesWhole) {
    TRaportyOkresoweFV f;
    f.Memo1.Lines.Add(std::string(48, 'a'));
    f.Memo1.Lines.Add(std::string(42, '-') + "     ");
    f.Memo1.Lines.Add("koniec");
    h.dialogs.PrintAnswer(true);
    f.BitBtn10.Click();
    std::vector<std::string> teksty;
    for (const auto& op : h.printer.ops)
        if (op.kind == kwtest::RecordingPrinter::Op::Text) teksty.push_back(op.text);
    EXPECT_EQ(teksty, (std::vector<std::string>{std::string(48, 'a'), "koniec", "STRONA 1/1"}));
    // A memo of one line: the message after the dialog.
    f.Memo1.Clear();
    f.Memo1.Lines.Add("jedna");
    h.dialogs.PrintAnswer(true);
    f.BitBtn10.Click();
    EXPECT_EQ(h.dialogs.Texts(), std::vector<std::string>{"Brak danych do wydrukowania"});
}

TEST_F(Okno, CardTableFromTheWindow) {
    cardgen::Options o = kwtest::MalaKarta();
    o.card = 2;
    o.earlierCardSizes = {10};
    o.days = 5;
    const cardgen::Truths t = Generuj(o);
    kw::FolderKopiiElektronicznej = ZUkosnikiem(t.cardFolder(2));
    TRaportyOkresoweFV f;
    f.Show();
    f.BitBtn8.Click();
    ASSERT_EQ(f.Memo1.Lines.Count(), 2 + 2 + 2 + 1);
    EXPECT_EQ(f.Memo1.Lines[2].substr(0, 9), "   001   ");
    EXPECT_EQ(f.Memo1.Lines[3].substr(0, 9), "   002   ");
    EXPECT_EQ(f.Memo1.Lines[5], "Suma");
    EXPECT_TRUE(h.dialogs.Log().empty());
}

// The window on a generated card, as a picture (KW_SCREENSHOT names a file to keep it).
TEST_F(Okno, Screenshot) {
    cardgen::Options o;
    o.card = 2;
    o.earlierCardSizes = {24};
    o.writeEarlierCards = true;
    o.days = 45;
    o.firstYear = 2014;
    o.firstMonth = 1;
    o.firstDay = 2;
    o.closed = false;
    const cardgen::Truths t = Generuj(o);
    SetWorkArea(QRect(0, 0, 1280, 800));
    kw::FolderKopiiElektronicznej = ZUkosnikiem(t.cardFolder(2));
    TRaportyOkresoweFV f;
    f.Show();
    f.BitBtn8.Click();
    f.Memo1.Sync();
    const QPixmap p = f.Widget()->grab();
    EXPECT_EQ(f.Width(), 1280);   // the whole frame fills the work area
    EXPECT_EQ(p.width(), f.ClientWidth());
    if (const char* plik = std::getenv("KW_SCREENSHOT")) {
        EXPECT_TRUE(p.save(toQ(plik)));
    }
}

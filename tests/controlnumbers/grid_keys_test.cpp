// The grids of both control-number windows as a user types into them: both
// columns stay wholly in view (nothing scrolls sideways), the heading stays
// above the rows, and Tab leaves the grid.
#include <QApplication>
#include <QScrollBar>
#include <QHeaderView>
#include <QTableWidget>

#include "check_fixture.h"
#include "controlnumbers/daily_window.h"
#include "controlnumbers/receipt_window.h"
#include "core/text.h"

using namespace kwtest;

namespace {

struct Przypadek {
    const char* opis;
    bool dobowy;       // the daily-report window, else the receipt window
    bool zwolniona;    // the daily report's exempt grid, else its first grid
    const char* kolumna0;
    const char* kolumna1;
};

const Przypadek przypadki[] = {
    {"taxed_sales", true, false, "A", "1234567,89"},
    {"exempt_sales", true, true, "E", "98765,43"},
    {"goods_lines", false, false, "Chleb razowy krojony 500 g", "B"},
};

void PrintTo(const Przypadek& p, std::ostream* os) { *os << p.opis; }

struct Siatki : NumerTest, ::testing::WithParamInterface<Przypadek> {};

bool WSiatce(const plat::TForm& okno, const plat::TStringGrid& g) {
    const QWidget* fw = okno.Widget()->focusWidget();
    return fw && (fw == g.Widget() || g.Widget()->isAncestorOf(fw));
}

}  // namespace

// Each case on its own, and every row of it: a failing row names itself and
// does not hide the rows after it.
TEST_P(Siatki, BothColumnsStayInViewAndTabLeavesTheGrid) {
    const Przypadek& p = GetParam();
    plat::TForm* oknoPrzypadku = p.dobowy ? static_cast<plat::TForm*>(kw::NrKontrolnyRapDobowego)
                                          : static_cast<plat::TForm*>(kw::NrKontrolnyPar);
    plat::TStringGrid& g = !p.dobowy      ? kw::NrKontrolnyPar->StringGrid1
                           : p.zwolniona ? kw::NrKontrolnyRapDobowego->StringGrid2
                                         : kw::NrKontrolnyRapDobowego->StringGrid1;
    h.dialogs.OnModal(oknoPrzypadku->Name(), [&](plat::TForm& okno) {
        auto* widok = static_cast<QTableWidget*>(g.Widget());
        const int wiersze = 20;   // past the rows in sight, so the grid scrolls down
        for (int r = 1; r <= wiersze && r < g.RowCount(); ++r) {
            Wpisz(g, 0, r, p.kolumna0);
            Wpisz(g, 1, r, p.kolumna1);
            QApplication::processEvents();
            // Typed into the last column: the first is still wholly in view, and so is the last.
            // (No ASSERT here: the window must still be closed below.)
            SCOPED_TRACE(testing::Message() << "row " << r);
            EXPECT_EQ(widok->horizontalScrollBar()->value(), 0);
            EXPECT_EQ(widok->columnViewportPosition(0), 0);
            EXPECT_LE(widok->columnViewportPosition(1) + widok->columnWidth(1), widok->viewport()->width());
        }
        // Scrolled down: the heading is still in sight above the rows.
        EXPECT_GT(widok->verticalScrollBar()->value(), 0);
        EXPECT_TRUE(widok->horizontalHeader()->isVisible());
        for (int c = 0; c < 2; ++c) {
            const QTableWidgetItem* naglowek = widok->horizontalHeaderItem(c);
            EXPECT_TRUE(naglowek && plat::fromQ(naglowek->text()) == g.Cells(c, 0)) << "column " << c;
        }
        EXPECT_TRUE(WSiatce(okno, g));
        Klawisz(g, Qt::Key_Tab, "\t");
        EXPECT_FALSE(WSiatce(okno, g));
        EXPECT_EQ(g.Cells(1, std::min(wiersze, g.RowCount() - 1)), p.kolumna1);
        for (int r = 1; r < g.RowCount(); ++r) g.SetCell(0, r, ""), g.SetCell(1, r, "");
        Klawisz(g, Qt::Key_Escape, "\x1b");
    });
    oknoPrzypadku->ShowModal();
    EXPECT_FALSE(oknoPrzypadku->Visible());
}

INSTANTIATE_TEST_SUITE_P(Okna, Siatki, ::testing::ValuesIn(przypadki),
                         [](const ::testing::TestParamInfo<Przypadek>& i) { return std::string(i.param.opis); });

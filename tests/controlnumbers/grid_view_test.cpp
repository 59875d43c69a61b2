// What the control-number grids show of where typing goes: Tab into a grid
// marks its current cell (the first cell to fill on a fresh grid), and the
// grid scrolls by whole rows, so the top row in sight is never cut.
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTableWidget>

#include <functional>
#include <memory>

#include "check_fixture.h"
#include "controlnumbers/daily_window.h"
#include "controlnumbers/receipt_window.h"

using namespace kwtest;

namespace {

struct WidokSiatki : NumerTest {};

void Tab(QWidget* w) {
    static quint64 chwila = 60000;
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    down.setTimestamp(++chwila);
    QApplication::sendEvent(w, &down);
}

// The control Tab leaves for the grid.
QWidget* PrzedSiatka(const plat::TStringGrid& g) {
    QWidget* w = g.Widget()->previousInFocusChain();
    while (w && (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible() || !w->isEnabled() || g.Widget()->isAncestorOf(w)))
        w = w->previousInFocusChain();
    return w;
}

// The first row at least partly in sight starts at the top of the view.
bool CalyGornyWiersz(const QTableWidget* t) {
    for (int r = 0; r < t->rowCount(); ++r) {
        if (t->isRowHidden(r)) continue;
        const int y = t->rowViewportPosition(r);
        if (y + t->rowHeight(r) > 0) return y == 0;
    }
    return true;
}

QRgb Srodek(const QImage& obraz, const QRect& komorka) { return obraz.pixel(komorka.center()); }

// Each grid of the two fresh windows (nothing typed into them yet), entered
// by Tab from the control before it, the focus then in the grid or its cell
// editor; `sprawdz` goes on from there.
void PoKazdejSiatce(const std::function<void(plat::TForm&, plat::TStringGrid&, QTableWidget*)>& sprawdz) {
    kw::TNrKontrolnyRapDobowego raport;
    kw::TNrKontrolnyPar paragon;
    struct Przypadek {
        const char* opis;
        plat::TForm* okno;
        plat::TStringGrid* siatka;
    };
    const Przypadek przypadki[] = {
        {"taxed sales", &raport, &raport.StringGrid1},
        {"exempt sales", &raport, &raport.StringGrid2},
        {"goods lines", &paragon, &paragon.StringGrid1},
    };
    raport.Show();
    paragon.Show();
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        p.okno->Widget()->activateWindow();
        QApplication::processEvents();
        plat::TStringGrid& g = *p.siatka;
        auto* t = static_cast<QTableWidget*>(g.Widget());
        QWidget* przed = PrzedSiatka(g);
        ASSERT_TRUE(przed);
        przed->setFocus();   // a grid before it opens its cell editor, which then takes the Tab
        Tab(p.okno->Widget()->focusWidget());
        QApplication::processEvents();
        const QWidget* fokus = p.okno->Widget()->focusWidget();
        ASSERT_TRUE(fokus && (fokus == t || t->isAncestorOf(fokus)));
        sprawdz(*p.okno, g, t);
    }
    raport.Hide();
    paragon.Hide();
}

}  // namespace

TEST_F(WidokSiatki, TabMarksTheFirstCellToFillAndRowsScrollWhole) {
    PoKazdejSiatce([](plat::TForm&, plat::TStringGrid& g, QTableWidget* t) {
        EXPECT_EQ(g.Col(), 0);
        EXPECT_EQ(g.Row(), 1);
        // The cell is marked: drawn unlike the empty cell below it.
        const QImage obraz = t->viewport()->grab().toImage();
        const QRect biezaca = t->visualRect(t->model()->index(1, 0));
        const QRect nizej = t->visualRect(t->model()->index(2, 0));
        EXPECT_NE(Srodek(obraz, biezaca), Srodek(obraz, nizej));
        // Down to the last row and back up: the top row in sight is always whole,
        // and the current one is in sight.
        auto krok = [&](int key) {
            Klawisz(g, key);
            QApplication::processEvents();
            EXPECT_TRUE(CalyGornyWiersz(t)) << "row " << g.Row();
            const int y = t->rowViewportPosition(g.Row());
            EXPECT_TRUE(y >= 0 && y + t->rowHeight(g.Row()) <= t->viewport()->height()) << "row " << g.Row();
        };
        for (int r = 1; r < g.RowCount() - 1; ++r) krok(Qt::Key_Down);
        EXPECT_EQ(g.Row(), g.RowCount() - 1);
        EXPECT_GT(t->verticalScrollBar()->value(), 0);
        for (int r = g.RowCount() - 1; r > 1; --r) krok(Qt::Key_Up);
        EXPECT_EQ(t->verticalScrollBar()->value(), 0);
        // The scroll bar scrolls by whole rows too.
        for (int v = 0; v <= t->verticalScrollBar()->maximum(); ++v) {
            t->verticalScrollBar()->setValue(v);
            EXPECT_TRUE(CalyGornyWiersz(t)) << "scrolled to " << v;
        }
    });
}

// A grid with the focus is framed whole, though the focus sits in the cell
// editor flush with its edges; a grid without it shows its current cell in
// grey, not in the highlight that says where typing goes.
TEST_F(WidokSiatki, TheFocusedGridIsFramedWholeAndAnUnfocusedOnesCellIsGrey) {
    PoKazdejSiatce([](plat::TForm& okno, plat::TStringGrid& g, QTableWidget* t) {
        const QColor znak = t->palette().color(QPalette::Active, QPalette::Highlight);
        // The frame just outside each of the grid's four edges, at its middle.
        const QRect r(t->mapTo(okno.Widget(), QPoint(0, 0)), t->size());
        const QImage obraz = okno.Widget()->grab().toImage();
        const auto obramowana = [&](QPoint srodek, QPoint na_zewnatrz) {
            for (int d = 1; d <= 4; ++d)
                if (obraz.pixelColor(srodek + d * na_zewnatrz) == znak) return true;
            return false;
        };
        EXPECT_TRUE(obramowana(QPoint(r.center().x(), r.top()), QPoint(0, -1))) << "top";
        EXPECT_TRUE(obramowana(QPoint(r.center().x(), r.bottom()), QPoint(0, 1))) << "bottom";
        EXPECT_TRUE(obramowana(QPoint(r.left(), r.center().y()), QPoint(-1, 0))) << "left";
        EXPECT_TRUE(obramowana(QPoint(r.right(), r.center().y()), QPoint(1, 0))) << "right";
        // Typed into, then left by Tab: the current cell in grey, unlike an
        // empty cell and unlike the highlight.
        Wpisz(g, 0, 1, "A");
        Tab(okno.Widget()->focusWidget());
        QApplication::processEvents();
        const QWidget* fokus = okno.Widget()->focusWidget();
        ASSERT_FALSE(fokus == t || t->isAncestorOf(fokus));
        ASSERT_EQ(g.Row(), 1);
        const QImage bez = t->viewport()->grab().toImage();
        const QRect biezaca = t->visualRect(t->model()->index(g.Row(), g.Col()));
        const QRect pusta = t->visualRect(t->model()->index(2, 0));
        EXPECT_NE(QColor(Srodek(bez, biezaca)), znak);
        EXPECT_NE(Srodek(bez, biezaca), Srodek(bez, pusta));
    });
}

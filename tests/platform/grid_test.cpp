// The string grid's keys: arrows and Enter move between the cells, Tab moves
// to the next control unless the grid takes it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "platform/controls.h"
#include "platform/grid.h"
#include "core/text.h"
#include "scripted.h"

using namespace plat;

namespace {

// A form with one edit before and one after an editable 2-column, 5-row grid, so a Tab or
// Shift+Tab that leaves the grid has a definite control to land on in each direction; `Created()`
// runs only after all bounds and grid settings are in place.
class TSiatka : public TForm {
public:
    TSiatka() : TForm("Siatka") {
        SetClientSize(400, 300);
        Przed.SetBounds(8, 8, 100, 22);
        Grid.SetBounds(8, 40, 300, 120);
        Grid.SetColCount(2);
        Grid.SetRowCount(5);
        Grid.SetEditing(true);
        Po.SetBounds(8, 170, 100, 22);
        Created();
    }
    TEdit Przed{this, "Przed"};
    TStringGrid Grid{this, "Grid"};
    TEdit Po{this, "Po"};
};

// A key as the user presses it: to the cell's editor when one is open.
void Nacisnij(TStringGrid& g, int key, Qt::KeyboardModifiers mod = Qt::NoModifier, const QString& text = {}) {
    // Each press is stamped later than the one before, across every call in the test run.
    static quint64 chwila = 1;
    QWidget* w = g.Widget();
    // While a cell's editor is open it is a visible `QLineEdit` inside the grid, and the key goes
    // to it instead of the grid; with no editor open the grid itself gets the key.
    for (auto* e : w->findChildren<QLineEdit*>())
        if (e->isVisible()) w = e;
    QKeyEvent down(QEvent::KeyPress, key, mod, text);
    down.setTimestamp(++chwila);
    QApplication::sendEvent(w, &down);
}

// True when focus is on the grid or on any widget inside it, such as an open cell editor; with no
// focused widget it is false.
bool WSiatce(const TForm& f, const TStringGrid& g) {
    const QWidget* fw = f.Widget()->focusWidget();
    return fw && (fw == g.Widget() || g.Widget()->isAncestorOf(fw));
}

}  // namespace

TEST(Grid, KeysMoveBetweenCellsAndTabLeaves) {
    enum Gdzie { Komorka, Przed, Po };
    struct Przypadek {
        const char* opis;
        bool tab;            // the grid takes Tab
        int col, row;        // the cell typed into
        const char* tekst;   // empty: the cell only chosen
        int key;
        Qt::KeyboardModifiers mod;
        Gdzie gdzie;
        int doCol = -1, doRow = -1;   // the cell now current
        const char* juz = "";         // in the cell before it is chosen
    };
    // Enter at the last column wraps to the first cell of the next row, e.g. (1,1) becomes (0,2),
    // while Left inside typed text only moves the cursor and the cell stays (1,2).
    const Przypadek przypadki[] = {
        {"Tab after typing", false, 1, 3, "12,50", Qt::Key_Tab, Qt::NoModifier, Po},
        {"Tab from a chosen cell", false, 0, 1, "", Qt::Key_Tab, Qt::NoModifier, Po},
        {"Shift+Tab after typing", false, 0, 2, "A", Qt::Key_Backtab, Qt::ShiftModifier, Przed},
        {"Tab taken by the grid", true, 0, 1, "A", Qt::Key_Tab, Qt::NoModifier, Komorka, 1, 1},
        {"Enter to the next cell", false, 0, 1, "A", Qt::Key_Return, Qt::NoModifier, Komorka, 1, 1},
        {"Enter at the row's end", false, 1, 1, "5", Qt::Key_Return, Qt::NoModifier, Komorka, 0, 2},
        {"Down after typing", false, 1, 1, "12", Qt::Key_Down, Qt::NoModifier, Komorka, 1, 2},
        {"Up after typing", false, 0, 3, "B", Qt::Key_Up, Qt::NoModifier, Komorka, 0, 2},
        {"Right at the text's end", false, 0, 1, "C", Qt::Key_Right, Qt::NoModifier, Komorka, 1, 1},
        {"Left from a chosen cell", false, 1, 2, "", Qt::Key_Left, Qt::NoModifier, Komorka, 0, 2},
        {"Left from a filled cell", false, 1, 2, "", Qt::Key_Left, Qt::NoModifier, Komorka, 0, 2, "7,00"},
        {"Right from a filled cell", false, 0, 2, "", Qt::Key_Right, Qt::NoModifier, Komorka, 1, 2, "B"},
        {"Left inside typed text", false, 1, 2, "12", Qt::Key_Left, Qt::NoModifier, Komorka, 1, 2},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        // A fresh harness for each case means the modal script below is both consumed and checked
        // within that case.
        kwtest::Harness h;
        TSiatka f;
        f.Grid.SetTabs(p.tab);
        // Everything runs inside the modal window's script, once `ShowModal` has shown it; `Close`
        // at the end is what lets `ShowModal` return.
        h.dialogs.OnModal("Siatka", [&](TForm&) {
            f.Grid.SetCell(p.col, p.row, p.juz);
            f.Grid.SetFocus();
            f.Grid.SetCurrentCell(p.col, p.row);
            // Each character is sent as its own press whose text, not key code, carries the
            // letter; an empty `tekst` sends nothing, so the cell is only chosen.
            for (const char* c = p.tekst; *c; ++c) Nacisnij(f.Grid, Qt::Key_A, Qt::NoModifier, toQ(std::string_view(c, 1)));
            Nacisnij(f.Grid, p.key, p.mod);
            QApplication::processEvents();
            // With nothing typed, the prefilled text must survive the move, e.g. "7,00" stays in
            // (1,2) after Left.
            EXPECT_EQ(f.Grid.Cells(p.col, p.row), *p.tekst ? p.tekst : p.juz);   // what was typed stays
            switch (p.gdzie) {
                case Komorka:
                    EXPECT_TRUE(WSiatce(f, f.Grid));
                    EXPECT_EQ(f.Grid.Col(), p.doCol);
                    EXPECT_EQ(f.Grid.Row(), p.doRow);
                    break;
                case Przed: EXPECT_EQ(f.Widget()->focusWidget(), f.Przed.Widget()); break;
                case Po: EXPECT_EQ(f.Widget()->focusWidget(), f.Po.Widget()); break;
            }
            f.Close();
        });
        f.ShowModal();
    }
}

/*
 * Exercises a form's line memo through real Qt events. TOkno fills its 400×300 client area with
 * one monospaced memo. The helpers reach the memo's scroll area, its vertical scroll bar and its
 * viewport, and send key presses straight to a widget. The single test checks scrolling over many
 * lines added while the memo is hidden, tab expansion on display, and clipboard copies of a
 * clicked line and of all lines.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QAbstractScrollArea>

#include "platform/form.h"
#include "platform/line_memo.h"
#include "core/text.h"
#include "scripted.h"

using namespace plat;

namespace {

class TOkno : public TForm {
public:
    TOkno() : TForm("Okno") {
        SetClientSize(400, 300);
        Memo1.SetBounds(0, 0, 400, 300);
        Memo1.SetFont(TFont{"Courier New", 13});
        Created();
    }
    TLineMemo Memo1{this, "Memo1"};
};

QScrollBar* pionowy(TLineMemo& m) { return static_cast<QAbstractScrollArea*>(m.Widget())->verticalScrollBar(); }
QWidget* obszar(TLineMemo& m) { return static_cast<QAbstractScrollArea*>(m.Widget())->viewport(); }

void klawisz(QWidget* w, int key, Qt::KeyboardModifiers mod) {
    QKeyEvent e(QEvent::KeyPress, key, mod);
    QApplication::sendEvent(w, &e);
}

}  // namespace

TEST(LineMemo, ManyLinesAddedWhileHiddenAreScrolledAndCopiedAsShown) {
    kwtest::Harness h;
    TOkno f;
    f.Show();
    f.Memo1.SetVisible(false);
    for (int i = 0; i < 200000; ++i) f.Memo1.Lines.Add("linia " + IntToStr(i) + "\tkoniec");
    f.Memo1.SetVisible(true);
    // Every line can be scrolled to; the last screenful ends with the last line.
    QScrollBar* v = pionowy(f.Memo1);
    const int wierszy = v->pageStep();
    EXPECT_GT(wierszy, 5);
    EXPECT_EQ(v->maximum(), 200000 - wierszy);
    klawisz(f.Memo1.Widget(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(f.Memo1.TopLine(), v->maximum());

    // Tabs are shown at 8-column stops.
    f.Memo1.Clear();
    f.Memo1.Lines.Add("ab\tc");
    f.Memo1.Lines.Add("Łódź");
    f.Memo1.Sync();
    // "ab" takes two columns, so the tab pads with six spaces to column 8 before "c".
    EXPECT_EQ(f.Memo1.WidgetText(), "ab      c\nŁódź");
    EXPECT_EQ(v->maximum(), 0);

    // Lines picked with the mouse, or all of them, go to the clipboard as shown.
    const QPointF gora(5, 2);
    // A press at (5,2) in the viewport falls on the first line, which alone is then picked for
    // Ctrl+C.
    QMouseEvent nacisk(QEvent::MouseButtonPress, gora, obszar(f.Memo1)->mapToGlobal(gora), Qt::LeftButton,
                       Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(obszar(f.Memo1), &nacisk);
    klawisz(f.Memo1.Widget(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(fromQ(QApplication::clipboard()->text()), "ab      c");
    klawisz(f.Memo1.Widget(), Qt::Key_A, Qt::ControlModifier);
    klawisz(f.Memo1.Widget(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(fromQ(QApplication::clipboard()->text()), "ab      c\nŁódź");
    f.Hide();
}

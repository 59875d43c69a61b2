/*
 * Shows a read-only list of lines by drawing them straight from the TLines store in a scroll area,
 * one text row per line. Uaktualnij turns the line count and the widest line, measured in
 * tab-expanded columns, into the scroll ranges. paintEvent draws only the rows from the vertical
 * scroll value down to the bottom of the viewport. Mouse presses and drags select whole lines, and
 * Copy puts them on the clipboard. TLineMemo owns the view and gathers the store's change notices
 * into a single Sync that runs after the current handler returns, and only while the memo is
 * visible.
 */
#include "platform/line_memo.h"

#include <algorithm>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include "core/text.h"

namespace plat {

namespace {

// A line as the memo shows it: TABs to the next multiple of 8 columns.
QString rozwin(std::string_view linia) {
    std::string s;
    s.reserve(linia.size() + 8);
    for (char c : linia) {
        // Pads with blanks to the next multiple of 8: with 3 characters already in s, a tab adds 5
        // blanks. With 8 characters it adds a full 8.
        if (c == '\t') s.append(8 - s.size() % 8, ' ');
        else s.push_back(c);
    }
    return toQ(s);
}

int szerokosc(std::string_view linia) {
    if (linia.find('\t') == std::string_view::npos) return static_cast<int>(linia.size());
    int k = 0;
    // The same tab rule as rozwin, counted in columns without building the string: "ab\tc" gives 8
    // for the tab plus 1 for 'c', so 9.
    for (char c : linia) k = c == '\t' ? (k / 8 + 1) * 8 : k + 1;
    return k;
}

class LineView final : public QAbstractScrollArea {
public:
    explicit LineView(const TLines* linie) : linie_(linie) {
        setFocusPolicy(Qt::StrongFocus);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        viewport()->setBackgroundRole(QPalette::Base);
        viewport()->setAutoFillBackground(true);
        viewport()->setCursor(Qt::IBeamCursor);
    }

    // Scroll ranges from the lines; only lines added since the last call are measured.
    void Uaktualnij() {
        const int n = linie_->Count();
        if (n < zmierzone_ || !linie_->OnlyAppendedSince(rewizja_)) {
            zmierzone_ = 0;
            kolumn_ = 0;
            zaznaczenie_ = {-1, -1};
        }
        for (int i = zmierzone_; i < n; ++i) kolumn_ = std::max(kolumn_, szerokosc((*linie_)[i]));
        zmierzone_ = n;
        rewizja_ = linie_->Revision();
        const QFontMetrics fm(font());
        // The number of whole rows in sight, at least 1. The vertical range counts lines, so its
        // maximum puts the last line at the bottom: 100 lines and 20 rows give a range of 0..80.
        const int wierszy = std::max(viewport()->height() / std::max(fm.height(), 1), 1);
        verticalScrollBar()->setRange(0, std::max(n - wierszy, 0));
        verticalScrollBar()->setPageStep(wierszy);
        // The width comes from the widest line's column count times the advance of 'X', so it
        // holds only for a font whose characters all have the same width. The extra 4 pixels leave
        // room for the 2-pixel inset that paintEvent uses.
        const int px = kolumn_ * fm.horizontalAdvance(QLatin1Char('X'));
        horizontalScrollBar()->setRange(0, std::max(px - viewport()->width() + 4, 0));
        horizontalScrollBar()->setPageStep(viewport()->width());
        horizontalScrollBar()->setSingleStep(fm.horizontalAdvance(QLatin1Char('X')));
        viewport()->update();
    }

    QString Tekst(int od, int doWl) const {
        QString t;
        for (int i = std::max(od, 0); i <= doWl && i < linie_->Count(); ++i) {
            if (i > od) t += QLatin1Char('\n');
            t += rozwin((*linie_)[i]);
        }
        return t;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(viewport());
        const QFontMetrics fm(font());
        const int h = std::max(fm.height(), 1);
        const int pierwsza = verticalScrollBar()->value();
        const int x = 2 - horizontalScrollBar()->value();
        const auto [zOd, zDo] = zaznaczone();
        // The vertical scroll value is the index of the first line drawn. Drawing stops at the
        // bottom of the viewport or after the last line, whichever comes first.
        for (int r = 0, i = pierwsza; r * h < viewport()->height() && i < linie_->Count(); ++r, ++i) {
            const QRect wiersz(0, r * h, viewport()->width(), h);
            if (i >= zOd && i <= zDo) {
                p.fillRect(wiersz, palette().highlight());
                p.setPen(palette().highlightedText().color());
            } else {
                p.setPen(palette().text().color());
            }
            p.drawText(x, r * h + fm.ascent(), rozwin((*linie_)[i]));
        }
    }
    void resizeEvent(QResizeEvent* e) override {
        QAbstractScrollArea::resizeEvent(e);
        // The number of rows in sight depends on the viewport height, so the scroll ranges are
        // worked out again after every resize.
        Uaktualnij();
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        const int i = wierszPod(e->position().y());
        // Shift with an existing anchor keeps the anchor and moves the other end. Any other left
        // click starts a new one-line selection.
        zaznaczenie_ = {(e->modifiers() & Qt::ShiftModifier) && zaznaczenie_.first >= 0 ? zaznaczenie_.first : i, i};
        viewport()->update();
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        // A drag only extends a selection whose anchor was set by a press.
        if (!(e->buttons() & Qt::LeftButton) || zaznaczenie_.first < 0) return;
        zaznaczenie_.second = wierszPod(e->position().y());
        viewport()->update();
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (e->matches(QKeySequence::Copy)) {
            const auto [od, doWl] = zaznaczone();
            // A first value below 0 means nothing is selected, so nothing is copied.
            if (od >= 0) QApplication::clipboard()->setText(Tekst(od, doWl));
            return;
        }
        if (e->matches(QKeySequence::SelectAll)) {
            zaznaczenie_ = {0, linie_->Count() - 1};
            viewport()->update();
            return;
        }
        if (e->matches(QKeySequence::MoveToStartOfDocument)) {
            verticalScrollBar()->setValue(0);
            return;
        }
        if (e->matches(QKeySequence::MoveToEndOfDocument)) {
            verticalScrollBar()->setValue(verticalScrollBar()->maximum());
            return;
        }
        QAbstractScrollArea::keyPressEvent(e);
    }

private:
    int wierszPod(qreal y) const {
        const int h = std::max(QFontMetrics(font()).height(), 1);
        // Turns a y position into a line index and clamps it into the existing lines, so a press
        // below the last line selects the last line.
        return std::clamp(verticalScrollBar()->value() + static_cast<int>(y) / h, 0, std::max(linie_->Count() - 1, 0));
    }
    std::pair<int, int> zaznaczone() const {
        if (zaznaczenie_.first < 0) return {-1, -1};
        // Orders the two ends so that dragging upward gives the same range as dragging downward.
        return {std::min(zaznaczenie_.first, zaznaczenie_.second), std::max(zaznaczenie_.first, zaznaczenie_.second)};
    }
    const TLines* linie_;
    int zmierzone_ = 0;
    int kolumn_ = 0;
    std::uint64_t rewizja_ = ~0ull;
    std::pair<int, int> zaznaczenie_{-1, -1};
};

// The cast holds because each TLineMemo's widget is the LineView that its constructor creates.
LineView* widok(QWidget* w) { return static_cast<LineView*>(w); }

}  // namespace

TLineMemo::TLineMemo(TWinContainer* parent, std::string name) : TControl(parent, new LineView(&Lines), std::move(name)) {
    // Changes are drawn once the running handler returns, however many lines it adds.
    Lines.OnChange = [this] {
        // One pending call is enough however many lines a handler adds. A hidden memo schedules
        // nothing, because visibilityChanged runs Sync when it is shown again.
        if (pending_ || !visible_) return;
        pending_ = true;
        // A zero-delay single shot runs once control is back in the event loop. Because w_ is its
        // context object, the call is dropped if the widget is destroyed first.
        QTimer::singleShot(0, w_, [this] {
            pending_ = false;
            if (visible_) Sync();
        });
    };
}

// Clears the callback so that changes to Lines during teardown cannot schedule work on a memo that
// is being destroyed.
TLineMemo::~TLineMemo() { Lines.OnChange = nullptr; }

void TLineMemo::Sync() { widok(w_)->Uaktualnij(); }

// The text as drawn: tabs expanded to blanks, lines joined by '\n'.
std::string TLineMemo::WidgetText() const { return fromQ(widok(w_)->Tekst(0, Lines.Count() - 1)); }

int TLineMemo::TopLine() const { return widok(w_)->verticalScrollBar()->value(); }

}  // namespace plat

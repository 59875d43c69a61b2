#include "platform/grid.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include "platform/list_view.h"
#include "core/text.h"

namespace plat {

namespace {

// Without the tab option Tab leaves the grid for the next control; arrows and
// Enter move between the cells.
class GridView final : public QTableWidget {
public:
    GridView() {
        setTabKeyNavigation(false);
        // The current cell is drawn one way with the focus in the grid (its
        // editor's included) and another without it.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* before, QWidget* now) {
            if (holds(before) != holds(now)) viewport()->update();
        });
    }
    // Whether the focus widget `w` is the grid or its cell editor.
    bool holds(const QWidget* w) const { return w && (w == this || isAncestorOf(w)); }
    bool focused() const { return holds(QApplication::focusWidget()); }
    // From the grid itself, not from the editor just closed.
    void leave(bool next) {
        setFocus();
        QWidget::focusNextPrevChild(next);
    }
    void sideways(bool right) { step(right ? MoveRight : MoveLeft); }
    void next() { step(MoveNext); }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (isEnter(e)) {
            next();
            e->accept();
            return;
        }
        QTableWidget::keyPressEvent(e);
    }
    // Focus shows the cell typing goes to (the base view makes the first cell
    // to fill current when there is none, and opens its editor).
    void focusInEvent(QFocusEvent* e) override {
        QTableWidget::focusInEvent(e);
        const QModelIndex i = currentIndex();
        if (!i.isValid()) return;
        scrollTo(i);
        if (state() != EditingState && !selectionModel()->isSelected(i))
            selectionModel()->select(i, QItemSelectionModel::ClearAndSelect);
    }
    // Scrolled by whole rows: at the end too the top row is whole (Qt would
    // show the last row at the very bottom and cut the top one).
    void scrollContentsBy(int dx, int dy) override {
        QTableWidget::scrollContentsBy(dx, dy);
        wholeTopRow();
    }
    void updateGeometries() override {
        QTableWidget::updateGeometries();
        wholeTopRow();
    }

private:
    void wholeTopRow() {
        if (verticalScrollMode() != ScrollPerItem) return;
        QHeaderView* rows = verticalHeader();
        const int before = rows->offset();
        rows->setOffsetToSectionPosition(verticalScrollBar()->value());
        if (rows->offset() == before) return;
        updateEditorGeometries();
        viewport()->update();
    }
    void step(CursorAction a) {
        const QModelIndex i = moveCursor(a, Qt::NoModifier);
        if (i.isValid() && i != currentIndex()) setCurrentIndex(i);
    }
};

GridView* table(QWidget* w) { return static_cast<GridView*>(w); }

// The in-place editor hands every keystroke to the grid's cells at once; the
// arrow keys leave it at either end of its text, or at once before any typing.
class LiveDelegate final : public QStyledItemDelegate {
public:
    LiveDelegate(GridView* view, std::function<void(int, int, const QString&)> typed)
        : QStyledItemDelegate(view), view_(view), typed_(std::move(typed)) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        QWidget* w = QStyledItemDelegate::createEditor(parent, o, i);
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            const int row = i.row(), col = i.column();
            QObject::connect(e, &QLineEdit::textChanged, e, [this, row, col](const QString& t) { typed_(col, row, t); });
            // The cell being typed into stands out, even before anything is typed.
            QPalette p = e->palette();
            const QColor mark = p.color(QPalette::Active, QPalette::Highlight);
            const QColor base = p.color(QPalette::Active, QPalette::Base);
            p.setColor(QPalette::Base, QColor((mark.red() + 3 * base.red()) / 4, (mark.green() + 3 * base.green()) / 4,
                                              (mark.blue() + 3 * base.blue()) / 4));
            e->setPalette(p);
            e->setAutoFillBackground(true);
        }
        return w;
    }
    // Without the focus the current cell is shown in grey, not in the
    // highlight that says typing goes there.
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        if (!(o.state & QStyle::State_Selected) || view_->focused()) return QStyledItemDelegate::paint(p, o, i);
        QStyleOptionViewItem szary(o);
        szary.palette.setColor(QPalette::Highlight, o.palette.color(QPalette::Midlight));
        szary.palette.setColor(QPalette::HighlightedText, o.palette.color(QPalette::Text));
        QStyledItemDelegate::paint(p, szary, i);
    }

protected:
    bool eventFilter(QObject* o, QEvent* ev) override {
        auto* e = qobject_cast<QLineEdit*>(o);
        if (!e || ev->type() != QEvent::KeyPress) return QStyledItemDelegate::eventFilter(o, ev);
        const auto* k = static_cast<QKeyEvent*>(ev);
        if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return QStyledItemDelegate::eventFilter(o, ev);
        const bool tab = (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) && !view_->tabKeyNavigation();
        if (tab || isEnter(k)) {
            emit commitData(e);
            emit closeEditor(e, NoHint);
            if (tab)
                view_->leave(k->key() == Qt::Key_Tab);
            else
                view_->next();
            return true;
        }
        // A cell just arrived at has its whole text selected: nothing typed yet,
        // so the arrows still move between the cells.
        const bool whole = e->text().isEmpty() || e->selectedText() == e->text();
        const bool left = k->key() == Qt::Key_Left && (whole || (!e->hasSelectedText() && e->cursorPosition() == 0));
        const bool right =
            k->key() == Qt::Key_Right && (whole || (!e->hasSelectedText() && e->cursorPosition() == e->text().size()));
        if (left || right) {
            view_->sideways(right);
            return true;
        }
        return QStyledItemDelegate::eventFilter(o, ev);
    }

private:
    GridView* view_;
    std::function<void(int, int, const QString&)> typed_;
};

}  // namespace

TStringGrid::TStringGrid(TWinContainer* parent, std::string name) : TControl(parent, new GridView, std::move(name)) {
    auto* t = table(w_);
    // The heading (the first fixed row) is drawn in the header, so it never scrolls away.
    QHeaderView* head = t->horizontalHeader();
    head->hide();
    head->setSectionsClickable(false);
    head->setHighlightSections(false);
    head->setSectionResizeMode(QHeaderView::Fixed);
    head->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    head->setMinimumSectionSize(1);
    t->verticalHeader()->hide();
    t->verticalHeader()->setMinimumSectionSize(1);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setItemDelegate(new LiveDelegate(t, [this](int col, int row, const QString& text) {
        if (col < cols_ && row < rows_) cell(col, row) = fromQ(text);
    }));
    QObject::connect(t, &QTableWidget::itemChanged, [this](QTableWidgetItem* it) {
        if (it->column() < cols_ && it->row() < rows_) cell(it->column(), it->row()) = fromQ(it->text());
    });
}

void TStringGrid::resize() {
    auto* t = table(w_);
    const QSignalBlocker b(t);
    // Keep what fits of the old cells.
    const int oldRows = t->rowCount(), oldCols = t->columnCount();
    std::vector<std::string> keep(static_cast<std::size_t>(rows_ * cols_));
    for (int r = 0; r < std::min(rows_, oldRows); ++r)
        for (int c = 0; c < std::min(cols_, oldCols); ++c)
            keep[static_cast<std::size_t>(r * cols_ + c)] = std::move(cells_[static_cast<std::size_t>(r * oldCols + c)]);
    cells_ = std::move(keep);
    t->setColumnCount(cols_);
    t->setRowCount(rows_);
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < cols_; ++c) {
            auto* it = t->item(r, c);
            if (!it) {
                it = new QTableWidgetItem;
                t->setItem(r, c, it);
            }
            it->setText(toQ(cell(c, r)));
            // The fixed row is hidden: the view's header shows the heading.
            Qt::ItemFlags f = Qt::ItemIsEnabled;
            if (r >= FixedRows) f |= Qt::ItemIsSelectable | (editing_ ? Qt::ItemIsEditable : Qt::NoItemFlags);
            it->setFlags(f);
        }
    const bool head = heading();
    if (rows_ > 0) t->setRowHidden(0, head);
    t->horizontalHeader()->setVisible(head);
    if (head)
        for (int c = 0; c < cols_; ++c) t->setHorizontalHeaderItem(c, new QTableWidgetItem(toQ(cell(c, 0))));
}

void TStringGrid::SetColCount(int n) {
    cols_ = std::max(0, n);
    resize();
}

void TStringGrid::SetRowCount(int n) {
    rows_ = std::max(0, n);
    resize();
}

std::string TStringGrid::Cells(int col, int row) const {
    if (col < 0 || row < 0 || col >= cols_ || row >= rows_) return {};
    return cells_[static_cast<std::size_t>(row * cols_ + col)];
}

void TStringGrid::SetCell(int col, int row, std::string_view text) {
    if (col < 0 || row < 0 || col >= cols_ || row >= rows_) return;
    cell(col, row) = std::string(text);
    const QSignalBlocker b(w_);
    if (auto* it = table(w_)->item(row, col)) it->setText(toQ(text));
    if (row == 0 && heading())
        if (auto* it = table(w_)->horizontalHeaderItem(col)) it->setText(toQ(text));
}

int TStringGrid::ClientWidth() const {
    const auto* t = table(w_);
    const int frame = 2 * t->frameWidth();
    int rows = 0;
    for (int r = heading() ? 1 : 0; r < rows_; ++r) rows += t->rowHeight(r);
    const int inside = t->height() - frame - (heading() ? RowHeight(0) : 0);
    const bool bar = t->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn ||
                     (t->verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded && rows > inside);
    const int extent = bar ? t->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, t->verticalScrollBar()) : 0;
    return std::max(0, t->width() - frame - extent);
}

void TStringGrid::SetTabs(bool on) { table(w_)->setTabKeyNavigation(on); }

int TStringGrid::ColWidth(int col) const { return table(w_)->columnWidth(col); }
void TStringGrid::SetColWidth(int col, int w) { table(w_)->setColumnWidth(col, w); }
int TStringGrid::RowHeight(int row) const {
    if (row == 0 && heading()) return headHeight_ >= 0 ? headHeight_ : table(w_)->horizontalHeader()->sizeHint().height();
    return table(w_)->rowHeight(row);
}

void TStringGrid::SetRowHeight(int row, int h) {
    table(w_)->setRowHeight(row, h);
    if (row != 0) return;
    headHeight_ = h;
    table(w_)->horizontalHeader()->setFixedHeight(h);
}

void TStringGrid::SetEditing(bool on) {
    editing_ = on;
    table(w_)->setEditTriggers(on ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
    resize();
}

void TStringGrid::SetCurrentCell(int col, int row) { table(w_)->setCurrentCell(row, col); }
int TStringGrid::Col() const { return table(w_)->currentColumn(); }
int TStringGrid::Row() const { return table(w_)->currentRow(); }

}  // namespace plat

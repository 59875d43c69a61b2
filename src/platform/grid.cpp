#include "platform/grid.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include "platform/colour.h"
#include "platform/text.h"

namespace plat {

namespace {

QTableWidget* table(QWidget* w) { return static_cast<QTableWidget*>(w); }

// The in-place editor hands every keystroke to the grid's cells at once.
class LiveDelegate final : public QStyledItemDelegate {
public:
    LiveDelegate(QObject* parent, std::function<void(int, int, const QString&)> typed)
        : QStyledItemDelegate(parent), typed_(std::move(typed)) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        QWidget* w = QStyledItemDelegate::createEditor(parent, o, i);
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            const int row = i.row(), col = i.column();
            QObject::connect(e, &QLineEdit::textChanged, e, [this, row, col](const QString& t) { typed_(col, row, t); });
        }
        return w;
    }

private:
    std::function<void(int, int, const QString&)> typed_;
};

}  // namespace

TStringGrid::TStringGrid(TWinContainer* parent, std::string name) : TControl(parent, new QTableWidget, std::move(name)) {
    auto* t = table(w_);
    t->horizontalHeader()->hide();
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
            Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            if (r >= fixedRows_) {
                if (editing_) f |= Qt::ItemIsEditable;
                it->setBackground(QBrush());
            } else {
                f = Qt::ItemIsEnabled;
                it->setBackground(QColor::fromRgb(clBtnFace));
            }
            it->setFlags(f);
        }
}

void TStringGrid::SetColCount(int n) {
    cols_ = std::max(0, n);
    resize();
}

void TStringGrid::SetRowCount(int n) {
    rows_ = std::max(0, n);
    resize();
}

void TStringGrid::SetFixedRows(int n) {
    fixedRows_ = std::max(0, n);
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
}

int TStringGrid::ColWidth(int col) const { return table(w_)->columnWidth(col); }
void TStringGrid::SetColWidth(int col, int w) { table(w_)->setColumnWidth(col, w); }
int TStringGrid::RowHeight(int row) const { return table(w_)->rowHeight(row); }
void TStringGrid::SetRowHeight(int row, int h) { table(w_)->setRowHeight(row, h); }

void TStringGrid::SetEditing(bool on) {
    editing_ = on;
    table(w_)->setEditTriggers(on ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
    resize();
}

void TStringGrid::SetCurrentCell(int col, int row) { table(w_)->setCurrentCell(row, col); }

}  // namespace plat

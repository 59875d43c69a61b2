#include "platform/list_view.h"

#include <algorithm>
#include <iterator>

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace plat {

bool isEnter(const QKeyEvent* e) {
    return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !(e->modifiers() & ~Qt::KeypadModifier);
}

void KeyedList::keyPressEvent(QKeyEvent* e) {
    if (entered && isEnter(e)) {
        e->accept();
        if (currentRow() >= 0) entered(currentRow());
        return;
    }
    const int before = currentRow();
    // Nothing chosen yet: End and PgDn go on from the first item, not onto it.
    if (before < 0 && count() > 0 && (e->key() == Qt::Key_End || e->key() == Qt::Key_PageDown))
        selectionModel()->setCurrentIndex(model()->index(0, 0), QItemSelectionModel::NoUpdate);
    QListWidget::keyPressEvent(e);
    const int row = currentRow();
    if (row == before || row < 0) return;
    // The highlight is the choice, even where Qt moves only the focus (Ctrl with an arrow).
    if (!currentItem()->isSelected()) setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    if (movedByKey) movedByKey(row);
}

void KeyedList::mousePressEvent(QMouseEvent* e) {
    pressed_ = e->button() == Qt::LeftButton;
    pressedRow_ = indexAt(e->position().toPoint()).row();
    QListWidget::mousePressEvent(e);
}

void KeyedList::mouseReleaseEvent(QMouseEvent* e) {
    const bool drag = pressed_ && e->button() == Qt::LeftButton;
    pressed_ = false;
    QListWidget::mouseReleaseEvent(e);
    // Released over the item it began on, it is Qt's click.
    const int row = currentRow();
    if (!drag || row < 0 || row == pressedRow_ || !currentItem()->isSelected()) return;
    if (movedByDrag) movedByDrag(row);
}

void KeyedList::focusInEvent(QFocusEvent* e) {
    const bool none = !currentIndex().isValid();
    QListWidget::focusInEvent(e);
    if (none && selectedItems().isEmpty()) selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

void TypeAheadList::keyPressEvent(QKeyEvent* e) {
    // Any other key ends the name being typed; Shift or AltGr on the way to a letter does not.
    static const int shifts[] = {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_AltGr, Qt::Key_Meta, Qt::Key_CapsLock};
    const bool shift = std::find(std::begin(shifts), std::end(shifts), e->key()) != std::end(shifts);
    if ((e->text().isEmpty() && !shift) || isEnter(e)) typed_.clear();
    KeyedList::keyPressEvent(e);
}

void TypeAheadList::keyboardSearch(const QString& typed) {
    if (typed.isEmpty() || count() == 0) return;
    if (!since_.isValid() || since_.elapsed() > QApplication::keyboardInputInterval()) typed_.clear();
    since_.start();
    typed_ += typed;
    // One letter typed again and again steps through the items that start with it.
    const bool repeated = typed_.count(typed_.front()) == typed_.size();
    const QString prefix = repeated ? typed_.left(1) : typed_;
    const int n = count();
    const int from = currentRow() + (repeated ? 1 : 0);
    for (int i = 0; i < n; ++i) {
        const int row = ((from + i) % n + n) % n;
        if (item(row)->data(Qt::UserRole).toString().startsWith(prefix, Qt::CaseInsensitive)) {
            setCurrentRow(row);
            return;
        }
    }
}

}  // namespace plat

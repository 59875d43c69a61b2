// The list widget under the layer's list boxes: it says when a key moved the
// highlight (the class library's list box took that for a click) and when
// Enter was pressed on an item.
#pragma once

#include <functional>

#include <QElapsedTimer>
#include <QListWidget>

class QKeyEvent;

namespace plat {

// Return or Enter, the keypad's included, with no other modifier.
bool isEnter(const QKeyEvent* e);

class KeyedList : public QListWidget {
public:
    std::function<void(int row)> movedByKey;
    // A drag with the button held ended on another item than it began on
    // (Qt gives no click then, though the highlight moved with the mouse).
    std::function<void(int row)> movedByDrag;
    std::function<void(int row)> entered;    // when set, Enter is the list's own

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    // A list with nothing chosen gets no highlight from the focus alone, so
    // the first arrow key chooses the first item.
    void focusInEvent(QFocusEvent* e) override;

private:
    int pressedRow_ = -1;
    bool pressed_ = false;
};

// Typing the first letters of an item's name (its Qt::UserRole text) jumps to
// it; the same letter again goes on to the next item with it.
class TypeAheadList final : public KeyedList {
protected:
    void keyboardSearch(const QString& typed) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QString typed_;
    QElapsedTimer since_;
};

}  // namespace plat

// A combo box that says when it is about to open its list (the drop-down event).
#pragma once

#include <functional>

#include <QComboBox>

namespace plat {

class DropDownCombo final : public QComboBox {
public:
    std::function<void()> beforePopup;
    void showPopup() override {
        if (beforePopup) beforePopup();
        QComboBox::showPopup();
    }
};

}  // namespace plat

#include "platform/maskedit.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include "platform/app.h"
#include "core/text.h"

namespace plat {

namespace {

QLineEdit* edit(QWidget* w) { return static_cast<QLineEdit*>(w); }

// The same mask in Qt's notation.
QString qtMask(std::string_view mask, char blank) {
    const std::string_view body = mask.substr(0, mask.find(';'));
    std::string q;
    for (char c : body) {
        switch (c) {
            case '9': q += '9'; break;
            case 'l': q += 'a'; break;
            case 'a': q += 'n'; break;
            case '>': q += '>'; break;
            case '<': q += '<'; break;
            case '!': break;   // blanks trimming: the text keeps every position here
            case '/': q += '-'; break;
            default:
                if (std::string_view("AaNnXx90Dd#HhBb><!{}[]\\").find(c) != std::string_view::npos) q += '\\';
                q += c;
                break;
        }
    }
    q += ';';
    q += blank;
    return toQ(q);
}

}  // namespace

TMaskEdit::TMaskEdit(TWinContainer* parent, std::string name) : TControl(parent, new QLineEdit, std::move(name)) {
    QObject::connect(edit(w_), &QLineEdit::textEdited, [this](const QString&) {
        const std::string before = text_;
        takeText();
        if (text_ != before && OnChange) Application.Guard([&] { OnChange(); });
    });
}

void TMaskEdit::SetEditMask(std::string_view mask) {
    mask_ = std::string(mask);
    const auto last = mask_.rfind(';');
    blank_ = (last != std::string::npos && last + 1 < mask_.size()) ? mask_[last + 1] : '_';
    {
        QSignalBlocker b(w_);
        edit(w_)->setInputMask(mask_.empty() ? QString() : qtMask(mask_, blank_));
        edit(w_)->setCursorPosition(0);
    }
    takeText();
}

void TMaskEdit::SetText(std::string_view t) {
    {
        QSignalBlocker b(w_);
        edit(w_)->setText(toQ(t));
        // Typing starts at the first position, as in the class library's masked edit.
        if (!mask_.empty()) edit(w_)->setCursorPosition(0);
    }
    const std::string before = text_;
    takeText();
    if (text_ != before && OnChange) OnChange();
}

void TMaskEdit::takeText() {
    if (mask_.empty()) {
        text_ = fromQ(edit(w_)->text());
        return;
    }
    // The shown text holds the literals and the blank character where nothing was typed.
    text_ = fromQ(edit(w_)->displayText());
    for (char& c : text_)
        if (c == blank_) c = ' ';
}

}  // namespace plat

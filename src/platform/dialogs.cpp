#include "platform/dialogs.h"

#include <QMessageBox>
#include <QPushButton>

#include "platform/app.h"
#include "platform/form.h"
#include "platform/print.h"
#include "platform/text.h"

namespace plat {

namespace {

QString display(const std::string& s) {
    QString q = toQ(s);
    q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return q;
}

class QtDialogs final : public IDialogs {
public:
    bool Message(MsgKind kind, const std::string& caption, const std::string& text) override {
        QMessageBox box;
        box.setWindowTitle(toQ(caption));
        box.setText(display(text));
        switch (kind) {
            case MsgKind::Plain:
                box.setIcon(QMessageBox::NoIcon);
                box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
                break;
            case MsgKind::Info:
                box.setIcon(QMessageBox::Information);
                box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
                break;
            case MsgKind::Exception:
                box.setIcon(QMessageBox::Critical);
                box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
                break;
            case MsgKind::WarningYesNo:
            case MsgKind::OwnerYesNo: {
                const bool stock = kind == MsgKind::WarningYesNo;
                box.setIcon(stock ? QMessageBox::Warning : QMessageBox::NoIcon);
                QPushButton* yes = box.addButton(stock ? QStringLiteral("&Yes") : QStringLiteral("Tak"), QMessageBox::YesRole);
                QPushButton* no = box.addButton(stock ? QStringLiteral("&No") : QStringLiteral("Nie"), QMessageBox::NoRole);
                box.setDefaultButton(yes);
                box.setEscapeButton(no);
                box.exec();
                return box.clickedButton() == yes;
            }
        }
        box.exec();
        return true;
    }
    bool PrintDialog() override { return Printer().ExecuteDialog(); }
};

IDialogs*& current() {
    static IDialogs* d = nullptr;
    return d;
}

}  // namespace

IDialogs& Dialogs() {
    static QtDialogs real;
    return current() ? *current() : real;
}

void SetDialogs(IDialogs* d) { current() = d; }

void ShowMessage(std::string_view text) { Dialogs().Message(MsgKind::Plain, Application.Title, std::string(text)); }
void InfoBox(std::string_view text) { Dialogs().Message(MsgKind::Info, Application.Title, std::string(text)); }
bool WarningYesNo(std::string_view text) { return Dialogs().Message(MsgKind::WarningYesNo, "Warning", std::string(text)); }
bool OwnerYesNo(const TForm& owner, std::string_view text) {
    return Dialogs().Message(MsgKind::OwnerYesNo, owner.Caption(), std::string(text));
}

}  // namespace plat

#include "platform/dialogs.h"

#include <algorithm>

#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

#include "platform/app.h"
#include "platform/form.h"
#include "platform/print.h"
#include "core/text.h"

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
        const auto box = MakeMessageBox(kind, caption, text);
        box->exec();
        if (kind != MsgKind::WarningYesNo && kind != MsgKind::OwnerYesNo) return true;
        return box->clickedButton() == box->defaultButton();
    }
    bool PrintDialog() override { return Printer().ExecuteDialog(); }
};

// A text taller than the work area would push the buttons off the screen: it
// goes into a scrolling area instead, selectable so that it can be copied.
// A box that fits is left as it is.
void keepOnScreen(QMessageBox& box) {
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!label || !grid) return;
    const QMargins frame = FrameMargins();
    const int room = WorkArea().height() - frame.top() - frame.bottom();
    const int whole = grid->totalMinimumSize().height();
    if (whole <= room) return;
    const int others = whole - label->sizeHint().height();
    auto* area = new QScrollArea;
    area->setObjectName(QStringLiteral("kw_msgbox_scroll"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    delete grid->replaceWidget(label, area);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    area->setWidget(label);
    const int bar = area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area->verticalScrollBar());
    const int lines = QFontMetrics(label->font()).lineSpacing() * 3;
    area->setMinimumSize(label->minimumWidth() + bar, std::max(lines, room - others));
}

IDialogs*& current() {
    static IDialogs* d = nullptr;
    return d;
}

}  // namespace

std::unique_ptr<QMessageBox> MakeMessageBox(MsgKind kind, const std::string& caption, const std::string& text) {
    auto box = std::make_unique<QMessageBox>();
    box->setWindowTitle(toQ(caption));
    const QString shown = display(text);
    box->setText(shown);
    // Qt wraps a long line at half the screen's width; the box grows to the
    // longest line instead, as far as the screen lets it.
    if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        const QFontMetrics fm(label->font());
        int longest = 0;
        for (const QString& line : shown.split(QLatin1Char('\n'))) longest = std::max(longest, fm.horizontalAdvance(line));
        const int room = WorkArea().width() - 120;
        label->setMinimumWidth(std::min(longest + 2 * label->margin() + 4, std::max(0, room)));
    }
    // The texts of the buttons are fixed: the stock warning box keeps its
    // English buttons, the owner's box its Polish ones, whatever the language.
    switch (kind) {
        case MsgKind::Plain:
        case MsgKind::Info:
        case MsgKind::Exception:
            box->setIcon(kind == MsgKind::Plain  ? QMessageBox::NoIcon
                         : kind == MsgKind::Info ? QMessageBox::Information
                                                 : QMessageBox::Critical);
            box->setDefaultButton(box->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole));
            break;
        case MsgKind::WarningYesNo:
        case MsgKind::OwnerYesNo: {
            const bool stock = kind == MsgKind::WarningYesNo;
            box->setIcon(stock ? QMessageBox::Warning : QMessageBox::NoIcon);
            QPushButton* yes = box->addButton(stock ? QStringLiteral("&Yes") : QStringLiteral("Tak"), QMessageBox::YesRole);
            QPushButton* no = box->addButton(stock ? QStringLiteral("&No") : QStringLiteral("Nie"), QMessageBox::NoRole);
            box->setDefaultButton(yes);
            box->setEscapeButton(no);
            break;
        }
    }
    keepOnScreen(*box);
    return box;
}

namespace {
QtDialogs& realDialogs() {
    static QtDialogs real;
    return real;
}
// The data code's messages are these boxes from the start.
const bool installed = (SetSystemMessages(&realDialogs()), true);
}  // namespace

IDialogs& Dialogs() { return current() ? *current() : realDialogs(); }

void SetDialogs(IDialogs* d) {
    current() = d;
    SetMessages(d);
}

bool OwnerYesNo(const TForm& owner, std::string_view text) {
    return Dialogs().Message(MsgKind::OwnerYesNo, owner.Caption(), std::string(text));
}

}  // namespace plat

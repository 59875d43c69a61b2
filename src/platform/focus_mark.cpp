#include "platform/focus_mark.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

namespace plat {

namespace {

// The frame: drawn over the control's neighbourhood, taking no mouse event.
class Ramka final : public QWidget {
public:
    explicit Ramka(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        setObjectName(QStringLiteral("FocusMark"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(QPen(palette().color(QPalette::Highlight), Grubosc));
        p.drawRect(QRectF(rect()).adjusted(Grubosc / 2.0, Grubosc / 2.0, -Grubosc / 2.0, -Grubosc / 2.0));
    }

public:
    static constexpr int Grubosc = 2;
    static constexpr int Odstep = 3;   // from the control's edge outwards
};

class Znacznik final : public QObject {
public:
    explicit Znacznik(QObject* parent) : QObject(parent) {
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { pokaz(now); });
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == cel_) {
            switch (e->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide:
            case QEvent::ParentChange: ustaw(); break;
            default: break;
            }
        }
        return false;
    }

private:
    static bool znaczony(const QWidget* w) {
        // Buttons draw their own focus inside the face; a window holds the
        // focus itself only while busy, when no control has it.
        return w && !qobject_cast<const QPushButton*>(w) && w->parentWidget() && IsFormWindow(w) && !w->isWindow();
    }
    // A cell's editor stands flush with its grid's edges, where a frame round
    // it would be cut off, and the grid is the Tab stop: the grid is framed whole.
    static QWidget* oznaczany(QWidget* w) {
        for (QWidget* p = w ? w->parentWidget() : nullptr; p && !p->isWindow(); p = p->parentWidget())
            if (auto* widok = qobject_cast<QAbstractItemView*>(p)) return widok;
        return w;
    }
    void pokaz(QWidget* now) {
        if (cel_) cel_->removeEventFilter(this);
        now = oznaczany(now);
        cel_ = znaczony(now) ? now : nullptr;
        if (cel_) cel_->installEventFilter(this);
        ustaw();
    }
    void ustaw() {
        if (!cel_ || !cel_->isVisible()) {
            if (ramka_) ramka_->hide();
            return;
        }
        QWidget* rodzic = cel_->parentWidget();
        if (!ramka_) ramka_ = new Ramka(rodzic);
        else if (ramka_->parentWidget() != rodzic) ramka_->setParent(rodzic);
        const int d = Ramka::Odstep;
        ramka_->setGeometry(cel_->geometry().adjusted(-d, -d, d, d));
        ramka_->raise();
        ramka_->show();
    }
    QPointer<QWidget> cel_;
    QPointer<Ramka> ramka_;
};

}  // namespace

bool IsFormWindow(const QWidget* w) { return w && w->window()->property("kwForm").toBool(); }

void InstallFocusMark() {
    static QPointer<Znacznik> znacznik;
    if (znacznik || !qApp) return;
    znacznik = new Znacznik(qApp);   // the application frees it
}

}  // namespace plat

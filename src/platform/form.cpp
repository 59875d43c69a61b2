#include "platform/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include "platform/app.h"
#include "platform/dialogs.h"
#include "platform/text.h"

namespace plat {

namespace {

class FormWidget final : public QWidget {
public:
    explicit FormWidget(TForm* f) : form_(f) {
        setAttribute(Qt::WA_DeleteOnClose, false);
        setFocusPolicy(Qt::StrongFocus);
    }
    TForm* form() const { return form_; }
    void detach() { form_ = nullptr; }

protected:
    void closeEvent(QCloseEvent* e) override {
        e->ignore();   // the window decides itself (modal result or its close handler)
        if (form_) form_->HandleCloseBox();
    }
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        if (form_) form_->HandleResize();
    }
    void mousePressEvent(QMouseEvent* e) override {
        QWidget::mousePressEvent(e);
        if (form_ && form_->OnClick && !form_->Busy()) Application.Guard([&] { form_->OnClick(); });
    }

private:
    TForm* form_;
};

int virtualKey(const QKeyEvent* e) {
    const int k = e->key();
    switch (k) {
        case Qt::Key_Escape: return vk::Escape;
        case Qt::Key_Return:
        case Qt::Key_Enter: return vk::Return;
        case Qt::Key_Tab: return 9;
        case Qt::Key_Backspace: return 8;
        case Qt::Key_Delete: return 46;
        default: break;
    }
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return vk::F1 + (k - Qt::Key_F1);
    if ((k >= Qt::Key_0 && k <= Qt::Key_9) || (k >= Qt::Key_A && k <= Qt::Key_Z) || k == Qt::Key_Space) return k;
    return 0;
}

// Key preview: a window that asks for it sees each key before its controls.
class KeyPreviewFilter final : public QObject {
public:
    explicit KeyPreviewFilter(QObject* parent) : QObject(parent) {}
    bool eventFilter(QObject* obj, QEvent* ev) override {
        if (ev->type() != QEvent::KeyPress) return false;
        auto* w = qobject_cast<QWidget*>(obj);
        if (!w) return false;
        auto* fw = dynamic_cast<FormWidget*>(w->window());
        if (!fw || !fw->form()) return false;
        auto* ke = static_cast<QKeyEvent*>(ev);
        // A key event travels up to the parents when ignored: handle it once.
        // (The focus may have moved meanwhile, e.g. after a message box, so the
        // receiver cannot tell; the event itself can.)
        if (ke == last_ && ke->timestamp() == lastStamp_ && ke->key() == lastKey_) return false;
        last_ = ke;
        lastStamp_ = ke->timestamp();
        lastKey_ = ke->key();
        TForm* f = fw->form();
        const int vkey = virtualKey(ke);
        const QString t = ke->text();
        const char ch = t.isEmpty() ? '\0' : fromQ(t.left(1)).front();
        if (f->HandleKey(vkey, ch)) return true;
        // While busy only the window's own key handling runs.
        return f->Busy();
    }

private:
    const QKeyEvent* last_ = nullptr;
    quint64 lastStamp_ = 0;
    int lastKey_ = 0;
};

void installKeyPreview() {
    static QPointer<KeyPreviewFilter> filter;
    if (filter || !qApp) return;
    filter = new KeyPreviewFilter(qApp);  // the application frees it
    qApp->installEventFilter(filter);
}

QFont qFont(const TFont& f) {
    QFont q(toQ(f.Name));
    q.setPixelSize(f.Height > 0 ? f.Height : 11);
    q.setBold(f.Bold);
    q.setUnderline(f.Underline);
    return q;
}

}  // namespace

// --- TForm ---------------------------------------------------------------------

TForm::TForm(std::string name) : name_(std::move(name)) {
    installKeyPreview();
    widget_ = new FormWidget(this);
    widget_->setAutoFillBackground(true);
    SetDefaultFont(TFont{});
}

TForm::~TForm() {
    static_cast<FormWidget*>(widget_)->detach();
    widget_->hide();
    delete widget_;
}

void TForm::Created() {
    if (OnCreate) Application.Guard([&] { OnCreate(); });
}

void TForm::SetCaption(std::string_view c) {
    caption_ = std::string(c);
    widget_->setWindowTitle(toQ(c));
}

void TForm::SetClientSize(int w, int h) { widget_->resize(w, h); }
int TForm::Left() const { return widget_->x(); }
int TForm::Top() const { return widget_->y(); }
int TForm::Width() const { return widget_->width(); }
int TForm::Height() const { return widget_->height(); }
void TForm::SetBounds(int l, int t, int w, int h) {
    widget_->move(l, t);
    widget_->resize(w, h);
}
void TForm::SetLeft(int v) { widget_->move(v, widget_->y()); }
void TForm::SetTop(int v) { widget_->move(widget_->x(), v); }
void TForm::SetWidth(int v) { widget_->resize(v, widget_->height()); }
void TForm::SetHeight(int v) { widget_->resize(widget_->width(), v); }

void TForm::SetFixedBorder(bool minimiseBox) {
    Qt::WindowFlags f = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                        Qt::MSWindowsFixedSizeDialogHint;
    if (minimiseBox) f |= Qt::WindowMinimizeButtonHint;
    widget_->setWindowFlags(f);
    widget_->setFixedSize(widget_->size());
}

void TForm::CentreOnDesktop() {
    const QRect area = WorkArea();
    widget_->move(area.x() + (area.width() - widget_->width()) / 2, area.y() + (area.height() - widget_->height()) / 2);
}

void TForm::SetDefaultFont(const TFont& f) { widget_->setFont(qFont(f)); }

void TForm::SetShowHint(bool) {}

bool TForm::Visible() const { return widget_->isVisible(); }

void TForm::Show() {
    widget_->show();
    if (OnShow) Application.Guard([&] { OnShow(); });
}

void TForm::Hide() { widget_->hide(); }

int TForm::ShowModal() {
    modal_ = true;
    modalResult_ = mrNone;
    widget_->setWindowModality(Qt::ApplicationModal);
    // A close asked for by the show handler is honoured: the result is cleared before it runs.
    Show();
    widget_->activateWindow();
    Dialogs().ModalShown(*this);
    for (;;) {
        while (modalResult_ == mrNone) {
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
            if (Application.Terminated()) modalResult_ = mrCancel;
        }
        TCloseAction action = TCloseAction::caHide;
        if (OnClose) Application.Guard([&] { OnClose(action); });
        if (action == TCloseAction::caNone && !Application.Terminated()) {
            modalResult_ = mrNone;
            continue;
        }
        break;
    }
    widget_->hide();
    widget_->setWindowModality(Qt::NonModal);
    modal_ = false;
    return modalResult_;
}

void TForm::Close() {
    if (modal_) {
        modalResult_ = mrCancel;
        return;
    }
    bool closed = false;
    runClose(closed);
}

void TForm::runClose(bool& closed) {
    TCloseAction action = TCloseAction::caHide;
    if (OnClose) Application.Guard([&] { OnClose(action); });
    if (action == TCloseAction::caNone) return;
    closed = true;
    widget_->hide();
    if (Application.MainForm() == this) Application.Terminate();
}

void TForm::HandleCloseBox() { Close(); }
void TForm::ClickCloseBox() { HandleCloseBox(); }

void TForm::HandleResize() {
    if (OnResize) Application.Guard([&] { OnResize(); });
}

void TForm::Repaint() { widget_->repaint(); }

void TForm::BeginBusy() {
    if (busy_++ == 0) {
        for (TControl* c : controls_) c->PushEnabled();
        widget_->setFocus();
    }
}

void TForm::EndBusy() {
    if (busy_ > 0 && --busy_ == 0)
        for (TControl* c : controls_) c->PushEnabled();
}

bool TForm::HandleKey(int vkey, char ch) {
    if (!keyPreview_) return false;
    int key = vkey;
    if (OnKeyDown && key) Application.Guard([&] { OnKeyDown(key); });
    if (vkey && !key) return true;
    char c = ch;
    if (OnKeyPress && c) Application.Guard([&] { OnKeyPress(c); });
    return ch && !c;
}

void TForm::PressKey(int vkey, char ch) {
    if (HandleKey(vkey, ch)) return;
}

// --- TControl -------------------------------------------------------------------

TControl::TControl(TWinContainer* parent, QWidget* w, std::string name)
    : w_(w), form_(parent->OwnerForm()), name_(std::move(name)) {
    w_->setParent(parent->ClientWidget());
    form_->Register(this);
}

TControl::~TControl() = default;   // the widget belongs to its parent widget

void TControl::SetVisible(bool v) {
    visible_ = v;
    w_->setVisible(v);
    visibilityChanged();
}

void TControl::SetEnabled(bool e) {
    enabled_ = e;
    PushEnabled();
}

void TControl::PushEnabled() { w_->setEnabled(enabled_ && !form_->Busy()); }

void TControl::SetBounds(int l, int t, int w, int h) {
    left_ = l;
    top_ = t;
    width_ = w;
    height_ = h;
    w_->setGeometry(l, t, w, h);
    boundsChanged();
}

void TControl::SetHint(std::string_view h) {
    hint_ = std::string(h);
    w_->setToolTip(toQ(h));
}

void TControl::SetFont(const TFont& f) {
    font_ = f;
    w_->setFont(qFont(f));
    boundsChanged();
}

void TControl::SetFocus() { w_->setFocus(); }

bool TControl::Focused() const { return w_->hasFocus(); }

void TControl::Repaint() { w_->repaint(); }

}  // namespace plat

#include "platform/form.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>
#include <QWindow>

#include "platform/app.h"
#include "platform/dialogs.h"
#include "platform/focus_mark.h"
#include "core/text.h"

namespace plat {

namespace {

class FormWidget final : public QWidget {
public:
    explicit FormWidget(TForm* f) : form_(f) {
        setAttribute(Qt::WA_DeleteOnClose, false);
        // No Tab stop of its own: Tab goes among the controls. (While busy it
        // holds the focus, given by code, so that keys still reach the window.)
        setFocusPolicy(Qt::NoFocus);
        setProperty("kwForm", true);
    }
    TForm* form() const { return form_; }
    void detach() { form_ = nullptr; }
    void focusNext() { focusNextPrevChild(true); }

protected:
    void closeEvent(QCloseEvent* e) override {
        e->ignore();   // the window decides itself (modal result or its close handler)
        if (form_) form_->HandleCloseBox();
    }
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        if (form_) form_->LayOutClient();
    }
    // The window manager's frame is known only once the window is shown.
    void showEvent(QShowEvent* e) override {
        QWidget::showEvent(e);
        if (form_) form_->HandleFrameChange();
    }
    void moveEvent(QMoveEvent* e) override {
        QWidget::moveEvent(e);
        if (form_) form_->HandleFrameChange();
    }
    // Tab from a control kept below the scroll area into it scrolls to the
    // control reached, as Tab within it does.
    bool focusNextPrevChild(bool next) override {
        if (!QWidget::focusNextPrevChild(next)) return false;
        auto* scroll = findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
        if (scroll && scroll->isAncestorOf(focusWidget())) scroll->ensureWidgetVisible(focusWidget());
        return true;
    }

private:
    TForm* form_;
};

// The window's inside, where the controls stand; its size is what the window
// reads back as its client size.
class ClientArea final : public QWidget {
public:
    ClientArea(QWidget* parent, TForm* f) : QWidget(parent), form_(f) {}
    void detach() { form_ = nullptr; }

protected:
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        if (form_) form_->HandleResize();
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
        case Qt::Key_PageUp: return vk::Prior;
        case Qt::Key_PageDown: return vk::Next;
        case Qt::Key_End: return vk::End;
        case Qt::Key_Home: return vk::Home;
        case Qt::Key_Left: return vk::Left;
        case Qt::Key_Up: return vk::Up;
        case Qt::Key_Right: return vk::Right;
        case Qt::Key_Down: return vk::Down;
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
        const int vkey = virtualKey(ke);
        const QString t = ke->text();
        const char ch = t.isEmpty() ? '\0' : fromQ(t.left(1)).front();
        const QPointer<QWidget> receiver(w);
        const QPointer<FormWidget> window(fw);
        // A focused button takes Enter itself, before the window's own keys
        // (which may give Enter a meaning of their own), as on every desktop.
        if (vkey == vk::Return)
            if (auto* b = qobject_cast<QPushButton*>(w); b && b->isEnabled()) {
                b->click();
                return true;
            }
        if (fw->form()->HandleKey(vkey, ch)) return true;
        // The window's handlers may have ended what the key was for: a message
        // box they showed closes a cell's editor (and may free it) as it takes
        // the focus. A control that is gone or hidden gets no key.
        if (!receiver || !receiver->isVisible() || !window || !window->form()) return true;
        TForm* f = window->form();
        // While busy only the window's own key handling runs, and the controls it keeps usable.
        return f->Busy() && !f->KeptUsable(w);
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

QMargins& seenFrame() {
    static QMargins m;
    return m;
}
bool& frameFixed() {
    static bool f = false;
    return f;
}

QMargins frameOf(const QWidget* w) {
    if (frameFixed()) return seenFrame();
    if (w->isVisible() && w->windowHandle()) {
        const QMargins m = w->windowHandle()->frameMargins();
        if (!m.isNull()) seenFrame() = m;
    }
    return seenFrame();
}

// The modal windows now running, innermost last.
std::vector<TForm*>& modalForms() {
    static std::vector<TForm*> v;
    return v;
}

// Whether the focus widget `f` is the control's widget or inside it.
bool HoldsFocusWidget(const TControl& c, const QWidget* f) {
    return f && (f == c.Widget() || c.Widget()->isAncestorOf(f));
}

QFont qFont(const TFont& f) {
    QFont q(toQ(f.Name));
    q.setPixelSize(f.Height > 0 ? f.Height : 11);
    q.setBold(f.Bold);
    q.setUnderline(f.Underline);
    return q;
}

}  // namespace

QMargins FrameMargins() { return seenFrame(); }

void SetFrameMargins(const QMargins& m) {
    seenFrame() = m;
    frameFixed() = !m.isNull();
}

// --- TForm ---------------------------------------------------------------------

TForm::TForm(std::string name) : name_(std::move(name)) {
    installKeyPreview();
    InstallFocusMark();
    widget_ = new FormWidget(this);
    widget_->setAutoFillBackground(true);
    client_ = new ClientArea(widget_, this);
    client_->resize(widget_->size());
    SetDefaultFont(TFont{});
}

TForm::~TForm() {
    // Windows shown over this one outlive it.
    for (QObject* o : widget_->children())
        if (auto* fw = dynamic_cast<FormWidget*>(o)) fw->setParent(nullptr, fw->windowFlags());
    static_cast<FormWidget*>(widget_)->detach();
    static_cast<ClientArea*>(client_)->detach();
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

void TForm::SetClientSize(int w, int h) {
    if (placement_ == Placement::Outer) placement_ = Placement::Client;
    client_->resize(w, h);
    fitWorkArea();
    if (scroll_) placeWindow();
}
int TForm::ClientWidth() const { return client_->width(); }
int TForm::ClientHeight() const { return client_->height(); }
int TForm::Left() const { return widget_->x(); }
int TForm::Top() const { return widget_->y(); }
int TForm::Width() const {
    const QMargins m = frameOf(widget_);
    return client_->width() + m.left() + m.right();
}
int TForm::Height() const {
    const QMargins m = frameOf(widget_);
    return client_->height() + m.top() + m.bottom();
}
void TForm::SetBounds(int l, int t, int w, int h) {
    placement_ = Placement::Outer;
    outer_ = QRect(l, t, w, h);
    applyPlacement();
}

void TForm::applyPlacement() {
    const QMargins m = frameOf(widget_);
    if (placement_ == Placement::Outer)
        client_->resize(std::max(0, outer_.width() - m.left() - m.right()),
                        std::max(0, outer_.height() - m.top() - m.bottom()));
    fitWorkArea();
    placeWindow();
}

void TForm::placeWindow() {
    const QMargins m = frameOf(widget_);
    frameUsed_ = m;
    const QRect area = WorkArea();
    const int w = widget_->width() + m.left() + m.right();
    const int h = widget_->height() + m.top() + m.bottom();
    QPoint at;
    if (placement_ == Placement::Outer)
        at = outer_.topLeft();
    else if (placement_ == Placement::Centred || scroll_)
        at = QPoint(area.x() + (area.width() - w) / 2, area.y() + (area.height() - h) / 2);
    else
        return;   // where the window manager puts it
    // A window cut to the work area stands wholly inside it.
    if (scroll_)
        at = QPoint(std::clamp(at.x(), area.left(), std::max(area.left(), area.left() + area.width() - w)),
                    std::clamp(at.y(), area.top(), std::max(area.top(), area.top() + area.height() - h)));
    widget_->move(at);
}

bool TForm::fits() const {
    const QMargins m = frameOf(widget_);
    const QRect area = WorkArea();
    return client_->width() + m.left() + m.right() <= area.width() &&
           client_->height() + m.top() + m.bottom() <= area.height();
}

void TForm::fitWorkArea() {
    const QSize content = client_->size();
    if (fits()) {
        if (scroll_) {
            keepAtBottom(QRect());
            client_->setParent(widget_);
            client_->show();
            delete scroll_;   // with what it showed
            scroll_ = nullptr;
            scrolled_ = nullptr;
        }
        setWindowSize(content);
        return;
    }
    if (!scroll_) {
        scroll_ = new QScrollArea(widget_);
        scroll_->setFrameShape(QFrame::NoFrame);
        scroll_->setFocusPolicy(Qt::NoFocus);   // Tab goes on among the controls, and scrolls to the one it reaches
        scroll_->setWidgetResizable(false);
        scrolled_ = new QWidget;
        client_->setParent(scrolled_);
        client_->move(0, 0);
        client_->show();
        scroll_->setWidget(scrolled_);
        scroll_->show();
    }
    const QMargins m = frameOf(widget_);
    const QRect area = WorkArea();
    const QSize room(std::max(0, area.width() - m.left() - m.right()), std::max(0, area.height() - m.top() - m.bottom()));
    // A scroll bar takes room of its own, which may call for the other one.
    const int bar = scroll_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll_);
    bool across = content.width() > room.width(), down = content.height() > room.height();
    if (down && content.width() + bar > room.width()) across = true;
    if (across && content.height() + bar > room.height()) down = true;
    // The kept band leaves the scroll area's room and what it shows alike, so
    // the sizes above hold with it.
    const QRect band = bottomBand();
    keepAtBottom(down && band.height() < room.height() ? band : QRect());
    // The scroll area shows the client above the band, or down to whatever
    // else the window placed in it.
    int shown = content.height();
    if (!band_.isEmpty()) {
        shown = band_.top();
        for (const TControl* c : controls_)
            if (c->w_->parentWidget() == client_) shown = std::max(shown, c->Placed().bottom() + 1);
    }
    scrolled_->resize(content.width(), std::min(shown, content.height()));
    setWindowSize(QSize(std::min(room.width(), content.width() + (down ? bar : 0)),
                        std::min(room.height(), content.height() + (across ? bar : 0))));
}

void TForm::KeepInViewAtBottom(TControl& c) {
    keptAtBottom_.push_back(&c);
    if (scroll_) fitWorkArea();
}

// The kept controls' rows with the margin the window leaves below them, the
// same above them, across the client.
QRect TForm::bottomBand() const {
    if (keptAtBottom_.empty()) return {};
    int top = client_->height(), bottom = 0;
    for (const TControl* c : keptAtBottom_) {
        const QRect r = c->Placed();
        top = std::min(top, r.top());
        bottom = std::max(bottom, r.bottom() + 1);
    }
    const int margin = std::max(0, client_->height() - bottom);
    return QRect(0, top - margin, client_->width(), bottom - top + 2 * margin);
}

// The kept controls into a strip of the band's height below the scroll
// area, or (an empty band) back onto the client. Moved within the window, a
// control keeps its place in the Tab order.
void TForm::keepAtBottom(const QRect& band) {
    band_ = band;
    const bool strip = !band.isEmpty();
    if (strip && !strip_) {
        strip_ = new QWidget(widget_);
        strip_->show();
    }
    for (TControl* c : keptAtBottom_) {
        QWidget* parent = strip ? strip_ : client_;
        if (c->w_->parentWidget() != parent) {
            c->w_->setParent(parent);
            c->w_->setVisible(c->visible_);
        }
        c->Place();
    }
    if (!strip && strip_) {
        delete strip_;
        strip_ = nullptr;
    }
}

QRect TForm::WhereShown(const TControl& c) const {
    const QRect r = c.Placed();
    return strip_ && c.w_->parentWidget() == strip_ ? r.translated(0, -band_.top()) : r;
}

void TForm::setWindowSize(const QSize& s) {
    if (fixedBorder_)
        widget_->setFixedSize(s);
    else
        widget_->resize(s);
    LayOutClient();
}

void TForm::LayOutClient() {
    const QRect all = widget_->rect();
    if (!scroll_) {
        client_->setGeometry(all);
        return;
    }
    scroll_->setGeometry(all.adjusted(0, 0, 0, -band_.height()));
    if (strip_) strip_->setGeometry(0, all.height() - band_.height(), all.width(), band_.height());
}

void TForm::HandleFrameChange() {
    if (!widget_->isVisible()) return;
    // Until the window manager has framed this window, a move would put its
    // inside, not its frame, where asked: wait for the frame.
    if (!frameFixed() && widget_->windowHandle() && widget_->windowHandle()->frameMargins().isNull()) return;
    const QMargins m = frameOf(widget_);
    if (m == frameUsed_) return;
    if (placement_ == Placement::Client && !scroll_ && fits()) {
        frameUsed_ = m;
        return;
    }
    applyPlacement();
}

void TForm::SetFixedBorder(bool minimiseBox) {
    // Without the customise hint the window manager gets every box, maximise too.
    Qt::WindowFlags f = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
    if (minimiseBox) f |= Qt::WindowMinimizeButtonHint;
    widget_->setWindowFlags(f);
    fixedBorder_ = true;
    widget_->setFixedSize(widget_->size());
}

void TForm::CentreOnDesktop() {
    placement_ = Placement::Centred;
    applyPlacement();
}

void TForm::SetDefaultFont(const TFont& f) { widget_->setFont(qFont(f)); }

void TForm::SetShowHint(bool) {}

bool TForm::Visible() const { return widget_->isVisible(); }

void TForm::Show() {
    PlaceControls();
    // The work area or the frame may have changed since the window was placed.
    if (scroll_ || !fits()) applyPlacement();
    // Shown while another window is modal, a window stays usable, as the class
    // library allowed: it becomes a window of the modal one.
    if (!modalForms().empty() && modalForms().back() != this) {
        QWidget* over = modalForms().back()->widget_;
        if (widget_->parentWidget() != over) {
            const QPoint at = widget_->pos();
            widget_->setParent(over, widget_->windowFlags());
            widget_->move(at);
        }
    }
    widget_->show();
    if (OnShow) Application.Guard([&] { OnShow(); });
}

void TForm::Hide() { widget_->hide(); }

bool TForm::ScrollByKey(int vkey) {
    if (!scroll_) return false;
    QScrollBar* pion = scroll_->verticalScrollBar();
    QScrollBar* poziom = scroll_->horizontalScrollBar();
    switch (vkey) {
        case vk::Up: pion->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
        case vk::Down: pion->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
        case vk::Prior: pion->triggerAction(QAbstractSlider::SliderPageStepSub); break;
        case vk::Next: pion->triggerAction(QAbstractSlider::SliderPageStepAdd); break;
        case vk::Home: pion->triggerAction(QAbstractSlider::SliderToMinimum); break;
        case vk::End: pion->triggerAction(QAbstractSlider::SliderToMaximum); break;
        case vk::Left: poziom->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
        case vk::Right: poziom->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
        default: return false;
    }
    return true;
}

int TForm::ShowModal() {
    modal_ = true;
    modalResult_ = mrNone;
    modalForms().push_back(this);
    ScopeGuard notModal([this] { std::erase(modalForms(), this); });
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

void TForm::Repaint(std::initializer_list<const TControl*> kontrolki) {
    QRegion obszar;
    for (const TControl* c : kontrolki) {
        const QWidget* w = c->Widget();
        obszar += QRect(w->mapTo(widget_, QPoint(0, 0)), w->size());
    }
    widget_->repaint(obszar);
}

// A control's stops in the Tab chain: itself, or, for a container that takes
// no focus (a radio group), the controls in it, in their order.
static std::vector<QWidget*> tabStops(QWidget* w) {
    if (w->focusPolicy() != Qt::NoFocus) return {w};
    std::vector<QWidget*> v;
    for (QWidget* n = w->nextInFocusChain(); n && n != w; n = n->nextInFocusChain())
        if (w->isAncestorOf(n) && n->focusPolicy() != Qt::NoFocus) v.push_back(n);
    return v;
}

void TForm::SetTabOrder(const std::vector<TControl*>& order) {
    std::vector<QWidget*> stops;
    for (TControl* c : order)
        for (QWidget* w : tabStops(c->Widget())) stops.push_back(w);
    for (std::size_t i = 1; i < stops.size(); ++i) QWidget::setTabOrder(stops[i - 1], stops[i]);
}

void TForm::PlaceControls() {
    for (TControl* c : controls_) c->Place();
}

void TForm::BeginBusy(const std::vector<TControl*>& usable) {
    for (TControl* c : usable) ++c->keptUsable_;
    if (busy_++ == 0) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        focusBefore_ = widget_->focusWidget();
        for (TControl* c : controls_) c->PushEnabled();
        widget_->setFocus();
    } else {
        for (TControl* c : usable) c->PushEnabled();
    }
}

void TForm::EndBusy(const std::vector<TControl*>& usable) {
    if (busy_ == 0) return;
    for (TControl* c : usable) --c->keptUsable_;
    if (--busy_ == 0) {
        QApplication::restoreOverrideCursor();
        for (TControl* c : controls_) c->PushEnabled();
        // The focus back where the work found it, unless something took it meanwhile.
        // (A window that had none yet, or whose control went, hands it on as Tab would.)
        QWidget* now = widget_->focusWidget();
        if (!now || now == widget_) {
            if (focusBefore_ && focusBefore_->isVisibleTo(widget_) && focusBefore_->isEnabled()) {
                focusBefore_->setFocus();
            } else {
                static_cast<FormWidget*>(widget_)->focusNext();
                // The control that had it was disabled meanwhile: it takes it
                // back from here when it is enabled again.
                if (handedFrom_ && focusBefore_ && HoldsFocusWidget(*handedFrom_, focusBefore_))
                    handedTo_ = widget_->focusWidget();
            }
        }
        focusBefore_ = nullptr;
    } else
        for (TControl* c : usable) c->PushEnabled();
}

// The idle look runs in a destructor, so its error must not leave it (that
// ends the program). On an ordinary exit the error gets the exception box, as
// a handler's would. While an error is already leaving the handler, that
// error's box is the one to show: a box now would run a message loop in the
// middle of the unwinding and report a consequence before its cause.
TBusyScope::~TBusyScope() {
    f_.EndBusy(usable_);
    if (!idleLook_) return;
    try {
        idleLook_();
    } catch (...) {
        if (std::uncaught_exceptions() == unwinding_) Application.HandleException(std::current_exception());
    }
}

bool TForm::HoldsFocus(const TControl& c) const {
    return HoldsFocusWidget(c, busy_ ? focusBefore_.data() : widget_->focusWidget());
}

void TForm::FocusHandedOn(TControl& c) {
    handedFrom_ = &c;
    // While busy the window holds the focus itself; EndBusy tells where it goes.
    handedTo_ = busy_ ? nullptr : widget_->focusWidget();
}

void TForm::FocusBack(TControl& c) {
    if (handedFrom_ != &c) return;
    handedFrom_ = nullptr;
    QWidget* now = busy_ ? focusBefore_.data() : widget_->focusWidget();
    if (now && now != widget_ && now != handedTo_) return;   // the user put it elsewhere
    if (busy_) focusBefore_ = c.Widget();                     // EndBusy gives it back
    else if (c.Widget()->isEnabled() && c.Widget()->isVisibleTo(widget_)) c.SetFocus();
}

void TForm::Forget(const TControl& c) {
    if (handedFrom_ == &c) handedFrom_ = nullptr;
}

bool TForm::KeptUsable(const QWidget* w) const {
    for (const TControl* c : controls_)
        if (c->KeptUsable() && (c->Widget() == w || c->Widget()->isAncestorOf(w))) return true;
    return false;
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
    : w_(w), parent_(parent), form_(parent->OwnerForm()), name_(std::move(name)) {
    w_->setParent(parent->ClientWidget());
    form_->Register(this);
}

TControl::~TControl() { form_->Forget(*this); }   // the widget belongs to its parent widget

void TControl::SetVisible(bool v) {
    visible_ = v;
    w_->setVisible(v);
    visibilityChanged();
}

void TControl::SetEnabled(bool e) {
    const bool handsOn = !e && enabled_ && form_->HoldsFocus(*this);
    enabled_ = e;
    PushEnabled();
    if (handsOn) form_->FocusHandedOn(*this);
    else if (e) form_->FocusBack(*this);
}

void TControl::PushEnabled() { w_->setEnabled(enabled_ && !(TakesInput() && form_->Busy() && !KeptUsable())); }

void TControl::SetBounds(int l, int t, int w, int h) {
    left_ = l;
    top_ = t;
    width_ = w;
    height_ = h;
    Place();
    boundsChanged();
    // What lies in or over a group stands where the group's size lets it.
    if (HasTitleFrame()) form_->PlaceControls();
}

QRect TControl::Placed() const {
    const QRect r = designerRect();
    // Laid over a group of the same container: placed as if inside it (the
    // innermost such group).
    const TControl* g = nullptr;
    for (const TControl* c : form_->Controls()) {
        if (c == this || c->parent_ != parent_ || !c->HasTitleFrame()) continue;
        const QRect cr = c->designerRect();
        if (cr == r || !cr.contains(r)) continue;
        if (!g || g->designerRect().contains(cr)) g = c;
    }
    if (g) return g->MapInside(r.translated(-g->left_, -g->top_)).translated(g->Placed().topLeft());
    return parent_->MapChild(r);
}

void TControl::Place() {
    w_->setGeometry(form_->WhereShown(*this));
    placed();
}

void TControl::SetHint(std::string_view h) {
    hint_ = std::string(h);
    w_->setToolTip(toQ(h));
}

void TControl::SetFont(const TFont& f) {
    font_ = f;
    w_->setFont(qFont(f));
    boundsChanged();
    if (HasTitleFrame()) form_->PlaceControls();
}

void TControl::SetFocus() { w_->setFocus(); }

bool TControl::Focused() const { return w_->hasFocus(); }

void TControl::Repaint() { w_->repaint(); }

}  // namespace plat

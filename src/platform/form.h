// Windows and the base of their controls. A window is a class whose members are
// the designer's components and whose methods are the event handlers; it is
// built in code from its component table and runs its own modal loop, so that
// a close asked for while a handler runs takes effect when that handler returns.
#pragma once

#include <exception>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QSize>

class QScrollArea;
class QWidget;

namespace plat {

class TControl;

enum ModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };
enum class TCloseAction { caNone, caHide, caFree, caMinimize };
namespace vk {
inline constexpr int Escape = 27, Return = 13, F1 = 0x70;
inline constexpr int Prior = 33, Next = 34, End = 35, Home = 36, Left = 37, Up = 38, Right = 39, Down = 40;
}

struct TFont {
    std::string Name = "Tahoma";
    int Height = 11;   // character height in pixels
    bool Bold = false;
    bool Underline = false;
};

// Something controls can be placed on: a window, a panel, a group box.
class TWinContainer {
public:
    virtual ~TWinContainer() = default;
    virtual QWidget* ClientWidget() const = 0;
    virtual class TForm* OwnerForm() = 0;
    // Where a child the designer placed at r stands in the client widget.
    virtual QRect MapChild(const QRect& r) const { return r; }
};

// The window manager's frame around a window's client area: as seen on a
// shown window, else as last seen on any window (none before the first one).
QMargins FrameMargins();
void SetFrameMargins(const QMargins& m);   // tests: a fixed frame

class TForm : public TWinContainer {
public:
    explicit TForm(std::string name);
    virtual ~TForm();
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    const std::string& Name() const { return name_; }
    QWidget* Widget() const { return widget_; }   // the window
    QWidget* ClientWidget() const override { return client_; }
    TForm* OwnerForm() override { return this; }

    // Events, bound by the derived window to its handlers; entered guarded.
    std::function<void()> OnCreate, OnShow, OnResize;
    std::function<void(TCloseAction&)> OnClose;
    std::function<void(int& key)> OnKeyDown;    // virtual-key code; 0 swallows the key
    std::function<void(char& key)> OnKeyPress;  // CP1250 character; 0 swallows it

    // The derived constructor calls this last: runs OnCreate (guarded).
    void Created();

    std::string Caption() const { return caption_; }
    void SetCaption(std::string_view c);
    void SetClientSize(int w, int h);
    int ClientWidth() const;
    int ClientHeight() const;
    // Left, Top, Width and Height are the outer frame's, as set. A window
    // whose frame would not fit the work area keeps that size for its
    // controls, but is shown inside the work area, title bar and all, with
    // scroll bars for what does not fit.
    bool Scrolled() const { return scroll_ != nullptr; }
    // A scrolled window moved by a key: the arrows a step, PgUp/PgDn a page,
    // Home/End to either end. False (nothing moved) for any other key or a
    // window that fits.
    bool ScrollByKey(int vkey);
    // A control standing on the window that stays in view while the window
    // scrolls up and down (its own buttons): when the window is cut to the
    // work area's height, the band of the client these controls stand in
    // (their rows, with the margin below them also above them) is shown in a
    // strip below the scroll area instead of inside it, at the same x. A
    // window that fits is not touched.
    void KeepInViewAtBottom(TControl& c);
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetBounds(int left, int top, int width, int height);
    void SetFixedBorder(bool minimiseBox);     // single fixed border, system menu, no maximise box
    void CentreOnDesktop();                    // the whole frame
    void SetKeyPreview(bool on) { keyPreview_ = on; }
    bool KeyPreview() const { return keyPreview_; }
    void SetDefaultFont(const TFont& f);
    void SetShowHint(bool on);

    void Show();                                // runs OnShow
    void Hide();
    int ShowModal();
    // Modal: only asks for the close (modal result cancel). Otherwise OnClose,
    // then hide; the main window ends the program.
    void Close();
    bool Visible() const;
    bool Modal() const { return modal_; }
    void SetModalResult(int r) { modalResult_ = r; }
    int ModalResult() const { return modalResult_; }
    void Repaint();
    // The window where these controls stand (shown or hidden), drawn at once:
    // what a phase change of a progress display changes, without drawing the
    // rest of the window again.
    void Repaint(std::initializer_list<const TControl*> kontrolki);

    // While busy the input controls are shown disabled and take no input;
    // labels, progress bars and memos keep their look, and keys still reach
    // the window's key handlers (Esc). Nested scopes are counted. Controls
    // named in `usable` stay usable for as long as this busy level lasts.
    // Windows use TBusyScope rather than calling these.
    bool Busy() const { return busy_ > 0; }
    void BeginBusy(const std::vector<TControl*>& usable = {});
    void EndBusy(const std::vector<TControl*>& usable = {});
    // Whether a key for widget `w` still reaches it while busy.
    bool KeptUsable(const QWidget* w) const;

    // A control that code disables while it holds the focus hands the focus
    // on (to the next control, as Qt does); enabled again, it takes it back,
    // unless the user put the focus elsewhere meanwhile. So a button disabled
    // for the length of some work has the focus again when the work ends,
    // wherever that happens. Called by TControl::SetEnabled.
    bool HoldsFocus(const TControl& c) const;
    void FocusHandedOn(TControl& c);
    void FocusBack(TControl& c);
    void Forget(const TControl& c);

    // Exactly what a real key press does (tests).
    void PressKey(int vk, char ch);
    void ClickCloseBox();

    // Tab goes from each control to the next in this order (the designer's
    // tab order, where it is not the order the controls were made in).
    void SetTabOrder(const std::vector<TControl*>& order);

    // Controls register here (busy look, lookup by name in tests).
    void Register(TControl* c) { controls_.push_back(c); }
    const std::vector<TControl*>& Controls() const { return controls_; }
    // Every control to where it stands now (a group's title or size changed).
    void PlaceControls();

    // Called by the layer.
    bool HandleKey(int vk, char ch);            // true when the key was swallowed
    void HandleCloseBox();
    void HandleResize();
    void HandleFrameChange();
    void LayOutClient();                        // the client (or its scroll area) over the whole window
    // Where a control's widget stands in its parent widget: where Placed()
    // says, or in the strip below the scroll area.
    QRect WhereShown(const TControl& c) const;

private:
    enum class Placement { Client, Outer, Centred };
    void applyPlacement();
    void placeWindow();   // where the placement puts the window as it now stands
    void fitWorkArea();
    bool fits() const;
    void setWindowSize(const QSize& s);
    QRect bottomBand() const;
    void keepAtBottom(const QRect& band);
    void runClose(bool& closed);
    std::string name_;
    std::string caption_;
    QWidget* widget_ = nullptr;
    QWidget* client_ = nullptr;                 // holds the controls, at the size the window gives it
    QScrollArea* scroll_ = nullptr;             // around the client while the window does not fit
    QWidget* scrolled_ = nullptr;               // in it: the client but for the band kept below
    QWidget* strip_ = nullptr;                  // below it: the kept controls, while any are there
    std::vector<TControl*> keptAtBottom_;
    QRect band_;                                // the client's band shown in the strip
    bool fixedBorder_ = false;
    std::vector<TControl*> controls_;
    bool keyPreview_ = false;
    bool modal_ = false;
    int modalResult_ = 0;
    int busy_ = 0;
    QPointer<QWidget> focusBefore_;             // where the focus was when the work began
    TControl* handedFrom_ = nullptr;            // disabled while it held the focus
    QPointer<QWidget> handedTo_;                // where the focus went then
    // The last placement asked for, redone when the frame turns out other
    // than it was taken to be.
    Placement placement_ = Placement::Client;
    QRect outer_;
    QMargins frameUsed_;
};

// The busy look for the length of a scope: every input control disabled but
// those the window keeps usable, and on every way out, an error included,
// the window's idle look put back (before an error's box shows).
class TBusyScope {
public:
    explicit TBusyScope(TForm& f, std::function<void()> idleLook = {}, std::initializer_list<TControl*> usable = {})
        : f_(f), idleLook_(std::move(idleLook)), usable_(usable) {
        f_.BeginBusy(usable_);
    }
    ~TBusyScope();
    TBusyScope(const TBusyScope&) = delete;
    TBusyScope& operator=(const TBusyScope&) = delete;
private:
    TForm& f_;
    std::function<void()> idleLook_;
    std::vector<TControl*> usable_;
    int unwinding_ = std::uncaught_exceptions();   // errors already on their way out
};

// Base of the visible controls. Visible and Enabled are the control's own
// flags (read back as they were set), pushed to the widget.
class TControl {
    friend class TForm;
public:
    TControl(TWinContainer* parent, QWidget* w, std::string name);
    virtual ~TControl();
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    QWidget* Widget() const { return w_; }
    const std::string& Name() const { return name_; }
    TForm* Form() const { return form_; }

    bool Visible() const { return visible_; }
    void SetVisible(bool v);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool e);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetBounds(int l, int t, int w, int h);
    void SetTop(int v) { SetBounds(left_, v, width_, height_); }
    void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
    void SetHeight(int v) { SetBounds(left_, top_, width_, v); }

    void SetHint(std::string_view h);
    const std::string& Hint() const { return hint_; }
    void SetFont(const TFont& f);
    const TFont& Font() const { return font_; }
    void SetFocus();
    bool Focused() const;
    void Repaint();

    // Called when the form's busy state changes.
    virtual void PushEnabled();
    bool KeptUsable() const { return keptUsable_ > 0; }

    // Group boxes and radio groups: they have a title above a frame. MapInside
    // takes a rectangle the designer placed inside the control (in its own
    // coordinates) to where it stands below the title, inside the frame.
    virtual bool HasTitleFrame() const { return false; }
    virtual QRect MapInside(const QRect& r) const { return r; }
    // Where the control stands in its parent widget: its designer rectangle,
    // mapped into the group box it lies in or over.
    QRect Placed() const;
    void Place();
    // Whether the busy state disables it: false for what only shows something
    // (labels, progress bars, memos, pictures) and for containers, whose
    // input controls are disabled one by one.
    virtual bool TakesInput() const { return true; }

protected:
    virtual void boundsChanged() {}
    virtual void visibilityChanged() {}
    virtual void placed() {}
    QRect designerRect() const { return QRect(left_, top_, width_, height_); }
    QWidget* w_;
    TWinContainer* parent_;
    TForm* form_;
    std::string name_;
    std::string hint_;
    TFont font_;
    bool visible_ = true;
    bool enabled_ = true;
    int keptUsable_ = 0;   // busy levels that leave it usable
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
};

}  // namespace plat

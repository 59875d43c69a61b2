// The visible controls the windows use. Each keeps its state (CP1250 texts,
// items, index) itself and pushes it to its Qt widget; changes made by code
// fire no user events unless the class library did so (edit change, check-box
// click), and every user event enters its handler through the guard.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/datetime.h"
#include "platform/form.h"
#include "core/lines.h"
#include "core/view.h"

class QIcon;
class QPixmap;
class QRadioButton;
class QButtonGroup;

namespace plat {

enum class TAlignment { Left, Right, Center };
// Where a button's picture stands against its caption.
enum class TButtonLayout { GlyphLeft, GlyphRight, GlyphTop, GlyphBottom };

class TLabel : public TControl, public ICaption {
public:
    TLabel(TWinContainer* parent, std::string name);
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string_view c) override;
    void SetAlignment(TAlignment a);
    void SetAutoSize(bool on);
    void SetColor(unsigned rgb);   // text colour 0xRRGGBB
    bool TakesInput() const override { return false; }
private:
    void boundsChanged() override;
    std::string caption_;
    bool autoSize_ = true;
};

class TButton : public TControl {
public:
    TButton(TWinContainer* parent, std::string name);
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string_view c);   // "&" marks the accelerator, "\n" breaks the line
    void SetFontStyle(bool bold, bool underline);
    // A picture beside the caption (the designer's bitmap buttons).
    void SetGlyph(const QIcon& picture, TButtonLayout layout = TButtonLayout::GlyphLeft);
    bool HasGlyph() const;
    TButtonLayout Layout() const { return layout_; }
    std::function<void()> OnClick;
    // A click by the program: runs the handler unguarded, like a call.
    void Click();
private:
    std::string caption_;
    TButtonLayout layout_ = TButtonLayout::GlyphLeft;
};
using TBitBtn = TButton;

class TEdit : public TControl {
public:
    TEdit(TWinContainer* parent, std::string name);
    const std::string& Text() const { return text_; }
    void SetText(std::string_view t);        // fires OnChange when the text differs
    void SetMaxLength(int n);
    void SetReadOnly(bool on);
    std::function<void()> OnChange;          // every change, by the user or by code
    void Type(std::string_view t);           // tests: as if typed
private:
    std::string text_;
};

// A visible memo: its Lines are the truth; the widget is redrawn lazily.
class TMemo : public TControl {
public:
    TMemo(TWinContainer* parent, std::string name);
    ~TMemo() override;
    TLines Lines;
    void Clear() { Lines.Clear(); }
    void Sync();                             // bring the widget up to date now
    std::string WidgetText() const;          // what the widget shows (tests)
    bool TakesInput() const override { return false; }
private:
    void boundsChanged() override;
    void visibilityChanged() override {
        if (visible_) Sync();
    }
    void schedule();
    std::uint64_t syncedRev_ = ~0ull;
    int syncedCount_ = 0;
    bool pending_ = false;
};

class TComboBox : public TControl {
public:
    TComboBox(TWinContainer* parent, std::string name);
    int Count() const { return items_.Count(); }
    const std::string& Item(int i) const { return items_.Strings(i); }
    const TStringList& Items() const { return items_; }
    void Clear();                            // leaves no item selected
    int Add(std::string s);
    void AddItems(const std::vector<std::string>& items);   // many at once: one change of the list
    int IndexOf(std::string_view s) const { return items_.IndexOf(s); }
    int ItemIndex() const { return index_; }
    void SetItemIndex(int i);                // no event; outside the items: none
    std::string Text() const;                // the selected item, or "" with none
    std::function<void()> OnChange;          // user selections only
    std::function<void()> OnDropDown;
    void Choose(int i);                      // tests: as if the user picked item i
private:
    TStringList items_;
    int index_ = -1;
    class Model;
    Model* model_;                           // the widget's view of items_
};

class TRadioGroup : public TControl {
public:
    TRadioGroup(TWinContainer* parent, std::string name);
    void SetCaption(std::string_view c);
    void SetItems(const std::vector<std::string>& items);
    int ItemIndex() const { return index_; }
    void SetItemIndex(int i);                // no event
    int Count() const { return static_cast<int>(items_.size()); }
    std::function<void()> OnClick;           // user choices only
    void Choose(int i);                      // tests: as if the user clicked item i
    // A control laid over the group stands level with the item whose row of
    // the designer's layout it is in.
    bool HasTitleFrame() const override { return true; }
    QRect MapInside(const QRect& r) const override;
    QRect ItemRect(int i) const;             // where item i stands in the group
private:
    void layoutButtons();
    void placed() override { layoutButtons(); }
    std::vector<std::string> items_;
    std::vector<QRadioButton*> buttons_;
    QButtonGroup* group_;
    int index_ = -1;
};

class TCheckBox : public TControl {
public:
    TCheckBox(TWinContainer* parent, std::string name);
    void SetCaption(std::string_view c);
    bool Checked() const { return checked_; }
    void SetChecked(bool on);                // fires OnClick when the state changes
    std::function<void()> OnClick;
private:
    bool checked_ = false;
};

class TGroupBox : public TControl, public TWinContainer {
public:
    TGroupBox(TWinContainer* parent, std::string name);
    void SetCaption(std::string_view c);
    const std::string& Caption() const { return caption_; }
    QWidget* ClientWidget() const override { return w_; }
    TForm* OwnerForm() override { return form_; }
    bool TakesInput() const override { return false; }
    bool HasTitleFrame() const override { return true; }
    QRect MapInside(const QRect& r) const override;
    QRect MapChild(const QRect& r) const override { return MapInside(r); }
private:
    std::string caption_;
};

class TPanel : public TControl, public TWinContainer {
public:
    TPanel(TWinContainer* parent, std::string name);
    QWidget* ClientWidget() const override { return w_; }
    TForm* OwnerForm() override { return form_; }
    void SetBevel(bool raised);
    bool TakesInput() const override { return false; }
};

class TImage : public TControl {
public:
    TImage(TWinContainer* parent, std::string name);
    void SetPicture(const QPixmap& p, bool stretch);
    bool TakesInput() const override { return false; }
};

class TProgressBar : public TControl, public IPosition {
public:
    TProgressBar(TWinContainer* parent, std::string name);
    int Max() const { return max_; }
    int Position() const { return pos_; }
    void SetMin(int v);
    void SetMax(int v);
    void SetPosition(int v) override;        // kept as set; shown clamped
    void StepBy(int d) { SetPosition(pos_ + d); }
    // Work of no known length: the bar moves to and fro until switched off;
    // its range and position stay as set.
    void SetWorking(bool on);
    bool TakesInput() const override { return false; }
private:
    void push();
    int min_ = 0, max_ = 100, pos_ = 0;
    bool working_ = false;
    bool pending_ = false;
};

class TDateTimePicker : public TControl {
public:
    TDateTimePicker(TWinContainer* parent, std::string name);
    TDateTime Date() const { return date_; }
    void SetDate(TDateTime d);               // date part only; no event
    std::function<void()> OnChange;
    void Choose(TDateTime d);                // tests: as if the user picked d
private:
    void boundsChanged() override;
    TDateTime date_;
};

// A visible list box (not sorted).
class TListBox : public TControl {
public:
    TListBox(TWinContainer* parent, std::string name);
    const TStringList& Items() const { return items_; }
    int Count() const { return items_.Count(); }
    void Clear();
    int Add(std::string s);
    int IndexOf(std::string_view s) const { return items_.IndexOfIgnoreCase(s); }
    int ItemIndex() const { return index_; }
    void SetItemIndex(int i);                // no event
    // A click on an item, and every move of the choice by a key.
    std::function<void()> OnClick;
    std::function<void()> OnDblClick;
    void Choose(int i);                      // tests: as if the user clicked item i
    // Items added from BeginUpdate to EndUpdate (they nest) reach the widget
    // in one step at the end: filled item by item between message pumps, the
    // list would be laid out again at every pump.
    void BeginUpdate() noexcept { ++held_; }
    void EndUpdate();
private:
    void flush();
    TStringList items_;
    int index_ = -1;
    int held_ = 0;
    int shown_ = 0;                          // items the widget holds
};

// BeginUpdate for the life of the scope.
class TListUpdate {
public:
    explicit TListUpdate(TListBox& l) : l_(l) { l_.BeginUpdate(); }
    ~TListUpdate() { l_.EndUpdate(); }
    TListUpdate(const TListUpdate&) = delete;
    TListUpdate& operator=(const TListUpdate&) = delete;
private:
    TListBox& l_;
};

}  // namespace plat

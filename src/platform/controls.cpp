#include "platform/controls.h"

#include <algorithm>

#include <QAbstractListModel>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextCursor>
#include <QTimer>

#include "platform/app.h"
#include "platform/dropdown.h"
#include "platform/list_view.h"
#include "core/text.h"

namespace plat {

namespace {
template <class W>
W* as(QWidget* w) {
    return static_cast<W*>(w);
}
void guarded(const std::function<void()>& fn) {
    if (fn) Application.Guard([&] { fn(); });
}

// The designer drew a group's title across the top line of its frame, in a
// band one text line high; Qt draws it above the frame. A rectangle placed in
// a group moves down by the difference and is kept inside the frame.
int designerTitleBand(const QWidget* g) { return QFontMetrics(g->font()).height() + 2; }

QRect keptInside(const QRect& c, QRect r) {
    if (r.right() > c.right()) r.moveRight(c.right());
    if (r.left() < c.left()) r.moveLeft(c.left());
    if (r.bottom() > c.bottom()) r.moveBottom(c.bottom());
    if (r.top() < c.top()) r.moveTop(c.top());
    return r;
}

QRect intoGroup(const QWidget* g, const QRect& r) {
    const QRect c = g->contentsRect();
    return keptInside(c, r.translated(0, std::max(0, c.top() - designerTitleBand(g))));
}

// A date is one Tab stop, as everywhere on the desktop: Tab and Shift+Tab
// leave it (Qt's date edit would go through its day, month and year first),
// and Left/Right go from part to part, each part chosen whole, so that what
// is typed replaces it.
class DateField final : public QDateEdit {
protected:
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
    void keyPressEvent(QKeyEvent* e) override {
        const bool left = e->key() == Qt::Key_Left, right = e->key() == Qt::Key_Right;
        if ((left || right) && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            setCurrentSectionIndex(std::clamp(currentSectionIndex() + (right ? 1 : -1), 0, sectionCount() - 1));
            setSelectedSection(currentSection());
            e->accept();
            return;
        }
        QDateEdit::keyPressEvent(e);
    }
};
}  // namespace

// --- TLabel ---------------------------------------------------------------------

TLabel::TLabel(TWinContainer* parent, std::string name) : TControl(parent, new QLabel, std::move(name)) {
    as<QLabel>(w_)->setTextFormat(Qt::PlainText);
}

void TLabel::SetCaption(std::string_view c) {
    caption_ = std::string(c);
    as<QLabel>(w_)->setText(toQ(c));
    boundsChanged();
}

void TLabel::SetAlignment(TAlignment a) {
    Qt::Alignment q = Qt::AlignTop;
    q |= a == TAlignment::Left ? Qt::AlignLeft : a == TAlignment::Right ? Qt::AlignRight : Qt::AlignHCenter;
    as<QLabel>(w_)->setAlignment(q);
}

void TLabel::SetAutoSize(bool on) {
    autoSize_ = on;
    boundsChanged();
}

void TLabel::SetColor(unsigned rgb) {
    QPalette p = w_->palette();
    p.setColor(QPalette::WindowText, QColor::fromRgb(rgb));
    w_->setPalette(p);
}

void TLabel::boundsChanged() {
    if (!autoSize_) return;
    // An auto-sized label grows from its left and top to fit its caption.
    const QSize s = w_->sizeHint();
    width_ = s.width();
    height_ = s.height();
    Place();
}

// --- TButton --------------------------------------------------------------------

namespace {

// A push button that can draw its picture above, below, left or right of its
// caption, the pair centred in the button.
class GlyphButton final : public QPushButton {
public:
    QIcon glyph;
    TButtonLayout layout = TButtonLayout::GlyphLeft;

protected:
    void paintEvent(QPaintEvent* e) override {
        if (glyph.isNull())
            QPushButton::paintEvent(e);
        else
            paintGlyph();
        if (hasFocus()) focusMarker();
    }

private:
    // The style's focus frame is a thin line in the highlight colour, lost on
    // a blue banner: the focus is shown inside the face, where it stands out.
    void focusMarker() {
        QPainter p(this);
        p.setPen(QPen(palette().color(QPalette::ButtonText), 2, Qt::DotLine));
        p.drawRect(QRectF(rect()).adjusted(4, 4, -4, -4));
    }
    void paintGlyph() {
        QStylePainter p(this);
        QStyleOptionButton o;
        initStyleOption(&o);
        o.text.clear();
        o.icon = QIcon();
        p.drawControl(QStyle::CE_PushButtonBevel, o);
        const bool pionowo = layout == TButtonLayout::GlyphTop || layout == TButtonLayout::GlyphBottom;
        // Picture and caption stacked use the whole face inside the bevel, so a
        // low button (33 pixels) still shows a picture that can be made out.
        const QRect r = pionowo ? rect().adjusted(3, 3, -3, -3)
                                : style()->subElementRect(QStyle::SE_PushButtonContents, &o, this);
        const QString t = text();
        // A button without a caption shows its picture alone, centred.
        const QSize ts = t.isEmpty() ? QSize(0, 0) : fontMetrics().size(Qt::TextShowMnemonic, t);
        const int odstep = t.isEmpty() ? 0 : pionowo ? 2 : 4;
        const int room = pionowo ? r.height() - ts.height() - odstep : r.height();
        const int s = std::clamp(room, 8, 24);
        const QSize razem = pionowo ? QSize(std::max(s, ts.width()), s + odstep + ts.height())
                                    : QSize(s + odstep + ts.width(), std::max(s, ts.height()));
        QRect pole(QPoint(0, 0), razem);
        pole.moveCenter(r.center());
        QRect obraz(0, 0, s, s), napis(QPoint(0, 0), ts);
        switch (layout) {
            case TButtonLayout::GlyphTop:
                obraz.moveTopLeft(QPoint(pole.center().x() - s / 2, pole.top()));
                napis.moveTopLeft(QPoint(pole.center().x() - ts.width() / 2, pole.top() + s + odstep));
                break;
            case TButtonLayout::GlyphBottom:
                napis.moveTopLeft(QPoint(pole.center().x() - ts.width() / 2, pole.top()));
                obraz.moveTopLeft(QPoint(pole.center().x() - s / 2, pole.top() + ts.height() + odstep));
                break;
            case TButtonLayout::GlyphLeft:
                obraz.moveTopLeft(QPoint(pole.left(), pole.center().y() - s / 2));
                napis.moveTopLeft(QPoint(pole.left() + s + odstep, pole.center().y() - ts.height() / 2));
                break;
            case TButtonLayout::GlyphRight:
                napis.moveTopLeft(QPoint(pole.left(), pole.center().y() - ts.height() / 2));
                obraz.moveTopLeft(QPoint(pole.left() + ts.width() + odstep, pole.center().y() - s / 2));
                break;
        }
        p.drawPixmap(obraz, glyph.pixmap(QSize(s, s), isEnabled() ? QIcon::Normal : QIcon::Disabled));
        style()->drawItemText(&p, napis, Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(), t,
                              QPalette::ButtonText);
    }
};

}  // namespace

TButton::TButton(TWinContainer* parent, std::string name) : TControl(parent, new GlyphButton, std::move(name)) {
    QObject::connect(as<QPushButton>(w_), &QPushButton::clicked, [this] { guarded(OnClick); });
}

void TButton::SetCaption(std::string_view c) {
    caption_ = std::string(c);
    as<QPushButton>(w_)->setText(toQ(c));
}

void TButton::SetFontStyle(bool bold, bool underline) {
    TFont f = font_;
    f.Bold = bold;
    f.Underline = underline;
    SetFont(f);
}

void TButton::SetGlyph(const QIcon& picture, TButtonLayout layout) {
    layout_ = layout;
    auto* b = as<GlyphButton>(w_);
    b->glyph = picture;
    b->layout = layout;
    b->update();
}

bool TButton::HasGlyph() const { return !as<GlyphButton>(w_)->glyph.isNull(); }

void TButton::Click() {
    if (OnClick) OnClick();
}

// --- TEdit ----------------------------------------------------------------------

TEdit::TEdit(TWinContainer* parent, std::string name) : TControl(parent, new QLineEdit, std::move(name)) {
    QObject::connect(as<QLineEdit>(w_), &QLineEdit::textEdited, [this](const QString& t) {
        const std::string s = fromQ(t);
        if (s == text_) return;
        text_ = s;
        guarded(OnChange);
    });
}

void TEdit::SetText(std::string_view t) {
    if (t == text_) return;
    text_ = std::string(t);
    {
        QSignalBlocker b(w_);
        as<QLineEdit>(w_)->setText(toQ(t));
    }
    if (OnChange) OnChange();
}

void TEdit::SetMaxLength(int n) { as<QLineEdit>(w_)->setMaxLength(n); }
void TEdit::SetReadOnly(bool on) { as<QLineEdit>(w_)->setReadOnly(on); }

void TEdit::Type(std::string_view t) {
    as<QLineEdit>(w_)->setText(toQ(t));
    const std::string s(t);
    if (s == text_) return;
    text_ = s;
    guarded(OnChange);
}

// --- TMemo ----------------------------------------------------------------------

TMemo::TMemo(TWinContainer* parent, std::string name) : TControl(parent, new QPlainTextEdit, std::move(name)) {
    auto* e = as<QPlainTextEdit>(w_);
    e->setReadOnly(true);
    e->setLineWrapMode(QPlainTextEdit::NoWrap);
    e->setUndoRedoEnabled(false);
    e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Lines.OnChange = [this] { schedule(); };
}

TMemo::~TMemo() { Lines.OnChange = nullptr; }


void TMemo::boundsChanged() {
    // Tab stops every 8 characters, as the edit control of the original platform.
    auto* e = as<QPlainTextEdit>(w_);
    e->setTabStopDistance(QFontMetrics(e->font()).horizontalAdvance(QLatin1Char(' ')) * 8.0);
}

void TMemo::schedule() {
    if (pending_) return;
    pending_ = true;
    QTimer::singleShot(0, w_, [this] {
        pending_ = false;
        if (visible_) Sync();
    });
}

void TMemo::Sync() {
    if (syncedRev_ == Lines.Revision()) return;
    auto* e = as<QPlainTextEdit>(w_);
    const bool appendOnly = syncedRev_ != ~0ull && Lines.OnlyAppendedSince(syncedRev_) && syncedCount_ <= Lines.Count();
    QString text;
    const int from = appendOnly ? syncedCount_ : 0;
    for (int i = from; i < Lines.Count(); ++i) {
        if (i > from || (appendOnly && from > 0)) text += QLatin1Char('\n');
        text += toQ(Lines[i]);
    }
    if (appendOnly) {
        if (!text.isEmpty()) {
            QTextCursor c(e->document());
            c.movePosition(QTextCursor::End);
            c.insertText(text);
        }
    } else {
        e->setPlainText(text);
    }
    syncedRev_ = Lines.Revision();
    syncedCount_ = Lines.Count();
}

std::string TMemo::WidgetText() const { return fromQ(as<QPlainTextEdit>(w_)->toPlainText()); }

// --- TComboBox --------------------------------------------------------------------


// The items as the widget sees them, read from the control's own list when
// drawn: thousands of items added at once are one insertion of rows, with no
// widget item made for each.
class TComboBox::Model final : public QAbstractListModel {
public:
    Model(const TStringList& items, QObject* parent) : QAbstractListModel(parent), items_(items) {}
    int rowCount(const QModelIndex& p) const override { return p.isValid() ? 0 : items_.Count(); }
    QVariant data(const QModelIndex& i, int role) const override {
        if (!i.isValid() || i.row() >= items_.Count() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
        return toQ(items_[i.row()]);
    }
    // The change made by `f` to the list, told to the widget as rows added at its end.
    template <class F>
    void Append(int n, F f) {
        if (n <= 0) return;
        beginInsertRows({}, items_.Count(), items_.Count() + n - 1);
        f();
        endInsertRows();
    }
    template <class F>
    void Reset(F f) {
        beginResetModel();
        f();
        endResetModel();
    }

private:
    const TStringList& items_;
};

TComboBox::TComboBox(TWinContainer* parent, std::string name) : TControl(parent, new DropDownCombo, std::move(name)) {
    auto* c = as<DropDownCombo>(w_);
    model_ = new Model(items_, c);
    c->setModel(model_);
    // Rows of one font: the list need not measure every item when it opens.
    if (auto* v = qobject_cast<QListView*>(c->view())) v->setUniformItemSizes(true);
    c->beforePopup = [this] { guarded(OnDropDown); };
    QObject::connect(c, &QComboBox::activated, [this](int i) {
        index_ = i;
        guarded(OnChange);
    });
}

void TComboBox::Clear() {
    index_ = -1;
    QSignalBlocker b(w_);
    model_->Reset([this] { items_.Clear(); });
}

int TComboBox::Add(std::string s) {
    QSignalBlocker b(w_);
    int i = -1;
    model_->Append(1, [&] { i = items_.Add(std::move(s)); });
    as<QComboBox>(w_)->setCurrentIndex(index_);
    return i;
}

void TComboBox::AddItems(const std::vector<std::string>& items) {
    QSignalBlocker b(w_);
    model_->Append(static_cast<int>(items.size()), [&] {
        items_.Reserve(static_cast<std::size_t>(items_.Count()) + items.size());
        for (const std::string& s : items) items_.Add(s);
    });
    as<QComboBox>(w_)->setCurrentIndex(index_);
}

void TComboBox::SetItemIndex(int i) {
    index_ = (i >= 0 && i < items_.Count()) ? i : -1;
    QSignalBlocker b(w_);
    as<QComboBox>(w_)->setCurrentIndex(index_);
}

std::string TComboBox::Text() const { return index_ >= 0 ? items_.Strings(index_) : std::string(); }

void TComboBox::Choose(int i) {
    SetItemIndex(i);
    guarded(OnChange);
}

// --- TRadioGroup ------------------------------------------------------------------

TRadioGroup::TRadioGroup(TWinContainer* parent, std::string name) : TControl(parent, new QGroupBox, std::move(name)) {
    group_ = new QButtonGroup(w_);
    group_->setExclusive(true);
    QObject::connect(group_, &QButtonGroup::idClicked, [this](int id) {
        index_ = id;
        guarded(OnClick);
    });
}

void TRadioGroup::SetCaption(std::string_view c) {
    as<QGroupBox>(w_)->setTitle(toQ(c));
    form_->PlaceControls();
}

void TRadioGroup::SetItems(const std::vector<std::string>& items) {
    for (auto* b : buttons_) delete b;
    buttons_.clear();
    items_ = items;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        auto* b = new QRadioButton(toQ(items_[i]), w_);
        group_->addButton(b, static_cast<int>(i));
        b->show();
        buttons_.push_back(b);
    }
    SetItemIndex(index_);
    form_->PlaceControls();
}

void TRadioGroup::SetItemIndex(int i) {
    index_ = (i >= 0 && i < Count()) ? i : -1;
    QSignalBlocker b(group_);
    if (index_ >= 0) {
        buttons_[static_cast<std::size_t>(index_)]->setChecked(true);
    } else {
        group_->setExclusive(false);
        for (auto* r : buttons_) r->setChecked(false);
        group_->setExclusive(true);
    }
}

void TRadioGroup::Choose(int i) {
    SetItemIndex(i);
    guarded(OnClick);
}

QRect TRadioGroup::ItemRect(int i) const {
    // Items in one column spread evenly over the frame below the title.
    const QRect c = w_->contentsRect();
    const int n = std::max(1, Count());
    const double step = static_cast<double>(c.height()) / n;
    const int h = std::min(static_cast<int>(step), buttons_.empty() ? 20 : buttons_.front()->sizeHint().height());
    const int top = c.top() + qRound(step * (i + 0.5) - h / 2.0);
    return QRect(8, top, std::max(0, width_ - 12), h);
}

QRect TRadioGroup::MapInside(const QRect& r) const {
    if (buttons_.empty()) return intoGroup(w_, r);
    // The designer's rows: the group's height below the title band, shared evenly.
    const int band = designerTitleBand(w_);
    const double row = static_cast<double>(std::max(1, height_ - band)) / Count();
    const double centre = r.y() + r.height() / 2.0;
    const int k = std::clamp(static_cast<int>((centre - band) / row), 0, Count() - 1);
    const QRect item = ItemRect(k);
    QRect m = r;
    m.moveTop(qRound(item.y() + (item.height() - r.height()) / 2.0));
    return keptInside(w_->contentsRect(), m);
}

void TRadioGroup::layoutButtons() {
    for (std::size_t i = 0; i < buttons_.size(); ++i) buttons_[i]->setGeometry(ItemRect(static_cast<int>(i)));
}

// --- TCheckBox --------------------------------------------------------------------

TCheckBox::TCheckBox(TWinContainer* parent, std::string name) : TControl(parent, new QCheckBox, std::move(name)) {
    QObject::connect(as<QCheckBox>(w_), &QCheckBox::toggled, [this](bool on) {
        if (on == checked_) return;
        checked_ = on;
        guarded(OnClick);
    });
}

void TCheckBox::SetCaption(std::string_view c) { as<QCheckBox>(w_)->setText(toQ(c)); }

void TCheckBox::SetChecked(bool on) {
    if (on == checked_) return;
    checked_ = on;
    {
        QSignalBlocker b(w_);
        as<QCheckBox>(w_)->setChecked(on);
    }
    if (OnClick) OnClick();
}

// --- TGroupBox, TPanel, TImage --------------------------------------------------------

TGroupBox::TGroupBox(TWinContainer* parent, std::string name) : TControl(parent, new QGroupBox, std::move(name)) {}

void TGroupBox::SetCaption(std::string_view c) {
    caption_ = std::string(c);
    as<QGroupBox>(w_)->setTitle(toQ(c));
    form_->PlaceControls();
}

QRect TGroupBox::MapInside(const QRect& r) const { return intoGroup(w_, r); }

TPanel::TPanel(TWinContainer* parent, std::string name) : TControl(parent, new QFrame, std::move(name)) {
    SetBevel(true);
}

void TPanel::SetBevel(bool raised) {
    as<QFrame>(w_)->setFrameStyle(raised ? (QFrame::Panel | QFrame::Raised) : QFrame::NoFrame);
}

TImage::TImage(TWinContainer* parent, std::string name) : TControl(parent, new QLabel, std::move(name)) {}

void TImage::SetPicture(const QPixmap& p, bool stretch) {
    auto* l = as<QLabel>(w_);
    l->setScaledContents(stretch);
    l->setPixmap(p);
}

// --- TProgressBar -------------------------------------------------------------------

TProgressBar::TProgressBar(TWinContainer* parent, std::string name)
    : TControl(parent, new QProgressBar, std::move(name)) {
    as<QProgressBar>(w_)->setTextVisible(false);
    push();
}

void TProgressBar::SetMin(int v) {
    min_ = v;
    push();
}
void TProgressBar::SetMax(int v) {
    max_ = v;
    push();
}
void TProgressBar::SetPosition(int v) {
    if (v == pos_) return;
    pos_ = v;
    // Shown when messages are next pumped: the widget would repaint itself
    // (and what lies under it) at once every time its bar grows by a chunk.
    if (pending_) return;
    pending_ = true;
    QTimer::singleShot(0, w_, [this] {
        pending_ = false;
        push();
    });
}

void TProgressBar::SetWorking(bool on) {
    working_ = on;
    push();
}

void TProgressBar::push() {
    auto* b = as<QProgressBar>(w_);
    if (working_) {
        b->setRange(0, 0);   // Qt's busy animation
        return;
    }
    // An empty range would make Qt show its busy animation: show an empty bar.
    if (max_ <= min_) {
        b->setRange(0, 1);
        b->setValue(0);
        return;
    }
    b->setRange(min_, max_);
    b->setValue(std::clamp(pos_, min_, max_));
}

// --- TDateTimePicker ------------------------------------------------------------------

TDateTimePicker::TDateTimePicker(TWinContainer* parent, std::string name)
    : TControl(parent, new DateField, std::move(name)) {
    auto* e = as<QDateEdit>(w_);
    e->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    e->setCalendarPopup(true);
    e->setMinimumDate(QDate(1900, 1, 1));
    date_ = FromQDate(e->date());
    QObject::connect(e, &QDateEdit::userDateChanged, [this](QDate d) {
        date_ = FromQDate(d);
        guarded(OnChange);
    });
}

void TDateTimePicker::boundsChanged() {
    // The date must show whole in the designer's width: our drop-down button is
    // wider than the original one, so the text gets a smaller font when needed.
    auto* e = as<QDateEdit>(w_);
    QFont f = e->font();
    int px = font_.Height > 0 ? font_.Height : 11;
    f.setPixelSize(px);
    const int room = width_ - 26;
    while (px > 8 && QFontMetrics(f).horizontalAdvance(QStringLiteral("30-12-2000")) > room) f.setPixelSize(--px);
    e->setFont(f);
}

void TDateTimePicker::SetDate(TDateTime d) {
    date_ = TDateTime(static_cast<double>(static_cast<long long>(d.Val)));
    QSignalBlocker b(w_);
    as<QDateEdit>(w_)->setDate(ToQDate(date_));
}

void TDateTimePicker::Choose(TDateTime d) {
    SetDate(d);
    guarded(OnChange);
}

// --- TListBox -----------------------------------------------------------------------

TListBox::TListBox(TWinContainer* parent, std::string name) : TControl(parent, new KeyedList, std::move(name)) {
    auto* l = as<KeyedList>(w_);
    // Rows of one font: the view need not measure every item again as the list grows.
    l->setUniformItemSizes(true);
    // A choice moved by a key (arrows, Home/End, PgUp/PgDn, a letter) or by a drag is a click, as in the
    // class library.
    const auto klik = [this](int row) {
        index_ = row;
        guarded(OnClick);
    };
    l->movedByKey = klik;
    l->movedByDrag = klik;
    QObject::connect(l, &QListWidget::itemClicked, [l, klik](QListWidgetItem* it) { klik(l->row(it)); });
    QObject::connect(l, &QListWidget::itemDoubleClicked, [this, l](QListWidgetItem* it) {
        index_ = l->row(it);
        guarded(OnDblClick);
    });
}

void TListBox::Clear() {
    items_.Clear();
    index_ = -1;
    shown_ = 0;
    QSignalBlocker b(w_);
    as<QListWidget>(w_)->clear();
}

int TListBox::Add(std::string s) {
    const int i = items_.Add(std::move(s));
    if (held_ == 0) flush();
    return i;
}

void TListBox::EndUpdate() {
    if (held_ > 0 && --held_ == 0) flush();
}

void TListBox::flush() {
    if (shown_ >= items_.Count()) return;
    QStringList q;
    q.reserve(items_.Count() - shown_);
    for (int i = shown_; i < items_.Count(); ++i) q.push_back(toQ(items_[i]));
    QSignalBlocker b(w_);
    as<QListWidget>(w_)->addItems(q);
    shown_ = items_.Count();
}

void TListBox::SetItemIndex(int i) {
    flush();
    index_ = (i >= 0 && i < items_.Count()) ? i : -1;
    QSignalBlocker b(w_);
    as<QListWidget>(w_)->setCurrentRow(index_);
}

void TListBox::Choose(int i) {
    SetItemIndex(i);
    guarded(OnClick);
}

}  // namespace plat

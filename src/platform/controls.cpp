#include "platform/controls.h"

#include <algorithm>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>

#include "platform/app.h"
#include "platform/dropdown.h"
#include "platform/text.h"

namespace plat {

namespace {
template <class W>
W* as(QWidget* w) {
    return static_cast<W*>(w);
}
void guarded(const std::function<void()>& fn) {
    if (fn) Application.Guard([&] { fn(); });
}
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
    w_->setGeometry(left_, top_, width_, height_);
}

// --- TButton --------------------------------------------------------------------

TButton::TButton(TWinContainer* parent, std::string name) : TControl(parent, new QPushButton, std::move(name)) {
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

void TMemo::SetReadOnly(bool on) { as<QPlainTextEdit>(w_)->setReadOnly(on); }

void TMemo::SetWordWrap(bool on) {
    as<QPlainTextEdit>(w_)->setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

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


TComboBox::TComboBox(TWinContainer* parent, std::string name) : TControl(parent, new DropDownCombo, std::move(name)) {
    auto* c = as<DropDownCombo>(w_);
    c->beforePopup = [this] { guarded(OnDropDown); };
    QObject::connect(c, &QComboBox::activated, [this](int i) {
        index_ = i;
        guarded(OnChange);
    });
}

void TComboBox::Clear() {
    items_.Clear();
    index_ = -1;
    QSignalBlocker b(w_);
    as<QComboBox>(w_)->clear();
}

int TComboBox::Add(std::string s) {
    QSignalBlocker b(w_);
    auto* c = as<QComboBox>(w_);
    c->addItem(toQ(s));
    const int i = items_.Add(std::move(s));
    c->setCurrentIndex(index_);
    return i;
}

void TComboBox::AddItems(const std::vector<std::string>& items) {
    QStringList q;
    q.reserve(static_cast<qsizetype>(items.size()));
    for (const std::string& s : items) {
        q.push_back(toQ(s));
        items_.Add(s);
    }
    QSignalBlocker b(w_);
    auto* c = as<QComboBox>(w_);
    c->addItems(q);
    c->setCurrentIndex(index_);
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

void TRadioGroup::SetCaption(std::string_view c) { as<QGroupBox>(w_)->setTitle(toQ(c)); }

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
    layoutButtons();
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

void TRadioGroup::layoutButtons() {
    if (buttons_.empty()) return;
    // Items in one column spread over the box below its caption, as the original does.
    const int top = QFontMetrics(w_->font()).height() + 6;
    const int avail = std::max(0, height_ - top - 4);
    const int step = std::max(1, avail / static_cast<int>(buttons_.size()));
    const int h = std::min(step, 20);
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setGeometry(8, top + static_cast<int>(i) * step + (step - h) / 2, std::max(0, width_ - 12), h);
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
}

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

bool TImage::HasPicture() const { return !as<QLabel>(w_)->pixmap().isNull(); }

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
    push();
}

void TProgressBar::push() {
    auto* b = as<QProgressBar>(w_);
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
    : TControl(parent, new QDateEdit, std::move(name)) {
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

TListBox::TListBox(TWinContainer* parent, std::string name) : TControl(parent, new QListWidget, std::move(name)) {
    auto* l = as<QListWidget>(w_);
    // Rows of one font: the view need not measure every item again as the list grows.
    l->setUniformItemSizes(true);
    QObject::connect(l, &QListWidget::itemClicked, [this, l](QListWidgetItem* it) {
        index_ = l->row(it);
        guarded(OnClick);
    });
    QObject::connect(l, &QListWidget::itemDoubleClicked, [this, l](QListWidgetItem* it) {
        index_ = l->row(it);
        guarded(OnDblClick);
    });
}

void TListBox::Clear() {
    items_.Clear();
    index_ = -1;
    QSignalBlocker b(w_);
    as<QListWidget>(w_)->clear();
}

int TListBox::Add(std::string s) {
    QSignalBlocker b(w_);
    as<QListWidget>(w_)->addItem(toQ(s));
    return items_.Add(std::move(s));
}

void TListBox::SetItemIndex(int i) {
    index_ = (i >= 0 && i < items_.Count()) ? i : -1;
    QSignalBlocker b(w_);
    as<QListWidget>(w_)->setCurrentRow(index_);
}

void TListBox::Choose(int i) {
    SetItemIndex(i);
    guarded(OnClick);
}

}  // namespace plat

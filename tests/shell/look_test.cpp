// What a user sees of every window: controls in and over group boxes stand
// inside the frame below the title (level with their radio items), the main
// window's frame has no maximise box, a work-area window's whole frame fits.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include <QApplication>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QMessageBox>
#include <QRegion>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionGroupBox>

#include "cardcheck/folder_picker.h"
#include "cardcheck/progress_window.h"
#include "cardgen/cardgen.h"
#include "cardgen/presets.h"
#include "combined/combined_window.h"
#include "controlnumbers/daily_window.h"
#include "controlnumbers/help_window.h"
#include "controlnumbers/receipt_window.h"
#include "controlnumbers/serial_windows.h"
#include "sales/browse_window.h"
#include "sales/search_window.h"
#include "platform/app.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "core/fs.h"
#include "platform/pictures.h"
#include "reader/globals.h"
#include "reports/periodic_window.h"
#include "every_window.h"
#include "scripted.h"
#include "shell/menu.h"
#include "shell/program_icon.h"

using namespace plat;
using kwtest::KazdeOkno;

namespace {

QRect Projekt(const TControl& c) { return QRect(c.Left(), c.Top(), c.Width(), c.Height()); }

QRect Tytul(const QGroupBox* box) {
    QStyleOptionGroupBox o;
    o.initFrom(box);
    o.text = box->title();
    o.lineWidth = 1;
    o.textAlignment = box->alignment();
    o.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    return box->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, box);
}

// Every widget in a group, and every control the designer laid over it, inside
// the group's frame and below its title; over a radio group, level with an item.
void SprawdzGrupy(const TForm& f) {
    for (const TControl* g : f.Controls()) {
        if (!g->HasTitleFrame()) continue;
        const auto* box = static_cast<const QGroupBox*>(g->Widget());
        const QRect wnetrze = box->contentsRect();
        const int podTytulem = Tytul(box).bottom();
        for (const QWidget* w : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            EXPECT_TRUE(wnetrze.contains(w->geometry())) << f.Name() << ": " << w->objectName().toStdString()
                                                         << " in " << g->Name();
            EXPECT_GT(w->geometry().top(), podTytulem) << f.Name() << ": in " << g->Name();
        }
        const auto* radio = dynamic_cast<const TRadioGroup*>(g);
        for (const TControl* c : f.Controls()) {
            if (c == g || c->Widget()->parentWidget() != box->parentWidget()) continue;
            if (Projekt(*c) == Projekt(*g) || !Projekt(*g).contains(Projekt(*c))) continue;
            const QRect r = c->Widget()->geometry().translated(-box->pos());
            EXPECT_TRUE(wnetrze.contains(r)) << f.Name() << ": " << c->Name() << " over " << g->Name();
            EXPECT_GT(r.top(), podTytulem) << f.Name() << ": " << c->Name() << " over " << g->Name();
            if (!radio) continue;
            int odleglosc = 1000;
            for (int i = 0; i < radio->Count(); ++i)
                odleglosc = std::min(odleglosc, std::abs(radio->ItemRect(i).center().y() - r.center().y()));
            EXPECT_LE(odleglosc, 1) << f.Name() << ": " << c->Name() << " level with an item of " << g->Name();
        }
    }
}

struct Wyglad : ::testing::Test {
    kwtest::Harness h;
    void SetUp() override {
        SetWorkArea(QRect(0, 0, 1280, 1000));
        kw::BiezacaEdycja = kw::Edycja::LaczeSzeregowe;
    }
    void TearDown() override {
        SetWorkArea(QRect());
        SetFrameMargins(QMargins());
        kw::BiezacaEdycja = kw::Edycja::LaczeSzeregowe;
    }
};

}  // namespace

TEST_F(Wyglad, EveryGroupHoldsItsControlsInsideItsFrame) {
    const cardgen::Truths t = cardgen::Generate(cardgen::Preset("multicard"), kwtest::TempDir() + "/out");
    kw::RejestrUstawien().WriteString("Options", "Path", fs::IncludeTrailingSep(t.targetFolder()));
    const kwtest::Okna okna = KazdeOkno(t);
    for (const auto& [nazwa, utworz] : okna) {
        SCOPED_TRACE(nazwa);
        const auto f = utworz();
        f->Show();
        SprawdzGrupy(*f);
        f->Hide();
    }
    EXPECT_TRUE(h.dialogs.Log().empty());
}

// On a laptop's screen every window opens with its whole frame, title bar
// included, inside the work area; the one too tall for it (the daily-report
// help) scrolls its picture with its button kept on screen, and the others
// are shown as they are set.
TEST_F(Wyglad, EveryWindowOpensInsideASmallWorkArea) {
    const cardgen::Truths t = cardgen::Generate(cardgen::Preset("multicard"), kwtest::TempDir() + "/out");
    kw::RejestrUstawien().WriteString("Options", "Path", fs::IncludeTrailingSep(t.targetFolder()));
    const QMargins ramka(4, 24, 4, 4);
    SetFrameMargins(ramka);
    for (const QRect obszar : {QRect(0, 0, 1280, 800), QRect(0, 0, 1366, 768)}) {
        SetWorkArea(obszar);
        for (const auto& [nazwa, utworz] : KazdeOkno(t)) {
            SCOPED_TRACE(std::string(nazwa) + " on " + std::to_string(obszar.width()) + "x" + std::to_string(obszar.height()));
            const auto f = utworz();
            f->Show();
            const QRect zRamka(f->Left(), f->Top(), f->Widget()->width() + ramka.left() + ramka.right(),
                               f->Widget()->height() + ramka.top() + ramka.bottom());
            EXPECT_TRUE(obszar.contains(zRamka));
            const auto* pomoc = dynamic_cast<const kw::TPomocNrKontrolnyRapDobowego*>(f.get());
            EXPECT_EQ(f->Scrolled(), pomoc != nullptr);
            if (!pomoc) {
                // As set: every control where the window placed it, on its client.
                EXPECT_EQ(f->Widget()->size(), QSize(f->ClientWidth(), f->ClientHeight()));
                for (const TControl* c : f->Controls()) {
                    EXPECT_EQ(c->Widget()->geometry(), c->Placed()) << c->Name();
                    EXPECT_TRUE(f->ClientWidget()->isAncestorOf(c->Widget())) << c->Name();
                }
            }
            if (pomoc) {
                // Its button wholly on screen as it opens, and the one thing under its middle.
                const QWidget* przycisk = pomoc->Button1.Widget();
                auto* pasek = f->Widget()->findChild<QScrollArea*>()->verticalScrollBar();
                EXPECT_EQ(pasek->value(), 0);   // opens at its title
                const QPoint wnetrze(zRamka.x() + ramka.left(), zRamka.y() + ramka.top());
                EXPECT_TRUE(obszar.contains(QRect(przycisk->mapTo(f->Widget(), QPoint()) + wnetrze, przycisk->size())));
                EXPECT_EQ(przycisk->visibleRegion(), QRegion(przycisk->rect()));
                EXPECT_EQ(f->Widget()->childAt(przycisk->mapTo(f->Widget(), przycisk->rect().center())), przycisk);
                pasek->setValue(pasek->maximum());
                EXPECT_EQ(przycisk->visibleRegion(), QRegion(przycisk->rect()));
                // Scrolled to the end, the picture's last row stands right above the button's strip.
                const QWidget* obraz = pomoc->Image1.Widget();
                EXPECT_EQ(obraz->visibleRegion(), QRegion(0, pasek->value(), obraz->width(), obraz->height() - pasek->value()));
            }
            f->Hide();
        }
    }
}

// A group's controls follow it when it changes size (the main window's
// control-number group shrinks when shown).
TEST_F(Wyglad, ControlsFollowTheirGroup) {
    kw::TMenuGlowne m;
    m.Show();
    EXPECT_EQ(m.GroupBox1.Height(), 97);
    EXPECT_EQ(m.Button4.Top(), 56);   // the designer's place, as the window reads it back
    const auto* box = static_cast<const QGroupBox*>(m.GroupBox1.Widget());
    EXPECT_TRUE(box->contentsRect().contains(m.Button4.Widget()->geometry()));
    EXPECT_LT(m.Button2.Widget()->geometry().bottom(), m.Button4.Widget()->geometry().top());
    m.Hide();
}

TEST_F(Wyglad, MainWindowHasAFixedBorderWithoutMaximiseBox) {
    for (const auto edycja : {kw::Edycja::LaczeSzeregowe, kw::Edycja::TylkoKarta}) {
        kw::BiezacaEdycja = edycja;
        kw::TMenuGlowne m;
        const Qt::WindowFlags f = m.Widget()->windowFlags();
        EXPECT_TRUE(f & Qt::CustomizeWindowHint);   // else the window manager adds every box
        EXPECT_TRUE(f & Qt::WindowSystemMenuHint);
        EXPECT_TRUE(f & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(f & Qt::WindowMaximizeButtonHint);
        EXPECT_EQ(m.Widget()->minimumSize(), m.Widget()->maximumSize());
        EXPECT_EQ(m.ClientWidth(), 1062);
        EXPECT_EQ(m.ClientHeight(), 361);
    }
}

// The work area is the outer size: with a window manager's frame the client
// area is smaller and the memo's margins follow from the outer size.
TEST_F(Wyglad, WorkAreaWindowFitsWithItsFrame) {
    SetWorkArea(QRect(0, 0, 800, 570));
    SetFrameMargins(QMargins(4, 24, 4, 4));
    kw::FolderKopiiElektronicznej = fs::IncludeTrailingSep(kwtest::TempDir());
    kw::TRaportyOkresoweFV f;
    EXPECT_EQ(QRect(f.Left(), f.Top(), f.Width(), f.Height()), QRect(0, 0, 800, 570));
    EXPECT_EQ(f.ClientWidth(), 792);
    EXPECT_EQ(f.ClientHeight(), 542);
    EXPECT_EQ(f.Memo1.Width(), 770);
    EXPECT_EQ(f.Memo1.Height(), 315);
    EXPECT_LE(f.Memo1.Left() + f.Memo1.Width(), f.ClientWidth());
    EXPECT_LE(f.Memo1.Top() + f.Memo1.Height(), f.ClientHeight());
}

// The bitmap buttons show their picture where the window places it; the main
// window's buttons have none.
TEST_F(Wyglad, ButtonsWithPictures) {
    kw::FolderKopiiElektronicznej = fs::IncludeTrailingSep(kwtest::TempDir());
    kw::TRaportyOkresoweFV f;
    kw::TRaportyLaczne l;
    kw::TPrzegladanieSprzedazy p;
    kw::TNrKontrolnyRapDobowego d;
    kw::TNrKontrolnyPar r;
    kw::TWyszukiwanieSprzedazy s;
    const std::pair<const TButton*, TButtonLayout> przyciski[] = {
        {&f.BitBtn9, TButtonLayout::GlyphTop},  {&f.BitBtn10, TButtonLayout::GlyphTop},
        {&f.BitBtn7, TButtonLayout::GlyphTop},  {&f.BitBtn8, TButtonLayout::GlyphTop},
        {&l.BitBtn1, TButtonLayout::GlyphRight}, {&l.BitBtn10, TButtonLayout::GlyphTop},
        {&p.BitBtn9, TButtonLayout::GlyphTop},  {&p.BitBtn10, TButtonLayout::GlyphTop},
        {&p.BitBtn7, TButtonLayout::GlyphTop},  {&p.BitBtn8, TButtonLayout::GlyphTop},
        {&d.BitBtn1, TButtonLayout::GlyphLeft}, {&r.BitBtn1, TButtonLayout::GlyphLeft},
        {&s.BitBtn9, TButtonLayout::GlyphTop},  {&s.BitBtn10, TButtonLayout::GlyphTop},
        {&s.BitBtn7, TButtonLayout::GlyphTop},  {&s.BitBtn8, TButtonLayout::GlyphTop},
    };
    for (const auto& [b, uklad] : przyciski) {
        SCOPED_TRACE(b->Form()->Name() + "." + b->Name());
        EXPECT_TRUE(b->HasGlyph());
        EXPECT_EQ(b->Layout(), uklad);
    }
    kw::TMenuGlowne m;
    for (const TButton* b : {&m.BitBtn1, &m.BitBtn2, &m.BitBtn3, &m.BitBtn4, &m.BitBtn6})
        EXPECT_FALSE(b->HasGlyph()) << b->Name();
    for (const auto p : {TPicture::Show, TPicture::Print, TPicture::Refresh, TPicture::Cards, TPicture::Find, TPicture::Next,
                         TPicture::Help})
        EXPECT_FALSE(Picture(p).pixmap(QSize(24, 24)).isNull());
}

// Every window of each program carries that program's own picture (title bar,
// task bar, window switcher), its message boxes too: the picture installed
// with it, at every size drawn for it.
TEST_F(Wyglad, EveryWindowCarriesItsProgramsPicture) {
    const cardgen::Truths t = cardgen::Generate(cardgen::Preset("multicard"), kwtest::TempDir() + "/out");
    ScopeGuard bezIkony([] { QApplication::setWindowIcon(QIcon()); });
    const auto obraz = [](const QImage& i) { return i.convertToFormat(QImage::Format_ARGB32_Premultiplied); };
    const std::pair<kw::Edycja, const char*> edycje[] = {{kw::Edycja::LaczeSzeregowe, "kwitownik-livra.png"},
                                                         {kw::Edycja::TylkoKarta, "kwitownik-vorlan.png"}};
    for (const auto& [edycja, plik] : edycje) {
        SCOPED_TRACE(plik);
        kw::BiezacaEdycja = edycja;
        kw::UstawIkoneProgramu();
        std::vector<std::pair<std::string, QIcon>> ikony;
        for (const auto& [nazwa, utworz] : KazdeOkno(t)) ikony.emplace_back(nazwa, utworz()->Widget()->windowIcon());
        ikony.emplace_back("message box", MakeMessageBox(MsgKind::Info, "Vorlan Raporty", "Tekst")->windowIcon());
        for (const auto& [nazwa, ikona] : ikony) {
            SCOPED_TRACE(nazwa);
            ASSERT_FALSE(ikona.isNull());
            for (const int r : {16, 22, 24, 32, 48, 64, 128, 256}) {
                const QImage wzor(QStringLiteral(KW_ICONS_DIR "/%1/").arg(r) + QString::fromUtf8(plik));
                ASSERT_FALSE(wzor.isNull()) << r;
                EXPECT_EQ(obraz(ikona.pixmap(QSize(r, r)).toImage()), obraz(wzor)) << r;
            }
        }
    }
}

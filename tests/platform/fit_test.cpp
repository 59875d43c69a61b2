// Windows and the screen's work area: a window whose frame would not fit is
// shown inside the work area, title bar and all, with its controls where the
// window put them and the rest reached by scrolling, but for the controls it
// keeps in view below; a window that fits is shown as it was set.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegion>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWidget>

#include "platform/app.h"
#include "platform/controls.h"
#include "scripted.h"

using namespace plat;

namespace {

const QRect kObszar(0, 30, 800, 500);   // a panel above it
const QMargins kRamka(4, 24, 4, 4);

class TDuze : public TForm {
public:
    explicit TDuze(QSize klient) : TForm("Duze") {
        SetClientSize(klient.width(), klient.height());
        Gorny.SetBounds(8, 8, 80, 25);
        Srodek.SetBounds(klient.width() / 2, klient.height() / 2, 80, 22);
        Dolny.SetBounds(klient.width() - 90, klient.height() - 33, 80, 25);
        Created();
    }
    TButton Gorny{this, "Gorny"};
    TEdit Srodek{this, "Srodek"};
    TButton Dolny{this, "Dolny"};
};

struct Ekran : ::testing::Test {
    kwtest::Harness h;
    void SetUp() override {
        SetWorkArea(kObszar);
        SetFrameMargins(kRamka);
    }
    void TearDown() override {
        SetWorkArea(QRect());
        SetFrameMargins(QMargins());
    }
};

// The whole window with its frame, where it stands.
QRect Ramka(const TForm& f) {
    return QRect(f.Left(), f.Top(), f.Widget()->width() + kRamka.left() + kRamka.right(),
                 f.Widget()->height() + kRamka.top() + kRamka.bottom());
}

bool CalyWidoczny(const TControl& c) { return c.Widget()->visibleRegion() == QRegion(c.Widget()->rect()); }

void Tab(QWidget* w) {
    static quint64 chwila = 9000;
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    tab.setTimestamp(++chwila);
    QApplication::sendEvent(w, &tab);
}

}  // namespace

TEST_F(Ekran, AWindowLargerThanTheWorkAreaStandsInsideItAndScrolls) {
    enum Miejsce { Srodek, Podane, Dowolne };
    struct Przypadek {
        const char* opis;
        QSize klient;
        Miejsce miejsce;
        QPoint podane;   // the outer frame's place, when the window sets it
        bool staly = false;   // a fixed border
    };
    const Przypadek przypadki[] = {
        {"taller, centred", {600, 731 + 48}, Srodek, {}},
        {"taller, fixed border, centred", {624, 731 + 48}, Srodek, {}, true},
        {"wider, centred", {1062, 361}, Srodek, {}},
        {"taller and wider, centred", {1000, 900}, Srodek, {}},
        {"taller, placed above the screen", {600, 700}, Podane, {-20, -200}},
        {"wider, placed off to the right", {900, 300}, Podane, {500, 100}},
        {"taller, placed nowhere", {300, 600}, Dowolne, {}},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        TDuze f(p.klient);
        if (p.staly) f.SetFixedBorder(false);
        if (p.miejsce == Srodek) f.CentreOnDesktop();
        if (p.miejsce == Podane)
            f.SetBounds(p.podane.x(), p.podane.y(), p.klient.width() + kRamka.left() + kRamka.right(),
                        p.klient.height() + kRamka.top() + kRamka.bottom());
        f.Show();
        EXPECT_TRUE(f.Scrolled());
        if (p.staly) { EXPECT_EQ(f.Widget()->minimumSize(), f.Widget()->maximumSize()); }
        EXPECT_TRUE(kObszar.contains(Ramka(f))) << Ramka(f).x() << "," << Ramka(f).y() << " " << Ramka(f).width()
                                                << "x" << Ramka(f).height();
        // Its controls keep the window's size: it reads back what it set.
        EXPECT_EQ(f.ClientWidth(), p.klient.width());
        EXPECT_EQ(f.ClientHeight(), p.klient.height());
        EXPECT_EQ(f.Height(), p.klient.height() + kRamka.top() + kRamka.bottom());
        EXPECT_EQ(f.Dolny.Widget()->geometry(), QRect(p.klient.width() - 90, p.klient.height() - 33, 80, 25));
        // It opens at its top left; Tab reaches the control out of sight and scrolls it into view.
        EXPECT_TRUE(CalyWidoczny(f.Gorny));
        EXPECT_FALSE(CalyWidoczny(f.Dolny));
        f.Gorny.SetFocus();
        Tab(f.Gorny.Widget());
        Tab(f.Srodek.Widget());
        EXPECT_EQ(f.Widget()->focusWidget(), f.Dolny.Widget());
        EXPECT_TRUE(CalyWidoczny(f.Dolny));
        // And the scroll bars reach the far corner.
        auto* obszar = f.Widget()->findChild<QScrollArea*>();
        ASSERT_TRUE(obszar);
        obszar->verticalScrollBar()->setValue(0);
        obszar->horizontalScrollBar()->setValue(0);
        EXPECT_FALSE(CalyWidoczny(f.Dolny));
        obszar->verticalScrollBar()->setValue(obszar->verticalScrollBar()->maximum());
        obszar->horizontalScrollBar()->setValue(obszar->horizontalScrollBar()->maximum());
        EXPECT_TRUE(CalyWidoczny(f.Dolny));
        f.Hide();
    }
}

TEST_F(Ekran, AWindowThatFitsKeepsItsSizeAndPlace) {
    const QSize klient(500, 400);
    const QSize zRamka(508, 428);
    {
        TDuze f(klient);
        f.CentreOnDesktop();
        f.Show();
        EXPECT_FALSE(f.Scrolled());
        EXPECT_EQ(f.Widget()->size(), klient);
        EXPECT_EQ(Ramka(f), QRect(QPoint(kObszar.x() + (800 - zRamka.width()) / 2, kObszar.y() + (500 - zRamka.height()) / 2), zRamka));
        EXPECT_TRUE(CalyWidoczny(f.Dolny));
        f.Hide();
    }
    {
        // Placed by the window, even partly off the work area: its own choice stands.
        TDuze f(klient);
        f.SetBounds(-10, 0, zRamka.width(), zRamka.height());
        f.Show();
        EXPECT_FALSE(f.Scrolled());
        EXPECT_EQ(QRect(f.Left(), f.Top(), f.Width(), f.Height()), QRect(QPoint(-10, 0), zRamka));
        EXPECT_EQ(f.Widget()->size(), klient);
        f.Hide();
    }
    {
        // The whole work area, as the report windows take it.
        TDuze f(klient);
        f.SetBounds(kObszar.x(), kObszar.y(), kObszar.width(), kObszar.height());
        f.Show();
        EXPECT_FALSE(f.Scrolled());
        EXPECT_EQ(Ramka(f), kObszar);
        EXPECT_EQ(f.ClientHeight(), 500 - 28);
        f.Hide();
    }
    {
        // Made smaller than the work area after it was larger: no scroll bars any more.
        TDuze f(QSize(900, 300));
        f.Show();
        EXPECT_TRUE(f.Scrolled());
        f.SetClientSize(klient.width(), klient.height());
        EXPECT_FALSE(f.Scrolled());
        EXPECT_EQ(f.Widget()->size(), klient);
        EXPECT_TRUE(CalyWidoczny(f.Gorny));
        f.Hide();
    }
}

namespace {

// A picture with the window's button in a band below it, as the help windows
// have, and a field after it: beside the button when `obok`, else at the top.
class TZPrzyciskiem : public TForm {
public:
    TZPrzyciskiem(QSize obraz, bool obok) : TForm("ZPrzyciskiem") {
        SetClientSize(obraz.width(), obraz.height() + 48);
        Gorny.SetBounds(8, 8, 80, 22);
        Nad.SetBounds(8, obraz.height() - 22, 80, 22);
        Zamknij.SetBounds((obraz.width() - 100) / 2, obraz.height() + 10, 100, 28);
        Zamknij.SetCaption("&Zamknij");
        Zamknij.OnClick = [this] { ++klikniecia; };
        KeepInViewAtBottom(Zamknij);
        Obok.SetBounds(obok ? 8 : 100, obok ? obraz.height() + 12 : 8, 80, 22);
        SetFixedBorder(false);
        CentreOnDesktop();
        Created();
    }
    TEdit Gorny{this, "Gorny"};
    TEdit Nad{this, "Nad"};
    TButton Zamknij{this, "Zamknij"};
    TEdit Obok{this, "Obok"};
    int klikniecia = 0;
};

// Clicked where it stands in the window, as the user would: whatever is there gets the click.
void KliknijW(const TForm& f, const TControl& c) {
    const QPoint p = c.Widget()->mapTo(f.Widget(), c.Widget()->rect().center());
    QWidget* tam = f.Widget()->childAt(p);
    ASSERT_TRUE(tam);
    const QPoint u = tam->mapFrom(f.Widget(), p);
    QMouseEvent wcisniety(QEvent::MouseButtonPress, u, tam->mapToGlobal(u), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent puszczony(QEvent::MouseButtonRelease, u, tam->mapToGlobal(u), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(tam, &wcisniety);
    QApplication::sendEvent(tam, &puszczony);
}

}  // namespace

// A window cut to the work area's height shows the controls it keeps in view
// in a strip below what scrolls: on screen when it opens, where they were
// across, and usable by click, Tab and their letter. What scrolls ends above
// the strip unless something else stands lower; a window that fits is as set.
TEST_F(Ekran, AWindowKeepsItsButtonInViewWhileItScrolls) {
    struct Przypadek {
        const char* opis;
        QSize obraz;
        bool obok;
        bool pasek;   // the button below what scrolls
    };
    const Przypadek przypadki[] = {
        {"taller", {624, 731}, false, true},
        {"taller, a field beside the button", {624, 731}, true, true},
        {"taller and wider", {1000, 731}, false, true},
        {"only wider", {1000, 300}, false, false},
        {"fits", {600, 400}, false, false},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        TZPrzyciskiem f(p.obraz, p.obok);
        f.Show();
        EXPECT_EQ(f.Scrolled(), p.obraz.width() > 792 || p.obraz.height() + 48 > 472);
        EXPECT_TRUE(kObszar.contains(Ramka(f)));
        EXPECT_EQ(f.ClientHeight(), p.obraz.height() + 48);
        const QRect projekt(f.Zamknij.Left(), f.Zamknij.Top(), 100, 28);
        const QRect wOknie(f.Zamknij.Widget()->mapTo(f.Widget(), QPoint()), f.Zamknij.Widget()->size());
        if (!p.pasek) {
            EXPECT_EQ(f.Zamknij.Widget()->parentWidget(), f.ClientWidget());
            EXPECT_EQ(f.Zamknij.Widget()->geometry(), projekt);
            if (!f.Scrolled()) { EXPECT_EQ(f.Widget()->size(), QSize(f.ClientWidth(), f.ClientHeight())); }
            if (!f.Scrolled()) { EXPECT_EQ(wOknie, projekt); }
            f.Hide();
            continue;
        }
        // Where it was across, in a strip of the band's height at the bottom, with the window's margins.
        auto* obszar = f.Widget()->findChild<QScrollArea*>();
        ASSERT_TRUE(obszar);
        EXPECT_EQ(obszar->verticalScrollBar()->value(), 0);
        EXPECT_TRUE(CalyWidoczny(f.Zamknij));
        EXPECT_EQ(wOknie, QRect(projekt.x(), f.Widget()->height() - 38, 100, 28));
        EXPECT_EQ(obszar->geometry(), QRect(0, 0, f.Widget()->width(), f.Widget()->height() - 48));
        // Clicked where it shows, it runs its handler; its letter presses it (the click follows in a moment).
        KliknijW(f, f.Zamknij);
        EXPECT_EQ(f.klikniecia, 1);
        f.Widget()->activateWindow();
        QApplication::processEvents();
        QTest::keyClick(f.Widget(), Qt::Key_Z, Qt::AltModifier);
        EXPECT_TRUE(static_cast<QAbstractButton*>(f.Zamknij.Widget())->isDown());
        // Tab keeps its order, in and out of the strip, and scrolls to what it reaches.
        f.Nad.SetFocus();
        Tab(f.Nad.Widget());
        EXPECT_EQ(f.Widget()->focusWidget(), f.Zamknij.Widget());
        Tab(f.Zamknij.Widget());
        EXPECT_EQ(f.Widget()->focusWidget(), f.Obok.Widget()) << f.Widget()->focusWidget()->metaObject()->className();
        EXPECT_TRUE(CalyWidoczny(f.Obok));
        // Scrolled to the end: the picture's last row above the strip, and nothing cut.
        obszar->verticalScrollBar()->setValue(obszar->verticalScrollBar()->maximum());
        EXPECT_TRUE(CalyWidoczny(f.Nad));
        const TEdit& najnizszy = p.obok ? f.Obok : f.Nad;   // what stands in the band scrolls too
        EXPECT_TRUE(CalyWidoczny(najnizszy));
        EXPECT_EQ(najnizszy.Widget()->mapTo(f.Widget(), QPoint(0, najnizszy.Height())).y(), obszar->viewport()->height());
        // Made to fit, it is back where it was set.
        f.SetClientSize(600, 400);
        EXPECT_FALSE(f.Scrolled());
        EXPECT_EQ(f.Zamknij.Widget()->parentWidget(), f.ClientWidget());
        EXPECT_EQ(f.Zamknij.Widget()->geometry(), projekt);
        EXPECT_TRUE(f.Zamknij.Widget()->isVisible());
        f.Hide();
    }
}

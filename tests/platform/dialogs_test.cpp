// The stock dialogs speak Polish; the boxes whose texts are fixed keep them;
// a message box is as wide as its longest line.
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include "platform/app.h"
#include "platform/dialogs.h"
#include "platform/form.h"
#include "core/text.h"
#include "scripted.h"

using namespace plat;

namespace {

std::vector<std::string> Przyciski(const QMessageBox& box) {
    std::vector<std::string> v;
    for (const QAbstractButton* b : box.buttons()) v.push_back(fromQ(b->text()));
    return v;
}

}  // namespace

TEST(Dialogs, ThePrintDialogSpeaksPolish) {
    ASSERT_TRUE(InstallTranslations()) << "Qt's Polish translation (qt6-translations-l10n) is not installed";
    QPrinter printer;
    QPrintDialog dialog(&printer);
    const auto* przyciski = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(przyciski, nullptr);
    std::vector<std::string> teksty;
    for (const QAbstractButton* b : przyciski->buttons()) teksty.push_back(toUtf8(fromQ(b->text())));
    std::sort(teksty.begin(), teksty.end());
    EXPECT_EQ(teksty, (std::vector<std::string>{"&Opcje >>", "Anuluj", "Wy&drukuj"}));
}

TEST(Dialogs, BoxesWithFixedTextsKeepThem) {
    ASSERT_TRUE(InstallTranslations());
    struct Przypadek {
        MsgKind kind;
        std::vector<std::string> przyciski;
        QMessageBox::Icon ikona;
    };
    const Przypadek przypadki[] = {
        {MsgKind::WarningYesNo, {"&Yes", "&No"}, QMessageBox::Warning},
        {MsgKind::OwnerYesNo, {"Tak", "Nie"}, QMessageBox::NoIcon},
        {MsgKind::Plain, {"OK"}, QMessageBox::NoIcon},
        {MsgKind::Info, {"OK"}, QMessageBox::Information},
        {MsgKind::Exception, {"OK"}, QMessageBox::Critical},
    };
    for (const auto& p : przypadki) {
        const auto box = MakeMessageBox(p.kind, "Tytuł", "Czy przerwać operację?");
        EXPECT_EQ(Przyciski(*box), p.przyciski);
        EXPECT_EQ(box->icon(), p.ikona);
        EXPECT_EQ(fromQ(box->windowTitle()), "Tytuł");
        EXPECT_EQ(fromQ(box->text()), "Czy przerwać operację?");
    }
    // The captions the program gives them.
    kwtest::Harness h;
    class TOkno : public TForm {
    public:
        TOkno() : TForm("Okno") { SetCaption("Kwitownik_LIVRA    ver. 0.99"); }
    } okno;
    WarningYesNo("Czy przerwać operację?");
    OwnerYesNo(okno, "Czy na pewno chcesz opuścić program?");
    ShowMessage("Brak danych do wydrukowania");
    ASSERT_EQ(h.dialogs.Log().size(), 3u);
    EXPECT_EQ(h.dialogs.Log()[0].caption, "Warning");
    EXPECT_EQ(h.dialogs.Log()[1].caption, "Kwitownik_LIVRA    ver. 0.99");
    EXPECT_EQ(h.dialogs.Log()[2].caption, "Vorlan Raporty");
}

TEST(Dialogs, AMessageBoxIsAsWideAsItsLongestLine) {
    const std::string tekst =
        "W zadanym zakresie raportu nastąpiła 1 krotna zmiana waluty ewidencyjnej.\r\n"
        "Raport został podzielony na 2 rap. Oddzielnie dla każdej z walut.";
    const auto box = MakeMessageBox(MsgKind::Plain, "Vorlan Raporty", tekst);
    box->show();
    const auto* etykieta = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(etykieta, nullptr);
    const QFontMetrics fm(etykieta->font());
    const int najdluzsza =
        fm.horizontalAdvance(toQ("W zadanym zakresie raportu nastąpiła 1 krotna zmiana waluty ewidencyjnej."));
    EXPECT_GE(etykieta->width(), najdluzsza);
    // Two lines, not more.
    EXPECT_LE(etykieta->height(), 3 * fm.lineSpacing());
    box->hide();
}

TEST(Dialogs, AMessageBoxNeverGrowsPastTheWorkArea) {
    const QRect obszar = WorkArea();
    const QMargins ramka = FrameMargins();
    const QMessageBox zwykly;   // Qt's own box: how its text takes the mouse
    const auto* zwyklaEtykieta = zwykly.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(zwyklaEtykieta, nullptr);
    struct Przypadek {
        MsgKind kind;
        int wiersze;
        bool przewijany;
    };
    const Przypadek przypadki[] = {
        {MsgKind::Plain, 3, false},
        {MsgKind::Info, 3, false},
        {MsgKind::OwnerYesNo, 3, false},
        {MsgKind::Plain, 2000, true},
        {MsgKind::Info, 2000, true},
        {MsgKind::OwnerYesNo, 2000, true},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.wiersze);
        std::string tekst, pokazany;
        for (int i = 1; i <= p.wiersze; ++i) {
            const std::string wiersz = Format("Raport %04d: plik raportu uszkodzony.", i);
            tekst += wiersz + "\r\n";
            pokazany += wiersz + "\n";
        }
        const auto box = MakeMessageBox(p.kind, "Vorlan Raporty", tekst);
        box->show();
        QApplication::processEvents();
        EXPECT_LE(box->height() + ramka.top() + ramka.bottom(), obszar.height());
        // Every button wholly inside the box.
        for (const QAbstractButton* b : box->buttons()) {
            const QRect r(b->mapTo(box.get(), QPoint(0, 0)), b->size());
            EXPECT_TRUE(box->rect().contains(r)) << fromQ(b->text());
        }
        const auto* etykieta = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(etykieta, nullptr);
        const auto* obszarTekstu = box->findChild<QScrollArea*>();
        const QFontMetrics fm(etykieta->font());
        EXPECT_GE(etykieta->height(), p.wiersze * fm.lineSpacing());   // the whole text, scrolled or not
        EXPECT_EQ(fromQ(box->text()), pokazany);
        if (p.przewijany) {
            ASSERT_NE(obszarTekstu, nullptr);
            EXPECT_LT(obszarTekstu->viewport()->height(), etykieta->height());
            EXPECT_TRUE(obszarTekstu->verticalScrollBar()->isVisible());
            EXPECT_TRUE(etykieta->textInteractionFlags() & Qt::TextSelectableByMouse);
            EXPECT_TRUE(etykieta->textInteractionFlags() & Qt::TextSelectableByKeyboard);
        } else {
            // The box as it always was: the text straight in the box, no scroll bar.
            EXPECT_EQ(obszarTekstu, nullptr);
            EXPECT_EQ(etykieta->parentWidget(), box.get());
            EXPECT_EQ(etykieta->textInteractionFlags(), zwyklaEtykieta->textInteractionFlags());
            EXPECT_LT(box->height(), 8 * fm.lineSpacing() + 80);
        }
        box->hide();
    }
}

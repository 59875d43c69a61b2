// The stock dialogs speak Polish; the boxes whose texts are fixed keep them;
// a message box is as wide as its longest line.
#include <gtest/gtest.h>

#include <algorithm>

#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include "platform/app.h"
#include "platform/dialogs.h"
#include "platform/form.h"
#include "platform/text.h"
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

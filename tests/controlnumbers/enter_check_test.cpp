// Enter in a grid cell being edited runs the window's check, and its message
// is closed as a user closes it: the program goes on, the window stays open
// with every value typed. Real key and mouse events through the window system
// into the open cell editor, and the real message boxes.
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "check_fixture.h"
#include "controlnumbers/daily_window.h"
#include "controlnumbers/receipt_window.h"
#include "platform/dialogs.h"
#include "core/text.h"

using namespace kwtest;

namespace {

enum class Wejscie { Pisanie, DwaKlikniecia };
enum class Zamkniecie { Enter, Spacja, Esc, KlikOK };

struct Przypadek {
    std::string opis;
    bool dobowy;       // the daily-report window, else the receipt window
    bool druga;        // the daily report's second grid
    Wejscie wejscie;
    Zamkniecie zamkniecie;
};

std::vector<Przypadek> Przypadki() {
    const struct {
        const char* nazwa;
        bool dobowy, druga;
    } siatki[] = {{"daily_taxed", true, false}, {"daily_exempt", true, true}, {"receipt_goods", false, false}};
    const struct {
        const char* nazwa;
        Wejscie w;
    } wejscia[] = {{"typed", Wejscie::Pisanie}, {"double_click", Wejscie::DwaKlikniecia}};
    const struct {
        const char* nazwa;
        Zamkniecie z;
    } zamkniecia[] = {{"enter", Zamkniecie::Enter},
                      {"space", Zamkniecie::Spacja},
                      {"esc", Zamkniecie::Esc},
                      {"click_ok", Zamkniecie::KlikOK}};
    std::vector<Przypadek> v;
    for (const auto& s : siatki)
        for (const auto& w : wejscia)
            for (const auto& z : zamkniecia)
                v.push_back({std::string(s.nazwa) + "_" + w.nazwa + "_" + z.nazwa, s.dobowy, s.druga, w.w, z.z});
    return v;
}

void PrintTo(const Przypadek& p, std::ostream* os) { *os << p.opis; }

struct EnterWSiatce : NumerTest, ::testing::WithParamInterface<Przypadek> {};

QWindow* Okno(const plat::TForm& f) { return f.Widget()->windowHandle(); }

bool EdytorOtwarty(const QWidget& siatka) {
    for (const QLineEdit* e : siatka.findChildren<QLineEdit*>())
        if (e->isVisible()) return true;
    return false;
}

// Closes every message box as it shows, the way the case says; keeps their texts.
class Zamykacz {
public:
    explicit Zamykacz(Zamkniecie z) : z_(z) {
        QObject::connect(&t_, &QTimer::timeout, [this] { zamknij(); });
        t_.start(5);
    }
    std::vector<std::string> teksty;

private:
    void zamknij() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box == ostatni_) return;
        ostatni_ = box;
        teksty.push_back(plat::fromQ(box->text()));
        QWindow* w = box->windowHandle();
        switch (z_) {
            case Zamkniecie::Enter: QTest::keyClick(w, Qt::Key_Return); break;
            case Zamkniecie::Spacja: QTest::keyClick(w, Qt::Key_Space); break;
            case Zamkniecie::Esc: QTest::keyClick(w, Qt::Key_Escape); break;
            case Zamkniecie::KlikOK:
                QTest::mouseClick(box->defaultButton(), Qt::LeftButton);
                break;
        }
    }
    Zamkniecie z_;
    QTimer t_;
    QPointer<QMessageBox> ostatni_;   // a box freed may give its place to the next
};

}  // namespace

TEST_P(EnterWSiatce, TheCheckRunsAndTheWindowKeepsEveryValue) {
    const Przypadek& p = GetParam();
    plat::TForm& okno = p.dobowy ? static_cast<plat::TForm&>(*kw::NrKontrolnyRapDobowego)
                                 : static_cast<plat::TForm&>(*kw::NrKontrolnyPar);
    plat::TStringGrid& g = !p.dobowy ? kw::NrKontrolnyPar->StringGrid1
                           : p.druga ? kw::NrKontrolnyRapDobowego->StringGrid2
                                     : kw::NrKontrolnyRapDobowego->StringGrid1;
    plat::TEdit& numer = p.dobowy ? kw::NrKontrolnyRapDobowego->Edit1 : kw::NrKontrolnyPar->Edit1;
    std::vector<std::string> teksty;
    h.dialogs.OnModal(okno.Name(), [&](plat::TForm&) {
        plat::SetDialogs(nullptr);   // the real boxes, closed by real events
        numer.SetText("7");
        // Left empty, the daily report's "KWOTY ŁĄCZNE" brings a message of its own first.
        if (p.dobowy) kw::NrKontrolnyRapDobowego->Edit4.SetText("");
        auto* widok = static_cast<QTableWidget*>(g.Widget());
        widok->setCurrentIndex({});   // as a window just opened: no cell chosen yet
        const QRect komorka = widok->visualRect(widok->model()->index(1, 0));
        QTest::mouseClick(widok->viewport(), Qt::LeftButton, {}, komorka.center());
        if (p.wejscie == Wejscie::DwaKlikniecia)
            QTest::mouseDClick(widok->viewport(), Qt::LeftButton, {}, komorka.center());
        else
            QTest::keyClick(Okno(okno), Qt::Key_5);
        EXPECT_TRUE(EdytorOtwarty(*widok));
        {
            Zamykacz z(p.zamkniecie);
            QTest::keyClick(Okno(okno), Qt::Key_Return);
            QApplication::processEvents();
            teksty = z.teksty;
        }
        QApplication::processEvents();
        EXPECT_TRUE(okno.Visible());
        EXPECT_EQ(g.Cells(0, 1), p.wejscie == Wejscie::Pisanie ? "5" : "");
        EXPECT_EQ(numer.Text(), "7");
        plat::SetDialogs(&h.dialogs);
        g.SetCell(0, 1, "");
        okno.Close();
    });
    okno.ShowModal();
    std::vector<std::string> oczekiwane{"Numer kontrolny błędny."};
    if (p.dobowy)
        oczekiwane.insert(oczekiwane.begin(),
                          "Błedna wartość: KWOTY ŁĄCZNE OD RAP. 1 DO N - ŁĄCZNA KWOTA PTU. Przyjęto że równa 0,00.");
    EXPECT_EQ(teksty, oczekiwane);
}

INSTANTIATE_TEST_SUITE_P(Okna, EnterWSiatce, ::testing::ValuesIn(Przypadki()),
                         [](const ::testing::TestParamInfo<Przypadek>& i) { return i.param.opis; });

/*
 * Provides the shared helpers for the control-number window tests. A global gtest environment
 * creates the two check windows and their two help windows once, publishes them through the kw
 * globals, and clears those globals before destroying the windows at the end of the run. The
 * typing helpers turn each byte into a key press and a release, and send them to a grid's visible
 * in-place line edit whenever one is open. Karta builds one generated card on first use, which the
 * lookup helpers then search, and NumerTest sets up and resets the work area and the edition flags
 * around each test.
 */
#include "check_fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRect>

#include "controlnumbers/daily_window.h"
#include "controlnumbers/help_window.h"
#include "controlnumbers/receipt_window.h"
#include "platform/app.h"
#include "core/text.h"
#include "reader/globals.h"

namespace kwtest {

namespace {

// The windows live for the whole test program, as they do for a run; not
// created through the application, whose first window becomes the main window.
class OknaNumerowKontrolnych : public ::testing::Environment {
public:
    // Runs once before the first test. Each window is created before its global is assigned, so no
    // global ever points at a window that does not exist yet.
    void SetUp() override {
        raport_ = std::make_unique<kw::TNrKontrolnyRapDobowego>();
        paragon_ = std::make_unique<kw::TNrKontrolnyPar>();
        pomocRaportu_ = std::make_unique<kw::TPomocNrKontrolnyRapDobowego>();
        pomocParagonu_ = std::make_unique<kw::TPomocNrKontrolnyPar>();
        kw::NrKontrolnyRapDobowego = raport_.get();
        kw::NrKontrolnyPar = paragon_.get();
        kw::PomocNrKontrolnyRapDobowego = pomocRaportu_.get();
        kw::PomocNrKontrolnyPar = pomocParagonu_.get();
    }
    // The globals are nulled before the windows are destroyed, so none stays published to a dead
    // window; the windows are then released in the reverse order of their creation.
    void TearDown() override {
        kw::NrKontrolnyRapDobowego = nullptr;
        kw::NrKontrolnyPar = nullptr;
        kw::PomocNrKontrolnyRapDobowego = nullptr;
        kw::PomocNrKontrolnyPar = nullptr;
        pomocParagonu_.reset();
        pomocRaportu_.reset();
        paragon_.reset();
        raport_.reset();
    }

private:
    std::unique_ptr<kw::TNrKontrolnyRapDobowego> raport_;
    std::unique_ptr<kw::TNrKontrolnyPar> paragon_;
    std::unique_ptr<kw::TPomocNrKontrolnyRapDobowego> pomocRaportu_;
    std::unique_ptr<kw::TPomocNrKontrolnyPar> pomocParagonu_;
};

// The call runs during static initialisation, and gtest takes ownership of the environment. The
// constant only gives that call an initialiser to sit in.
[[maybe_unused]] ::testing::Environment* const kOkna = ::testing::AddGlobalTestEnvironment(new OknaNumerowKontrolnych);

}  // namespace

namespace {

// Letters map to Qt::Key_A..Key_Z whatever their case, for example 'c' gives Key_A + 2, which is
// Key_C. Digits map to Key_0..Key_9 and space to Key_Space. Any other byte, such as a comma or a
// cp1250 letter, gets key code 0, so only the event's text carries it.
int KodKlawisza(char c) {
    if (c >= 'a' && c <= 'z') return Qt::Key_A + (c - 'a');
    if (c >= 'A' && c <= 'Z') return Qt::Key_A + (c - 'A');
    if (c >= '0' && c <= '9') return Qt::Key_0 + (c - '0');
    if (c == ' ') return Qt::Key_Space;
    return 0;
}

// The counter is shared by every call, so the press and release timestamps keep rising across the
// whole run: 1001, 1002, and so on.
void Wyslij(QWidget* w, int key, const QString& text) {
    // Each press its own moment, as real key presses have.
    static quint64 chwila = 1000;
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    down.setTimestamp(++chwila);
    QApplication::sendEvent(w, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    up.setTimestamp(++chwila);
    QApplication::sendEvent(w, &up);
}

// The editor a grid opened for its current cell, if any.
QWidget* Edytor(QWidget* grid) {
    // Returns the first visible QLineEdit child, or nullptr when no cell editor is open, in which
    // case the grid itself gets the keys.
    for (auto* e : grid->findChildren<QLineEdit*>())
        if (e->isVisible()) return e;
    return nullptr;
}

}  // namespace

void Klawisz(plat::TControl& c, int qtKey, std::string_view text) {
    QWidget* w = c.Widget();
    if (auto* e = Edytor(w)) w = e;
    Wyslij(w, qtKey, plat::toQ(text));
}

// Focus is set once, but the editor is looked up again for each character, because an earlier key
// may just have opened the grid's in-place editor.
void Wpisz(plat::TControl& c, std::string_view cp1250) {
    c.SetFocus();
    for (char ch : cp1250) {
        QWidget* w = c.Widget();
        if (auto* e = Edytor(w)) w = e;
        Wyslij(w, KodKlawisza(ch), plat::toQ(std::string_view(&ch, 1)));
    }
}

void Wpisz(plat::TStringGrid& g, int col, int row, std::string_view cp1250) {
    // Moving to the cell closes the editor of the one before, as the arrow keys would.
    g.SetCurrentCell(col, row);
    // The cast selects the TControl overload, so this call types into the grid and does not
    // recurse into this function.
    Wpisz(static_cast<plat::TControl&>(g), cp1250);
}

// The sign is split off first so that the division and modulo work on a non-negative value. For
// example, -638 gives a = 638, so "6" and "38" produce "-6,38", and 5 gives "0,05".
std::string Kwota(std::int64_t grosze) {
    const bool minus = grosze < 0;
    const std::int64_t a = minus ? -grosze : grosze;
    return plat::Format("%s%lld,%02lld", minus ? "-" : "", static_cast<long long>(a / 100), static_cast<long long>(a % 100));
}

const cardgen::Truths& Karta() {
    // The card is generated on the first call only and then shared by all tests. Its documents are
    // kept so that Dokument can search them.
    static const cardgen::Truths t = [] {
        cardgen::Options o;
        o.days = 4;
        o.receipts = {6, 8};
        o.itemsPerReceipt = {2, 4};
        o.invoices = {1, 2};
        o.cancelled = {1, 1};
        o.nonFiscal = {0, 1};
        o.stornoEvery = 3;
        o.keepDocuments = true;
        cardgen::MemorySink sink;
        return cardgen::Generate(o, sink);
    }();
    return t;
}

const cardgen::Report& RaportZFakturami() {
    // Returns the first report that has both invoices and receipts, and throws if the card has
    // none.
    for (const auto& r : Karta().reports)
        if (r.sums.invoices > 0 && r.sums.receipts > 0) return r;
    throw std::runtime_error("no report with invoices");
}

const cardgen::Document& Dokument(cardgen::DocKind kind, bool zeStornem) {
    for (const auto& r : Karta().reports)
        for (const auto& d : r.documents) {
            if (d.kind != kind) continue;
            bool storno = false;
            // A document counts as storno if any one of its items is a storno.
            for (const auto& it : d.items) storno = storno || it.storno;
            if (storno == zeStornem) return d;
        }
    throw std::runtime_error("no such document");
}

void NumerTest::SetUp() {
    // Each test runs on a fixed 1280x1000 work area, which TearDown resets to an empty QRect.
    plat::SetWorkArea(QRect(0, 0, 1280, 1000));
    kw::BiezacaEdycja = kw::Edycja::LaczeSzeregowe;
    kw::TrybLokalny = 1;
}

void NumerTest::TearDown() {
    // The windows outlive the test, so a help window left open by one test is hidden here to keep
    // it from showing in the next.
    for (plat::TForm* f : {static_cast<plat::TForm*>(kw::PomocNrKontrolnyRapDobowego),
                           static_cast<plat::TForm*>(kw::PomocNrKontrolnyPar)})
        f->Hide();
    plat::SetWorkArea(QRect());
}

std::vector<std::string> NumerTest::Komunikaty() const {
    std::vector<std::string> v;
    // Exception boxes are left out, so the list holds only the messages the windows themselves
    // show.
    for (const auto& s : h.dialogs.Log())
        if (s.kind != plat::MsgKind::Exception) v.push_back(s.text);
    return v;
}

}  // namespace kwtest

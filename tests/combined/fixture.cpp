/*
 * Generates a device once, remembers its output tree, and drives the combined-report window the
 * way a user does. Urzadzenie reads every path's bytes when it is built, so BezZmian can tell
 * whether anything was added, removed or changed. Okno owns a shown window and pins the clock for
 * its whole life, then reads back Memo1 and the dialog log. CalyRaport gives the last card's
 * folder first, then keeps giving the folder of the card the wizard's state names while
 * StanKreatora is 1. RaportZgodnyZPrawda wraps this with the lost-card notice check and the
 * comparison against the generator.
 */
#include "fixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../reports/summaries.h"
#include "platform/app.h"
#include "core/text.h"

namespace kwlacz {

namespace {

// Keys are full generic paths, with "/" appended for directories, so a directory swapped for a
// file of the same name still differs. Directories and other non-regular entries map to an empty
// string.
std::map<std::string, std::string> czytajDrzewo(const std::string& root) {
    std::map<std::string, std::string> m;
    for (const auto& e : std::filesystem::recursive_directory_iterator(plat::toUtf8(root))) {
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream s;
        if (e.is_regular_file()) s << in.rdbuf();
        m[e.path().generic_string() + (e.is_directory() ? "/" : "")] = s.str();
    }
    return m;
}

}  // namespace

Urzadzenie::Urzadzenie(const cardgen::Options& o) {
    // The snapshot is taken right after generation, so only what the tests and window do later can
    // show up as a change.
    t_ = cardgen::Generate(o, kwtest::TempDir() + "/out");
    pliki_ = czytajDrzewo(t_.outputFolder);
}

bool Urzadzenie::BezZmian() const { return czytajDrzewo(t_.outputFolder) == pliki_; }

Okno::Okno() {
    // The fixed time (15 June 2014, 12:34:56) makes the date and time lines of reports repeatable
    // across runs.
    plat::SetClock([] { return plat::TDateTime(plat::EncodeDate(2014, 6, 15).Val + plat::EncodeTime(12, 34, 56).Val); });
    w_ = std::make_unique<kw::TRaportyLaczne>();
    w_->Show();
}

Okno::~Okno() {
    w_->Hide();
    // The clock pin is dropped only after the window is hidden, so it lasts exactly the window's
    // life.
    plat::SetClock({});
}

void Okno::Dalej(const std::string& folder) {
    // The double click comes first so the step pressed next works on that folder.
    w_->DirectoryListBox1.DoubleClick(folder);
    w_->BitBtn1.Click();
}

std::vector<std::string> Okno::Linie() const {
    std::vector<std::string> v;
    const plat::TLines& l = w_->Memo1.Lines;
    for (int i = 0; i < l.Count(); ++i) v.emplace_back(l[i]);
    return v;
}

std::vector<std::string> Okno::Komunikaty() {
    std::vector<std::string> v;
    const auto& log = h.dialogs.Log();
    // widziane_ moves up to the log size, so each box is returned once and a second call with
    // nothing new gives an empty vector.
    for (; widziane_ < log.size(); ++widziane_) v.push_back(log[widziane_].text);
    return v;
}

bool Okno::KontrolkiWlaczone() const {
    // True only when the wizard is idle: buttons and kind choice enabled, memo visible, progress
    // bar hidden.
    return w_->BitBtn1.Enabled() && w_->BitBtn10.Enabled() && w_->RadioGroup2.Enabled() && w_->Memo1.Visible() &&
           !w_->ProgressBar1.Visible();
}

std::string BrakEtykiety(int karta) {
    return "Brak etykiety nośnika numer " + std::to_string(karta) +
           " w folderze ostatniego nośnika.\r\nRaporty dobowe z tego nośnika nie zostaną ujęte w raporcie.";
}

void CalyRaport(Okno& o, const Urzadzenie& u, bool pelny) {
    // The kind must be chosen before the first step, which starts the build.
    o.Rodzaj(pelny);
    o.Dalej(u.Folder(u.t().targetCard));
    while (kw::StanLacznych().StanKreatora == 1)
        o.Dalej(u.Folder(kw::StanLacznych().NumerBiezacegoNosnika));
}

std::vector<std::string> RaportWNowymOknie(const Urzadzenie& u, bool pelny) {
    Okno o;
    CalyRaport(o, u, pelny);
    return o.Linie();
}

std::vector<int> ObecneRaporty(const Urzadzenie& u) {
    std::vector<int> v;
    for (const cardgen::Report& r : u.t().reports)
        if (r.present) v.push_back(r.number);
    return v;
}

std::vector<std::string> RaportZgodnyZPrawda(const Urzadzenie& u, bool pelny) {
    Okno o;
    CalyRaport(o, u, pelny);
    // Exactly one box is expected, naming card 3, so this fits only devices whose card 3 is lost.
    EXPECT_EQ(o.Komunikaty(), std::vector<std::string>{BrakEtykiety(3)});
    const auto linie = o.Linie();
    kwrep::PorownajZPrawda(u.t(), linie, ObecneRaporty(u), pelny ? "full" : "short");
    return linie;
}

cardgen::Options MaleUrzadzenie(int szerokosc, bool faktury) {
    cardgen::Options o = cardgen::Preset("device");
    o.width = szerokosc;
    o.invoicesEnabled = faktury;
    o.receipts = {1, 1};
    o.itemsPerReceipt = {1, 1};
    o.invoices = faktury ? cardgen::Range{1, 1} : cardgen::Range{0, 0};
    o.cancelled = {0, 1};
    o.nonFiscal = {0, 0};
    o.discountEvery = 0;
    o.stornoEvery = 0;
    o.earlierCardSizes = {3, 3, 2};
    o.days = 3;
    o.rates = {{1, {"22,00 %", "7,00 %", "5,00 %", "0,00 %", "ZW.", "---", "---"}}, {5, cardgen::DefaultRates()}};
    o.currencies = {{1, "PLN"}, {2, "EUR"}, {4, "PLN"}};
    o.ramResets = {5};
    o.cancelledOverflowReports = {10};
    // A fixed seed keeps the golden texts byte-for-byte reproducible.
    o.seed = 9;
    return o;
}

}  // namespace kwlacz

// Shared set-up of the browsing-window tests: hand-made report files of a
// 42-column device, one print at a time, and generated cards opened in the
// window as the main window's command opens them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../reports/fixture.h"
#include "cardgen/cardgen.h"
#include "sales/browse_window.h"

namespace kwbrowse {

using Linie = std::vector<std::string>;

// A printed line: the text padded to 42 columns, then the marker characters.
std::string L(const std::string& tekst, const std::string& znacznik = "");
// Marker tails of the 42-column device.
inline const std::string Z1 = "\t", Z3 = "\t\t", Z4 = "  ", Z5 = " \t", Z6 = "\t ", Z11 = "\t\t\t", Z12 = "\t\t ";

// Prints as a device writes them, each ending with its marker-6 line.
Linie Naglowek();
Linie Paragon(int nr, int pozycji = 1);
Linie Faktura(int nr);
Linie Niefiskalny(int nr);
Linie Dobowy(int nr, int numerWydruku);
Linie operator+(Linie a, const Linie& b);

// Writes the lines with CR LF into folder/2014/03/DD/NNNN.txt; returns the path.
std::string ZapiszRaport(const std::string& folder, int nr, const Linie& linie, int dzien = 5);

// A window on a folder of hand-made files: its report list searched and
// sorted, ComboBox1 holding nr, chosen as a user picks it.
void Wybierz(kw::TPrzegladanieSprzedazy& w, const std::string& folder, int nr);

std::vector<std::string> Memo(const kw::TPrzegladanieSprzedazy& w);
std::vector<std::string> Pozycje(const plat::TComboBox& c);

// The window's test base: a fixed work area, the serial-link edition, width 42,
// and a fresh folder for the card.
struct Test : kwtest::OknoTest {
    std::string folder = kwtest::TempDir();
    void SetUp() override {
        kwtest::OknoTest::SetUp();
        kw::FolderKopiiElektronicznej = ZUkosnikiem(folder);
    }
};

// A generated card opened as the command opens the window: the card folder
// is the shared folder, the window shown.
class Karta {
public:
    explicit Karta(const cardgen::Options& o);
    kw::TPrzegladanieSprzedazy& w() { return *w_; }
    const cardgen::Truths& t() const { return t_; }
    const cardgen::Report& raport() const { return t_.report(nr_); }
    // The lines of a report's file.
    Linie Plik(int nr) const;
    void WybierzRaport(int nr);
private:
    cardgen::Truths t_;
    std::unique_ptr<kw::TPrzegladanieSprzedazy> w_;
    int nr_ = 0;
};

// A small card: two days of receipts, invoices, cancelled receipts and
// non-fiscal prints in mixed order.
cardgen::Options MalaKartaSprzedazy();

}  // namespace kwbrowse

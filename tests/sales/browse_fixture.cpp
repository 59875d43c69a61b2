/*
 * Builds report files for the browsing-window tests line by line, as a 42-column device prints
 * them. Each print is an opening line, a body and a closing block ending in a marker-6 line.
 * Prints are joined with operator+ and written with CR LF into a dated folder. Wybierz then
 * reproduces a user choosing a report in a window on such a folder. Karta generates a card, opens
 * the window on it and reads the starting report number from ComboBox1.
 */
#include "browse_fixture.h"

#include <cstdio>
#include <filesystem>

#include "core/fs.h"
#include "core/lines.h"
#include "core/text.h"
#include "reader/report_files.h"

namespace kwbrowse {

namespace {
// Zero-pads to five digits, so 12 gives "00012". Wider numbers print in full.
std::string piec(int n) {
    char b[16];
    std::snprintf(b, sizeof b, "%05d", n);
    return b;
}
// The closing line is the print number, "/0005", blanks up to column 34 and the time. For nr 12
// that is "00012/0005", 24 blanks and "08:01:00", exactly 42 columns before the Z5 tail. The given
// lines and an empty Z6 line follow it.
Linie zamkniecie(int nr, const std::vector<std::string>& po) {
    std::string z = piec(nr) + "/0005";
    z.resize(34, ' ');
    Linie l{L(z + "08:01:00", Z5)};
    for (const auto& s : po) l.push_back(L(s));
    l.push_back(L("", Z6));
    return l;
}
}  // namespace

// Pads only text shorter than 42 columns. Longer text is kept whole, which pushes the marker to
// the right.
std::string L(const std::string& tekst, const std::string& znacznik) {
    std::string s = tekst;
    if (s.size() < 42) s.resize(42, ' ');
    return s + znacznik;
}

// Takes the left side by value and appends to that copy, so chained sums leave every operand
// untouched.
Linie operator+(Linie a, const Linie& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Linie Naglowek() { return {L("      K O P I A   K O N T R O L N A"), L("          FIRMA HANDLOWA TESTOWA")}; }

// Item lines are built by hand with no marker. The sum line pads "S U M A    PLN" so the total,
// 2,00 per item (3 items give "6,00"), ends at column 42. With one item the closing line is at
// index 5, the index the number tests overwrite and cut at.
Linie Paragon(int nr, int pozycji) {
    Linie l{L("05-03-2014                           08:00", Z1), L("     P A R A G O N   F I S K A L N Y")};
    // The PTU letter in column 42, as the device prints it.
    const std::string pozycja = "Chleb " + std::to_string(nr) + " 1x2,00", wartosc = "2,00 A";
    for (int k = 0; k < pozycji; ++k) l.push_back(pozycja + std::string(42 - pozycja.size() - wartosc.size(), ' ') + wartosc + " ");
    l.push_back(L(std::string(42, '-'), Z4));
    const std::string suma = std::to_string(2 * pozycji) + ",00";
    l.push_back("S U M A    PLN" + std::string(42 - 14 - suma.size(), ' ') + suma);
    return l + zamkniecie(nr, {"               ABC 12345678", "KONTROLNY", ""});
}

// The closing block is at index 7. Cutting from index 6 drops the payable line and the whole
// closing block.
Linie Faktura(int nr) {
    Linie l{L("05-03-2014                           08:10", Z1), L("       F A K T U R A   V A T"),
            L("Masło " + std::to_string(nr)), L("1x5,00                               5,00", Z11), L("PTU A 23,00 %"),
            L(std::string(42, '-'), Z12), L("D O   Z A P Ł A T Y    PLN           5,00")};
    return l + zamkniecie(nr, {"               ABC 12345678", "KONTROLNY"});
}

Linie Niefiskalny(int nr) {
    Linie l{L("05-03-2014                           08:20", Z1), L("             # NIEFISKALNY #"),
            L("Wpłata do kasy                      10,00")};
    return l + zamkniecie(nr, {"               ABC 12345678"});
}

// The closing line carries numerWydruku, not nr. The report number is appended after "000"
// unpadded, so 5 gives "0005" and 12 gives "00012".
Linie Dobowy(int nr, int numerWydruku) {
    Linie l{L("05-03-2014                           22:00", Z1), L("      R A P O R T   F I S K A L N Y"),
            L(std::string(42, '-'), Z3), L("05-03-2014                    Nr rap. 000" + std::to_string(nr))};
    return l + zamkniecie(numerWydruku, {"               ABC 12345678"});
}

// For nr 5 on day 6 the path is folder/2014/03/06/0005.txt, so one number written on two days
// makes two files.
std::string ZapiszRaport(const std::string& folder, int nr, const Linie& linie, int dzien) {
    char rel[64];
    std::snprintf(rel, sizeof rel, "2014/03/%02d", dzien);
    const std::string katalog = plat::fs::Join(folder, rel);
    std::filesystem::create_directories(plat::fs::Native(katalog));
    char nazwa[16];
    std::snprintf(nazwa, sizeof nazwa, "%04d.txt", nr);
    const std::string sciezka = plat::fs::Join(katalog, nazwa);
    std::string bajty;
    // Every line, the last included, ends with CR LF.
    for (const auto& s : linie) bajty += s + "\r\n";
    FILE* f = std::fopen(plat::fs::Native(sciezka).c_str(), "wb");
    std::fwrite(bajty.data(), 1, bajty.size(), f);
    std::fclose(f);
    return sciezka;
}

void Wybierz(kw::TPrzegladanieSprzedazy& w, const std::string& folder, int nr) {
    w.UkrytyListBox.Clear();
    kw::SzukajPliku(folder, w.UkrytyListBox);
    // Sorting after the search orders the files by path, so of two files with one number the later
    // day comes last.
    w.UkrytyListBox.SetSorted(true);
    w.ComboBox1.Clear();
    w.ComboBox1.Add(plat::IntToStr(nr));
    w.ComboBox1.Choose(0);
}

std::vector<std::string> Memo(const kw::TPrzegladanieSprzedazy& w) {
    std::vector<std::string> v;
    for (int i = 0; i < w.Memo1.Lines.Count(); ++i) v.emplace_back(w.Memo1.Lines[i]);
    return v;
}

std::vector<std::string> Pozycje(const plat::TComboBox& c) { return c.Items().Items(); }

// Each vector holds one entry per day of the two days. The fixed seed makes every run generate the
// same card.
cardgen::Options MalaKartaSprzedazy() {
    cardgen::Options o;
    o.days = 2;
    o.receipts = {6, 6};
    o.itemsPerReceipt = {1, 3};
    o.invoices = {2, 2};
    o.cancelled = {1, 1};
    o.nonFiscal = {2, 2};
    o.seed = 11;
    return o;
}

Karta::Karta(const cardgen::Options& o) {
    t_ = cardgen::Generate(o, kwtest::TempDir() + "/out");
    // Set before the window is constructed, so the window opens on this card's folder.
    kw::FolderKopiiElektronicznej = plat::fs::IncludeTrailingSep(t_.targetFolder());
    w_ = std::make_unique<kw::TPrzegladanieSprzedazy>();
    w_->Show();
    // Starts from whichever report the window chose, or 0 when the list is empty.
    nr_ = w_->ComboBox1.Count() > 0 ? plat::StrToInt(w_->ComboBox1.Text()) : 0;
}

Linie Karta::Plik(int nr) const {
    plat::TLines l;
    l.LoadFromFile(plat::fs::Join(t_.outputFolder, t_.report(nr).path));
    Linie v;
    for (int i = 0; i < l.Count(); ++i) v.emplace_back(l[i]);
    return v;
}

void Karta::WybierzRaport(int nr) {
    // Also moves nr_, so raport() follows the choice.
    w_->ComboBox1.Choose(w_->ComboBox1.IndexOf(plat::IntToStr(nr)));
    nr_ = nr;
}

}  // namespace kwbrowse

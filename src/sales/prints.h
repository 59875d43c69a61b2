// A report file's lines split into the device prints they come from, each
// told by its own lines: receipt, cancelled receipt, invoice, non-fiscal print
// or daily report. One split serves browsing, the search, its click and the
// daily report alone, so every sale line belongs to the print it lies in and a
// damaged file gives each window the same prints.
//
// A print begins at its first line (marker 1) or, when that was lost, at its
// title; below a marker-6 line, which ends a print and belongs to none; and at
// a line that can only come earlier in a print than what the print already
// holds (a sale line below its item-end, dash line, cancel word, sum or closing
// line, a receipt's below its tax summary too, or of the other kind; a second
// item-end, sum, cancel word or closing line; a tax-summary line below its
// sum; below its closing line any line but its trailer: the unique number, the
// control number (one word) right below it, blank lines; a daily report's
// start line, followed by its report-number line, among a document's lines).
// A daily report keeps the sale and item-end lines among its own: they are no
// sale.
// prints.cpp holds that rule as one table and names each exception where it
// is decided. The header above the first print is the reader's (PoczatekWydrukow).
// Walked once, line by line, each marker and trailer line read once; walked
// again only where a dash line alone told a cancelled receipt or ended sale
// lines, or a print told neither kind, and the day's daily report's count of
// cancelled receipts settles them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/blocks.h"

namespace plat {
class TLines;
}
namespace kw::raport {
class PostepPetli;
}

namespace kw {

// Nieustalony: receipt sale lines whose print's lines below them cannot tell a
// receipt from a cancelled one: none but its sum or closing line (amid the
// file), both a cancelled one's dash line and a receipt's tax summary, or a
// dash line where the other kind's lines broke the print off.
enum class RodzajWydruku : unsigned char { Inny, Paragon, Anulowany, Nieustalony, Faktura, Niefiskalny, RaportDobowy };

struct Wydruk {
    int Poczatek = 0;        // its first line, its title, or the first line it kept
    int Koniec = 0;          // the line after its last one: its marker-6 line, the next print, the file's end
    int KoniecPozycji = -1;  // receipts and invoices: its item-end line, or where a lost one stood
    int Zamkniecie = -1;     // its closing line (marker 5)
    int Suma = -1;           // receipts and invoices: its sum line ("S U M A", "D O   Z A P Ł A T Y")
    int Raport = -1;         // a daily report's start line (marker 3)
    int PierwszaSprzedaz = 0, OstatniaSprzedaz = 0;   // its sale lines: Sprzedaz()[Pierwsza..Ostatnia)
    bool Pierwsza = false;   // it begins at its own first line
    // Its closing line names another report than the file's daily report
    // does: a print of another day's report copied into this file.
    bool Obcy = false;
    RodzajWydruku Rodzaj = RodzajWydruku::Inny;

    bool Paragon() const { return Rodzaj == RodzajWydruku::Paragon; }
    bool Faktura() const { return Rodzaj == RodzajWydruku::Faktura; }
    // The item-end marker of a receipt (4) or an invoice (12); 0 for any other print.
    int ZnacznikDokumentu() const;
    // Where its footer ends: after its closing line, or at its end without one.
    int KoniecStopki() const { return Zamkniecie >= 0 ? Zamkniecie + 1 : Koniec; }
};

// An invoice item line that is no sale of its print: its name line (the line
// above it) or its rate line is not among its print's lines.
struct PozycjaNiepelna {
    int Linia = 0;
    bool Nazwa = false, Stawka = false;   // whether its name line, its rate line is there
};

// The prints of one report file, lines od .. doWylacznie-1 of a memo.
class WydrukiPliku {
public:
    // Splits the lines; false when the user stopped it (`postep` asks once per line).
    bool Podziel(const plat::TLines& m, int od, int doWylacznie, raport::PostepPetli* postep = nullptr);
    // No prints, as for a file not found.
    void Wyczysc() {
        wydruki_.clear();
        sprzedaz_.clear();
        niepelne_.clear();
        numerRaportu_.clear();
    }
    const plat::blocks::Vector<Wydruk>& Wydruki() const { return wydruki_; }
    // The lines of their sale lines (marker 2 or 11), in file order.
    const std::vector<int>& Sprzedaz() const { return sprzedaz_; }
    // Invoice item lines that are no sale of their print, in file order.
    const std::vector<PozycjaNiepelna>& Niepelne() const { return niepelne_; }
    // The first daily report holding its start line; null when there is none.
    const Wydruk* RaportDobowy() const;
    // The day's daily report: RaportDobowy, or where its start line was
    // damaged the one print its title tells a daily report; null for none.
    const Wydruk* RaportDnia() const;
    // How many documents of item-end marker `znacznik` (4 or 12) kept sale
    // lines but no closing line: they have no number to be chosen by.
    int BezZamkniecia(int znacznik) const;
    // How many prints are of the kind.
    int Ile(RodzajWydruku rodzaj) const;
    // The number of the file's daily report ("0028"); "" without one.
    const std::string& NumerRaportu() const { return numerRaportu_; }

private:
    // What the day's cancelled receipts leave to a print that tells neither
    // kind or a dash line alone told cancelled: with none left to account for,
    // a dash line tells nothing and every such print is a receipt
    // (BezAnulowanych); where the prints a dash line told account for all left,
    // count and value, the others are receipts (ZKreskiRozliczone).
    enum class Rozliczenie { Brak, BezAnulowanych, ZKreskiRozliczone };
    // One walk over the lines: whether the user stopped it, and what the
    // daily report's count of cancelled receipts may decide.
    struct Przebieg {
        bool przerwany = false;
        bool niepewny = false;              // a dash line alone ended or told a print, or one told neither kind
        std::vector<std::size_t> wgKreski;  // prints told cancelled by their dash line alone
        // The sums of those prints, and of the cancelled ones that kept their
        // cancel word; nullopt once one lacks its sum line.
        std::optional<std::int64_t> sumaWgKreski = 0, sumaZeSlowem = 0;
        int zeSlowem = 0;                   // cancelled receipts that kept their cancel word
        int samoSlowo = 0;                  // prints of a cancel word and no sale line
    };
    Przebieg podziel(const plat::TLines& m, int od, int doWylacznie, raport::PostepPetli* postep, Rozliczenie r);
    // How the day's count of cancelled receipts (and their value) settles the
    // first walk's uncertain prints; Brak where it does not, or there is none.
    Rozliczenie rozlicz(const plat::TLines& m, const Przebieg& p);
    // The line of the day's count of cancelled receipts: in the first daily
    // report's print that holds one (told by its title where its start line
    // was damaged; a report's head printed twice leaves it to the second), else
    // the file's only such line (the report broken off by another print); -1 for none.
    int liniaAnulowanych(const plat::TLines& m) const;
    // Moves the just closed invoice print's items that are no sale of it to niepelne_.
    void odlaczNiepelne(const plat::TLines& m, const Wydruk& w);
    // Marks the prints whose closing line names another report than the file's daily report.
    void oznaczObce(const plat::TLines& m);

    plat::blocks::Vector<Wydruk> wydruki_;   // a busy day's in 2 MB pages
    std::vector<int> sprzedaz_;
    std::vector<PozycjaNiepelna> niepelne_;
    std::string numerRaportu_;
};

// The number ("0028") and date of the daily report whose start line is line
// `start`, from its "Nr rap" line right below it ("30-03-2014   Nr rap. 0028");
// false when it has none.
bool NumerIDataRaportu(const plat::TLines& m, int start, std::string& numer, std::string& data);

// The report number a closing line names: the four digits after its first
// "/"; "" when they are no four digits.
std::string RaportZamkniecia(std::string_view linijka);

// A receipt's tax-summary line ("PTU 23,00% A", "PTU zw. E"): its rate before
// its letter, where an invoice's and a daily report's rate lines give the letter first.
bool LiniaStawkiParagonu(std::string_view linijka);
// The letter of a receipt's tax-summary line in its whole form: "PTU", its
// rate and "%" (or "zw."), a blank, its letter A to G alone, and no other
// "PTU" after it (two lines run together name two letters); 0 for any other line.
char LiteraStawkiParagonu(std::string_view linijka);
// The date a print or an invoice line carries in its first ten characters
// (dd-MM-yyyy), or "" when they are not a date.
std::string DataNaPoczatku(std::string_view linijka);
// The date an invoice's date line carries in its last ten characters, or "".
std::string DataNaKoncu(std::string_view linijka);
// An invoice's own date: the date line among its head lines (between its
// first line and its first sale line), found by its form; "" when it was lost.
std::string DataFaktury(const plat::TLines& m, const Wydruk& w, const std::vector<int>& sprzedaz);

}  // namespace kw

// A damaged report file read against what the generator wrote: where each
// line came from, the prints the file's own lines make, and what tells them
// apart; the random-damage properties are judged on it.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "cardgen/truths.h"
#include "core/text.h"
#include "random_damage_edits.h"

namespace kwlosowe {

using K = cardgen::DocKind;

// An invoice, of the generator's documents.
bool Faktura(const cardgen::Document& d);
// A plain dash line: a cancelled receipt's below its sales, an invoice's under its head.
bool Kreska(const std::string& l);
// A line beginning with a date (dd-mm-yyyy): a print's first line, whatever its marker.
bool ZData(const std::string& l);
// A receipt's tax-summary line ("PTU 23,00% A", "PTU zw. E"): its rate before
// its letter, where an invoice's and the daily report's give the letter first.
bool PodsumowanieParagonu(const std::string& l);
// The same, of a letter.
bool PodsumowanieParagonu(const std::string& l, char litera);
// The item's own lines: its sale line and the name line above it where the name stands apart.
std::vector<int> LinieSprzedazy(const cardgen::Document& d, const cardgen::Item& it);

// The daily report's own lines in a damaged file: from its start line up to
// its title or first line (nothing above when another print's title comes
// first) and down to its closing line and the line after it.
std::set<std::string> Dobowy(const Linie& l);

// What the generator wrote on each line of a report: the print it belongs
// to, the item of a sale line, and which lines are an item's own.
class Indeks {
public:
    explicit Indeks(const cardgen::Truths& t) : t_(t) {}
    const cardgen::Document* Wlasciciel(Zrodlo z) { return znajdz(raport(z.raport).wlasciciel, z.linia); }
    const cardgen::Item* Pozycja(Zrodlo z) { return znajdz(raport(z.raport).pozycja, z.linia); }
    // A sale line, an item's own name line or its discount line.
    bool Sprzedazy(Zrodlo z) { return raport(z.raport).sprzedazy.count(z.linia) > 0; }
    // A receipt's rate of a letter as the search shows it ("23,00%", "ZW."), as
    // the report's daily rate table gives it; "" when it gives none.
    std::string Stawka(int nr, char litera);

private:
    struct Raport {
        std::map<int, const cardgen::Document*> wlasciciel;
        std::map<int, const cardgen::Item*> pozycja;
        std::set<int> sprzedazy;
    };
    template <class M>
    static typename M::mapped_type znajdz(const M& m, int k) {
        const auto it = m.find(k);
        return it == m.end() ? nullptr : it->second;
    }
    const Raport& raport(int nr);
    const cardgen::Truths& t_;
    std::map<int, Raport> raporty_;
};

// A damaged file's lines with what the whole card says of them. A print of
// the damaged file is what lies between print boundaries: first lines,
// titles, closing lines, the daily report's start and the cancel word.
class Plik {
public:
    Plik(const PlikKopii& k, Indeks& ix) : k_(k), ix_(ix) {
        for (std::size_t p = 0; p < k.linie.size(); ++p)
            if (!k.linie[p].zmieniona) gdzie_[k.linie[p].zrodlo].push_back(static_cast<int>(p));
    }
    int Raport() const { return k_.raport; }
    int Rozmiar() const { return static_cast<int>(k_.linie.size()); }
    const std::string& Linia(int p) const { return k_.linie[static_cast<std::size_t>(p)].tekst; }
    Linie Teksty() const;
    Zrodlo Skad(int p) const { return k_.linie[static_cast<std::size_t>(p)].zrodlo; }
    bool Zmieniona(int p) const { return k_.linie[static_cast<std::size_t>(p)].zmieniona; }
    // The line at p is line `z` of the whole card, unchanged.
    bool Jest(int p, Zrodlo z) const { return p >= 0 && p < Rozmiar() && !Zmieniona(p) && Skad(p) == z; }
    const cardgen::Document* Wlasciciel(int p) const { return ix_.Wlasciciel(Skad(p)); }
    // Where line `z` of the whole card stands here unchanged.
    const std::vector<int>& Pozycje(Zrodlo z) const {
        static const std::vector<int> brak;
        const auto it = gdzie_.find(z);
        return it == gdzie_.end() ? brak : it->second;
    }

    // A print's lines from its first through its closing line, together and in order.
    bool Caly(const cardgen::Document& d, int raport) const;
    // The name of the sale line at p stands where it was printed.
    bool Nazwa(const cardgen::Document& d, const cardgen::Item& it, int raport, int p) const;
    // The line the search reads an invoice sale line's letter and rate from
    // (the line below it, or below its PKWiU line), when it begins "PTU"
    // and a letter: that letter, the item whose rate line it is (null when
    // none, or changed), and whether it is a rate line ("PTU A 23,00 %",
    // "PTU E ZWOL.") or one the edit changed. Letter 0 for any other line.
    struct StawkaFaktury_ {
        char litera = 0;
        const cardgen::Item* pozycja = nullptr;
        bool stawki = false;
    };
    StawkaFaktury_ StawkaFaktury(int p) const;
    // The sale line at p with its name line right above it where the name
    // stands apart, and an invoice item's own rate line where the search reads it.
    bool Razem(const cardgen::Document& d, const cardgen::Item& it, int raport, int p) const;

    // A daily report's start line, followed by its report-number line: a copy
    // of the marked line alone among a document's lines starts no print.
    bool StartRaportu(int i) const;

    // Where a sale line at p leads, down to its print's closing line.
    struct Droga {
        int zamkniecie = -1;        // the closing line reached, if any
        int koniec = 0;             // the line after the last one walked
        bool anulowana = false;     // a cancel word below it before any closing line
        bool dobowy = false;        // in the daily report's print
        bool konca = false;         // an item-end line met
        bool kreska = false;        // a plain dash line met before any item-end line
        bool podsumowanie = false;  // a receipt's tax-summary line met
        bool koniecPliku = false;   // cut below its sales at the file's end: no footer line below it
    };
    Droga Dalej(int p) const;
    bool Sprzedazy(int i) const { return !Zmieniona(i) && ix_.Sprzedazy(Skad(i)); }
    // A print's first line the edit changed (it may have lost its marker).
    bool PierwszaZmieniona(int i) const;
    // The file's header as the file shows it: its lines above the first that
    // only a print holds (a marked line, a title, a cancel word, a sum, a tax
    // line, a plain dash line, a print's first line by its date).
    void Naglowek(std::set<std::string>& v) const;
    static bool Drukowana(const std::string& l);

    // The cancelled receipts the file's daily report counts that no cancel
    // word in the file accounts for; nullopt when its count line was lost.
    std::optional<int> AnulowaneBezSlowa() const;

    // Whether the file tells the print a sale line at p leads into (with no
    // cancel word below it) as a receipt or an invoice: it reaches an item-end
    // line with no plain dash line above it, or a receipt's tax summary without
    // such a dash line, or it is cut below its sales at the file's end; or else
    // the day has no cancelled receipt its cancel words do not account for.
    // Otherwise it may be a cancelled receipt that lost its cancel word.
    bool Jasny(const Droga& dr) const;

    // The damaged file's prints of a number (and report, when not -1), as
    // line positions: from the boundary above a closing line of that number
    // down to it, then its trailer.
    std::vector<std::vector<int>> Wydruki(int numer, int raport = -1) const;
    void Teksty(const std::vector<std::vector<int>>& wydruki, std::set<std::string>& v) const;
    // The print a closing line of the number here came from.
    const cardgen::Document* DokumentNumeru(int numer) const;

    // A print of the number that is of the kind: a receipt holds a sale line,
    // the receipt title or its item-end line, an invoice the same of its own
    // (a print the edit made of two kinds is either); neither holds a cancelled
    // print's sale lines or cancel word, nor the daily report's start. A
    // cancelled receipt's own dash line ends what lies above it: no print
    // holds sale lines below such a line.
    bool Rodzaju(int numer, bool faktura) const;
    // A sale line of a cancelled print followed, here, by that print's own tail.
    bool Anulowanej(int p) const;

    // Whether the print whose closing line is at q kept its own sum line and
    // every line of its tax summary (among its lines up to the boundary above
    // it): a row it holds must then be one of its sales.
    bool ZachowalSume(int q, const std::map<int, Linie>& cale) const;
    // Whether that print holds its own sale lines, each once and unchanged, and no other's.
    bool SprzedazWlasna(int q) const;
    // How many closing lines of that number and report the file holds.
    int Zamkniecia(int numer, int raport) const;

private:
    // The lines of the print whose closing line is at q, up to the boundary above it.
    std::vector<int> WydrukDo(int q) const;

    const PlikKopii& k_;
    Indeks& ix_;
    std::map<Zrodlo, std::vector<int>> gdzie_;
};

}  // namespace kwlosowe

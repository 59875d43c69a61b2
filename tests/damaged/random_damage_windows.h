// What the search and browsing windows show of a card, read as a user reads
// it: every search table and document list by letter and by rate over a range
// of days, what a click on each listed document shows, and browsing of a
// report: its number ranges, "Pokaż" of each kind and "Pokaż tylko raport".
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../sales/search_fixture.h"
#include "random_damage_edits.h"
#include "sales/browse_window.h"

namespace kwlosowe {

const std::string Sep(47, ' ');
const std::string NicNieZnaleziono = " --- Brak sprzedaży według wybranych kryteriów --- ";

// A table line of a found sale: time, number, name, rate, quantity, price,
// value, currency, under its group's "Data: ..." line. A name or rate read
// from a damaged line may be longer than its column, a currency may be
// missing: the fields after the name are read from the end.
struct Wiersz {
    std::string grupa, tekst;
    std::string czas, numer, nazwa, stawka, wartosc;
    char litera = 0;

    Wiersz(std::string g, std::string t);
    // The report number its group names.
    std::string Raport() const { return grupa.size() >= 4 ? grupa.substr(grupa.size() - 4) : ""; }
    // Its sale: name, letter and value.
    std::string ogon() const { return nazwa + "|" + litera + "|" + wartosc; }
    // What must hold of a row: its group, time, number, name, letter and value
    // (the rate text, quantity and price may come from a damaged footer).
    std::string klucz() const { return grupa + "|" + czas + "|" + numer + "|" + ogon(); }
    bool operator<(const Wiersz& o) const { return klucz() < o.klucz(); }
};

// A line below the results that says something was left out.
bool Uwaga(const std::string& l);

struct Wyszukanie {
    std::vector<Wiersz> wiersze;
    Linie lista;
    std::map<std::string, std::string> kopie;   // list item: what its click shows
    Linie uwagiTabeli, uwagiListy;
    std::string tabela;   // the table's whole text
    bool Mowi(const std::string& uwaga) const;  // the table says it
};

struct Przegladanie {
    Linie naglowek;   // the header printed above the receipts or invoices shown
    Linie zakresParagonow, zakresFaktur, raport;
    std::size_t naglowekRaportu = 0;   // header lines above the daily report alone
    std::vector<Linie> paragony, faktury;   // blocks of "Pokaż" over the whole range
};

struct Widok {
    std::map<std::string, Wyszukanie> szukania;   // "letter A", "rate 23", ...
    std::map<int, Przegladanie> przegladanie;     // by the report file chosen
    Linie dialogi;                                // message boxes shown meanwhile
};

int Liczba(const std::string& s, int brak = -1);
int Znacznik(const std::string& l);   // a line's marker
bool Zamykajaca(const std::string& l);
bool Anulujaca(const std::string& l);
bool Tytul(const std::string& l);
// The number on a closing line, and its report number; -1 when it has none.
int NumerZamkniecia(const std::string& l);
int RaportZamkniecia(const std::string& l);
// A document number as the search writes it ("00002", "FV 00002") as an integer.
int NumerDokumentu(std::string n);

// One card and its windows, reused from copy to copy.
struct OknaKarty : kwsearch::OknoWyszukiwania {
    std::unique_ptr<kw::TPrzegladanieSprzedazy> b;
    std::string karta;   // "standard seed 1"

    void Karta(const std::string& preset, std::uint64_t ziarno);
    std::string Sciezka(int nr) const;
    // The searches of every letter and of the rates `stawki` from day `od` to
    // `doDnia` (dd-mm-yyyy), each with its list and what a click on each of a
    // letter's listed documents shows.
    std::map<std::string, Wyszukanie> Szukania(const std::string& od, const std::string& doDnia,
                                               const std::vector<std::string>& stawki);
    // Browsing of report `nr`: its ranges, "Pokaż" of every receipt, of every invoice, of the report alone.
    Przegladanie Przegladaj(int nr);

private:
    Wyszukanie Szukaj1(int tryb, int litera, const std::string& stawka, bool kopie);
};

}  // namespace kwlosowe

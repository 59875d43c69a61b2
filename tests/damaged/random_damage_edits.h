// The kinds of damage the random-damage test makes to a card's report files:
// edits of whole lines, edits inside a line (its bytes and its line end), and
// edits across files. Each damaged line knows the line of the whole card it
// came from and whether its text is still that line's.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "cardgen/prng.h"

namespace kwlosowe {

using Linie = std::vector<std::string>;

// A line of the whole card: its report (the report the file holds) and its index there.
struct Zrodlo {
    int raport = 0;   // 0: no line of the card (none ever is, but an edit may leave one)
    int linia = -1;
    bool operator<(const Zrodlo& o) const { return raport != o.raport ? raport < o.raport : linia < o.linia; }
    bool operator==(const Zrodlo& o) const = default;
};

struct LiniaKopii {
    std::string tekst;
    Zrodlo zrodlo;            // the line its first byte (or its line end) came from
    bool zmieniona = false;   // its text is not that line's any more
};

// A report file of the damaged copy, by the report its name gives.
struct PlikKopii {
    int raport = 0;
    std::string bajty;
    std::vector<LiniaKopii> linie;   // as the program splits the bytes
};

enum class Rodzaj {
    // whole lines of one file
    Usuniecie, Powtorzenie, Zamiana, Uciecie, Nadpisanie, PoczatekUtracony, PoczatekPowtorzony,
    // inside a line
    Zlaczenie, KoniecLF, KoniecCR, Skrocenie, Spacje, Bajt,
    // across files
    ZamianaPlikow, Zastapienie, Ogon, Oproznienie,
};

// One edit. Lines are counted from 0 in the file as the edits before it left
// it: a run of `ile` lines from `od` deleted or repeated after itself; swapped
// with the `drugi` lines after it; the file kept to its first `od` lines; line
// `od` replaced by line `drugi`; the first `ile` lines lost or doubled; line
// `od` joined with the next, ended by LF or CR alone, kept to its first `ile`
// characters, given `ile` trailing blanks or the byte `bajt` in front. Across
// files: `plik` swapped with `drugiPlik`, replaced by it, given its lines from
// `od` on, or emptied.
struct Edycja {
    Rodzaj rodzaj = Rodzaj::Usuniecie;
    int plik = 0, drugiPlik = 0;   // report numbers
    int od = 0, ile = 0, drugi = 0;
    unsigned char bajt = 0;

    // "delete lines 3-5", "join line 8 with line 9", ... (lines counted from 1)
    std::string Opis(const std::map<int, std::string>& sciezki) const;
    // Edits across files and the first lines of a file count as their own kind.
    std::string NazwaRodzaju() const;
};

// A damage of a copy: one or more edits, and the kind it is counted under.
struct Uszkodzenie {
    std::vector<Edycja> edycje;
    std::string rodzaj;   // "delete", "inside a line", "two or three edits", "across files", ...
    std::string Opis(const std::map<int, std::string>& sciezki) const;
    // The report files it changes.
    std::vector<int> Pliki() const;
};

// The report files of the card the damage may choose from (a present report
// and its neighbours), with each one's line count.
struct Wybor {
    int raport = 0;                // the report whose file is damaged
    std::vector<int> sasiedzi;     // other present reports near it, for the edits across files
    std::map<int, int> linii;      // lines of each whole file
};

Uszkodzenie Losuj(cardgen::Prng& g, const Wybor& w);

// The damaged files: the whole card's lines of each report touched (`cale`)
// edited as `u` says.
std::vector<PlikKopii> Zastosuj(const Uszkodzenie& u, const std::map<int, Linie>& cale);

}  // namespace kwlosowe

// Report files NNNN.txt below a card folder, the print width of the device and
// the line markers that the device appends to its printed lines.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/errors.h"
#include "core/fs.h"
#include "reader/globals.h"

namespace plat {
class TLines;
class TStringList;
}  // namespace plat

namespace kw {

// Line marker codes (ZnacznikLinijki). 8, 9 and 10 exist but nobody reads them.
inline constexpr int ZnacznikBrak = 0;
inline constexpr int ZnacznikPoczatekWydruku = 1;        // first line of a print
inline constexpr int ZnacznikPozycjaParagonu = 2;        // receipt sale line
inline constexpr int ZnacznikRaportDobowy = 3;           // first line of a daily report
inline constexpr int ZnacznikKoniecPozycjiParagonu = 4;  // end of a receipt's sale lines
inline constexpr int ZnacznikZamkniecieDokumentu = 5;    // closing line of a document
inline constexpr int ZnacznikKoniecWydruku = 6;          // first line after a print
inline constexpr int ZnacznikRabat = 7;                  // discount or markup
inline constexpr int ZnacznikPozycjaFaktury = 11;        // invoice item
inline constexpr int ZnacznikKoniecPozycjiFaktury = 12;  // end of an invoice's items

// The marker code of a line for print width w (any w); the line is not changed.
int PokazZnacznikLinijki(std::string_view linijka, int w) noexcept;
inline int PokazZnacznikLinijki(std::string_view linijka) noexcept {
    return PokazZnacznikLinijki(linijka, IloscZnakowWWierszu);
}

// Whether a line is a print's title, the line below its first line: a receipt
// (cancelled ones too), an invoice, a non-fiscal print (which also ends with
// that line) or a daily report. A print that lost its first line still begins
// there.
bool CzyTytulWydruku(std::string_view linijka) noexcept;
// The middle line of a cancelled receipt, which has no item-end line.
bool CzyAnulowany(std::string_view linijka) noexcept;

// The position of the first character from `od` on that is no blank; the
// line's length when there is none. Eight at a time: the device centres its
// lines between runs of blanks and prints blank lines of its whole width.
std::size_t PoSpacjach(std::string_view linijka, std::size_t od = 0) noexcept;

// What a line without a marker is to a print, told by its text: its title,
// a cancelled receipt's cancel word, a sum line ("S U M A", "D O   Z A P Ł A T Y"),
// a tax-summary or rate line ("PTU ...", "Suma PTU"), a dash line, or none of these.
enum class RolaLinii : unsigned char { Zwykla, Tytul, Anulowanie, Suma, Podsumowanie, Kreska };
// `tytul` gets the first character of a title.
RolaLinii RolaLiniiWydruku(std::string_view linijka, char& tytul) noexcept;

// The marker of a line as a print's line: a receipt sale line (2) only with
// its PTU letter (A to G) in column W, right before the marker blank; any other
// line of W+1 characters ending in a blank (a header line after a stray byte)
// is none.
inline int ZnacznikWydruku(std::string_view linijka) noexcept {
    const int z = PokazZnacznikLinijki(linijka);
    const std::size_t n = linijka.size();
    if (z == ZnacznikPozycjaParagonu && !(n >= 2 && linijka[n - 2] >= 'A' && linijka[n - 2] <= 'G')) return ZnacznikBrak;
    return z;
}

// Whether a line is the width line of a device header: the letters of
// "KOPIAKONTROLNA" one after another, blanks only between them, anywhere in it.
bool LiniaKopiiKontrolnej(std::string_view linijka) noexcept;

// The width measured from the first bytes of a report file (at most 1024 are
// looked at): the length before CR of the line that completes "KOPIAKONTROLNA"
// (blanks allowed between the letters). nullopt when there is none.
std::optional<int> ZmierzSzerokosc(std::string_view poczatekPliku) noexcept;
// The widths a device prints: 42 characters on 2-inch paper, 57 on 3-inch.
inline bool SzerokoscUrzadzenia(int znaki) noexcept { return znaki == 42 || znaki == 57; }
// The width measured from a report file's first bytes; nullopt when it has no
// width line, cannot be read, or its width line measures a width no device
// prints (a stray byte or a lost line end on that line): one damaged byte must
// not make every marker of the card unreadable.
std::optional<int> ZmierzSzerokoscPliku(const std::string& plik);
// The paper a width is printed on: "2 cale" for 42 characters, else "3 cale".
inline const char* NazwaSzerokosci(int znaki) noexcept { return znaki == 42 ? "2 cale" : "3 cale"; }

// How a window searches. The card-only edition measures nothing.
struct OpcjeSzukania {
    bool mierzSzerokosc = true;   // the width from the last file found that has a width line
    // The card folder the search lies in: a folder link between it and the
    // searched folder is not followed ("": the searched folder is taken as it is).
    std::string katalogKarty;
    // Called before each folder is listed and before each of its entries
    // (`teraz` false), and before the search opens a file of the card (`teraz`
    // true). The caller lets pending events through, at once when `teraz`,
    // else as often as a user can tell; it may stop the search by raising.
    std::function<void(bool teraz)> postep;
};

// The messages of a card that cannot be read whole, as the card check words them.
inline constexpr const char* TekstNiedostepnegoKatalogu = "Nie można odczytać folderu karty.";
inline constexpr const char* TekstBleduOdczytuRaportu = "Błąd odczytu raportu nr: ";

// A folder or report file under the card that cannot be read; the message names it.
class ENieczytelnaKarta : public plat::Exception {
public:
    using plat::Exception::Exception;
    static ENieczytelnaKarta Folder(const std::string& folder);
    static ENieczytelnaKarta Raport(const std::string& plik);
};

// The entries of a folder under the card. A folder that is not there has none
// (nullopt); one that is there but cannot be listed raises ENieczytelnaKarta:
// what a window shows of a card must not lack a folder unsaid.
std::optional<std::vector<plat::fs::Entry>> WpisyKatalogu(const std::string& folder);

// Whether entry i of a folder's sorted listing is, of the entries of one kind
// (`tegoRodzaju`; every entry when null) whose names equal it but for letter
// case, the one taken (plat::fs::TakenBefore: the one in small letters, else
// the first in byte order), as fs::Resolve takes it. An entry not of the kind is never taken.
bool WybranyBlizniak(const std::vector<plat::fs::Entry>& wpisy, std::size_t i,
                     const std::function<bool(const plat::fs::Entry&)>& tegoRodzaju = {});

// The print width a search measured (mierzSzerokosc), for its caller to take
// (UstawSzerokosc): nothing of the program's changes inside a search, so a
// search stopped or failed halfway changes nothing.
struct WynikSzukania {
    bool zmierzono = false;         // report files were found and measured
    // The width of the last file found whose width line a device prints;
    // nullopt when none has one (the width held stays).
    std::optional<int> szerokosc;
};

// The report files below one folder or several walked in turn (SzukajPliku on
// each), the width measured once, from the last file found that has a width line.
class TSzukaniePlikow {
public:
    TSzukaniePlikow(plat::TStringList& UkrytyListBox, const OpcjeSzukania& opcje)
        : lista_(UkrytyListBox), opcje_(opcje) {}
    // `bezLinku`: the caller reached the folder through listings that pass
    // folder links over, from the card folder (checked once, not per folder).
    // The folder is the walk's own copy.
    void Szukaj(std::string folder, bool bezLinku = false);
    // The width measured (opening the width lines); the pass runs at once
    // before, when files were found.
    WynikSzukania Wynik() const;

private:
    plat::TStringList& lista_;
    OpcjeSzukania opcje_;
    std::vector<std::string> znalezione_;   // in the order found, when the width is measured
    bool znaleziono_ = false;
};

// Appends the full path of every report file below `folder` (CzyNazwaPlikuRaportu)
// to `UkrytyListBox`, depth first in listing order; neither clears nor sorts it.
// Of names in one folder that differ only in letter case, one is listed
// (WybranyBlizniak). Symbolic links to
// folders are not entered. A folder that is not there (or is reached through a
// folder link below the card) adds nothing; one that cannot be listed raises
// ENieczytelnaKarta. The folder is the search's own copy: whatever the window
// lets the user choose meanwhile, the search stays on the folder it was given.
WynikSzukania SzukajPliku(std::string folder, plat::TStringList& UkrytyListBox, const OpcjeSzukania& opcje = {});

// A report file's name: 8 characters holding ".txt", in any letter case (the
// cards' own file systems do not tell the cases apart).
bool CzyNazwaPlikuRaportu(std::string_view nazwa) noexcept;
// The report number of a path: the four characters before its last ".txt" (in
// any letter case); nullopt when they are not four digits (such a file is passed over).
std::optional<int> NumerRaportuZeSciezki(std::string_view sciezka) noexcept;

}  // namespace kw

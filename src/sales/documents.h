// The documents of a loaded daily-report file: finding a report's file in the
// card's list, walking to a print's first and last lines, reading a closing
// line's number, copying a print. Shared by the browsing and search windows.
// Every walk stays inside the print it belongs to and inside the file: in a
// damaged file a walk ends where the print does (the print above, the next
// print) or at the file's first or last line, never past them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "reader/report_files.h"

namespace plat {
class TLines;
class TStringList;
}  // namespace plat

namespace kw {

// The block end that follows each shown document (LinijkaKoncaBloku of 47 blanks).
inline const std::string PustaLinijkaKoncaBloku(47, ' ');

// Whether a line of marker `znacznik` ends a document's items (4 or 12).
inline bool ZnacznikKoncaPozycji(int znacznik) {
    return znacznik == ZnacznikKoniecPozycjiParagonu || znacznik == ZnacznikKoniecPozycjiFaktury;
}

// Whether line j begins a print: its first line (marker 1) or, when that was
// lost, its title (CzyTytulWydruku). A title right below a first line is that
// print's own, and of the two "# NIEFISKALNY #" lines of a non-fiscal print
// only the upper one begins it. One rule for every walk, down and up.
bool PoczatekWydrukuWLinii(const plat::TLines& memo, int j);

// Whether line j (marker `znacznik`), met by a walk down from line od, ends the
// print the walk began in: a marker-6 line, or below od the next print's
// beginning (PoczatekWydrukuWLinii), a daily report's start line, or a sale
// line or item-end line of the next document, which a walk meets when the
// lines between the two were lost.
bool KoniecWydruku(const plat::TLines& memo, int j, int znacznik, int od);

// Index of the first line at or after `od` whose marker is `znacznik`, looking
// no further than the print that holds `od`: the walk stops at the line that
// ends it (KoniecWydruku), or at memo.Count(). The caller tells by that line's
// marker whether it was found.
int LinijkaWydruku(const plat::TLines& memo, int od, int znacznik);

// Moves `i` down to the closing line (marker 5) of the document that holds it;
// false when its print or the file ends first (`i` then stands on the line
// above the one that ends it, or on the last line): a walk that goes on from
// `i` meets that line, which may begin the next document.
bool DoZamkniecia(const plat::TLines& memo, int& i);

// The first line of the print that holds line `i`: the nearest line at or
// above it that begins a print (PoczatekWydrukuWLinii). A print that lost both
// its first line and its title starts after the print above it: after its
// marker-6 line, or after its closing line when that is gone too. With
// `koniecPozycji` (`i` is the document's own item-end line) an item-end line
// above it ends an earlier document whose closing line was lost: the print
// starts at the first line below it that carries a marker. So it does when the
// walk reaches line `granica` (a line the caller knows to lie above the print,
// the top of the file at least; the walk goes no higher): the unmarked lines
// above are the file's header or another print's tail.
int PoczatekWydruku(const plat::TLines& memo, int i, int granica = 0, bool koniecPozycji = false);

// A receipt or invoice that lost its item-end line is still known by its sale
// lines and its closing line. `sprzedaz` is its last sale line (marker 2 or 11)
// and `zamkniecie` the next closing line below it: the line where its item-end
// line stood (the first below its sale lines and their discount lines), or -1
// when the two are not of one print, or the print is a cancelled receipt ("A N
// U L O W A N Y"), which never has an item-end line.
int KoniecPozycjiUtracony(const plat::TLines& memo, int sprzedaz, int zamkniecie);

// Finds the receipts and invoices of lines walked down one by one: each at its
// item-end line or, when that was lost, at its closing line. One walk, one
// object; a walk that skips lines skips no sale line of a later document.
class DokumentyWydrukow {
public:
    // Line i, of marker `znacznik`: the kind of the document it ends
    // (ZnacznikKoniecPozycjiParagonu or ZnacznikKoniecPozycjiFaktury) with its
    // item-end line in `koniecPozycji` (i itself, or where the lost one stood,
    // i being its closing line), or 0 when it ends none.
    int Linijka(const plat::TLines& memo, int i, int znacznik, int& koniecPozycji);
    // Nothing seen so far counts (a new file begins).
    void NowyPlik() { sprzedaz_ = -1; }

private:
    int sprzedaz_ = -1;   // the last sale line not yet followed by an item-end line
};

// The number of a closing line: the text before its first "/" read as an
// integer (leading blanks skipped). None when the line holds no "/", when
// maksPozycja > 0 and the "/" stands past that position (1-based), or when the
// digits are past the integer range (NumerPozaZakresem). Any other text that
// is no integer raises EConvertError.
std::optional<int> NumerDokumentu(std::string_view linijka, int maksPozycja = 0);

// Whether the text before a closing line's first "/" is digits past the
// integer range: no device prints such a number, so the line is damaged and
// names no document.
bool NumerPozaZakresem(std::string_view linijka);

// Index of the report file numbered nr in the sorted list of a card's report
// files: walking from the last path, the first whose four characters before
// its last four (the NNNN of NNNN.txt) read as nr. -1 when there is none. Four
// characters that are no integer raise EConvertError.
int IndeksPlikuRaportu(const plat::TStringList& lista, int nr);

// Loads a report file into `memo`, reusing its memory (a day's file is read
// again at every display). EFOpenError when it cannot be read; `memo` is then empty.
void WczytajPlik(plat::TLines& memo, const std::string& sciezka);

// Appends lines od .. doWylacznie-1 of `z` to `cel`, only those inside `z`.
void DopiszLinijki(const plat::TLines& z, int od, int doWylacznie, plat::TLines& cel);

// Copies the document whose item-end line is `koniecPozycji` and closing line
// `zamkniecie`: from its print's first line (PoczatekWydruku) to the line
// before the one that ends it below its closing line (LinijkaWydruku), or to
// the file's last line. Returns the index of that line (memo.Count() when
// there is none). With liniiWyzej the copy begins that many lines above the
// print's first line (never above line 0).
int DopiszWydruk(const plat::TLines& memo, int koniecPozycji, int zamkniecie, plat::TLines& cel, int liniiWyzej = 0);

}  // namespace kw

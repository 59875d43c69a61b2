// The documents of a loaded daily-report file: finding a report's file in the
// card's list, reading a closing line's number, copying lines. Shared by the
// browsing and search windows; the prints themselves are split in prints.h.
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

}  // namespace kw

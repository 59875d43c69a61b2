// The device header (the lines of a report file before its first print) and
// the RAM-reset limit of a card's labels.
#pragma once

#include <string>

#include "reader/report_files.h"

namespace plat {
class TLines;
class TStringList;
}  // namespace plat

namespace kw {

// Where the first print of a report file (lines od .. doWylacznie-1) begins:
// at the first line that belongs to a print, one carrying a line marker (a sale
// line only in its form, ZnacznikWydruku), a print's title, a line only a
// print holds (a cancel word, a sum, a tax summary, a money amount at its
// end: "0,00") or one that begins with a
// date (a print's first line that lost its marker), with the dash lines right
// above it. So a print that lost its first line, its title or all but its
// tail is no part of the header. A header holds its width line (the "KOPIA
// KONTROLNA" line): lines above the first print without one are no header, and
// the first print begins at od. doWylacznie when no line belongs to a print.
int PoczatekWydrukow(const plat::TLines& m, int od, int doWylacznie);
// How many lines of a report file come before its first print
// (PoczatekWydrukow); 0 when there is none: a file without prints has no header.
int DlugoscNaglowka(const plat::TLines& plik);

// Loads the report file into MemoNaglowek and keeps its header lines. EFOpenError
// when it cannot be read.
void NaglowekPliku(const std::string& plik, plat::TLines& MemoNaglowek);

// The header of a report file the window has just loaded (`plik`, its lines)
// into MemoNaglowek, and appended to Memo1. Used by the browsing window
// ("Pokaż") and the search window (a found document), each on the file whose
// prints it then shows.
void PobierzNaglowek(const plat::TLines& plik, plat::TLines& MemoNaglowek, plat::TLines& Memo1);

// Periodic-report windows, once the month's report files are in UkrytyListBox
// (SzukajPliku, the width it measured taken): the list sorted, and the heading
// of its last file. A month without report files leaves MemoNaglowek empty
// and gives false.
bool NaglowekOstatniegoRaportu(plat::TStringList& UkrytyListBox, plat::TLines& MemoNaglowek);

// Appends every heading line to Memo1.
void DrukujNaglowek(const plat::TLines& MemoNaglowek, plat::TLines& Memo1);

inline constexpr int LimitZerowanRAM = 10;   // 11 or more is over

// Labels etykieta_001..254.txt of `folderEtykiet`, each loaded into UkryteMemo in
// turn: true at the first "Zerowań RAM" count above the limit (UkryteMemo then
// holds that label). A count that is no 32-bit integer raises EConvertError.
bool SprawdzPrzepekroczenieIlosciZerowanRAM(const std::string& folderEtykiet, plat::TLines& UkryteMemo);

}  // namespace kw

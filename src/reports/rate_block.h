// The working state of one report-text call and what the short and the full
// reports do alike at every daily report: the sums, the missing numbers and
// the PTU rate lines.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/datetime.h"
#include "reader/daily_sums.h"

namespace plat {
class TLines;
}

namespace kw::raport {

struct OknoTekstu;

struct StanWydruku {
    std::array<std::string, 7> BiezaceStawkiPTU;         // rate lines A..G without blanks and tabs
    std::array<std::string, 7> WydrukowaneStawkiPTU;     // those of the last rate block written
    std::array<std::string, 7> OstatnieStawkiProcentowe; // per letter the last one holding "%"
    bool WydrukowanoBlokStawek = false;
    int OstatniPoczatekRaportu = -1;                     // -1: no start line met yet
    StructSumaRaportu suma;
};

// The rate lines of the daily report starting at `start`: change marks, and
// when they differ from the last printed ones the flags and the rate block
// (lines start+1..start+8, then 42 dashes when `kreskaPoBloku`). True when the
// block was written.
bool ObsluzStawkiPTU(OknoTekstu& w, const plat::TLines& memo, int start, StanWydruku& st, bool kreskaPoBloku);

// ObsluzStawkiPTU under the report's handler: false after "Błąd pliku kopii
// wydruku!" was shown, when the report stops where it is.
bool StawkiPTUPodOchrona(OknoTekstu& w, const plat::TLines& memo, int start, StanWydruku& st,
                         bool kreskaPoBloku);

// One daily report added to the sums, then the numbers missing before it.
void DodajRaportDobowy(OknoTekstu& w, const plat::TLines& memo, int start, StanWydruku& st);

// The currency lines of the last daily report into the sums; without any start
// line they stay empty.
void UstawLinijkiWaluty(const plat::TLines& memo, StanWydruku& st);

// Kinds 2, 4 and 6, after the common start of DrukujRaport; `poczatki` are
// the start lines of the memo.
void DrukujRaportPelny(OknoTekstu& w, const plat::TLines& memo, const std::vector<int>& poczatki, int typ,
                       plat::TDateTime od, plat::TDateTime do_, StanWydruku& st);

}  // namespace kw::raport

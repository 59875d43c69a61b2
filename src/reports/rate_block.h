// The working state of one DrukujRaport call and the handling of a daily
// report's PTU rate lines, shared by the short and the full reports.
#pragma once

#include <array>
#include <string>

#include "reader/daily_sums.h"
#include "reports/report_text.h"

namespace kw::raport {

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
bool ObsluzStawkiPTU(OknoRaportuOkresowego& okno, const plat::TLines& memo, int start, StanWydruku& st,
                     bool kreskaPoBloku);

// ObsluzStawkiPTU under the handler of the report: false after "Błąd pliku
// kopii wydruku!" was shown, when the report must stop.
bool StawkiPTUPodOchrona(OknoRaportuOkresowego& okno, const plat::TLines& memo, int start, StanWydruku& st,
                         bool kreskaPoBloku);

// One daily report into the sums, then its missing numbers printed.
void DodajRaportDobowy(OknoRaportuOkresowego& okno, const plat::TLines& memo, int start, StanWydruku& st);

// The currency lines of the last daily report into the sums; without any
// start line they stay empty.
void UstawLinijkiWaluty(const plat::TLines& memo, StanWydruku& st);

// Kinds 1, 3, 5 and 2, 4, 6 of DrukujRaport, after its common start.
void DrukujRaportSkrocony(OknoRaportuOkresowego& okno, const plat::TLines& memo, int typ, plat::TDateTime od,
                          plat::TDateTime do_, StanWydruku& st);
void DrukujRaportPelny(OknoRaportuOkresowego& okno, const plat::TLines& memo, int typ, plat::TDateTime od,
                       plat::TDateTime do_, StanWydruku& st);

}  // namespace kw::raport

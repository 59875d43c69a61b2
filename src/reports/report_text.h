// The text of a periodic report: DrukujRaport turns the gathered lines of one
// run of daily reports into a short or full report appended to Memo1. The
// window state it reads and writes is handed in as OknoRaportuOkresowego, so
// both periodic-report windows (and the tests) share one routine.
#pragma once

#include <cstdint>
#include <string>

#include "platform/datetime.h"
#include "reader/daily_sums.h"

namespace plat {
class TLines;
class TLabel;
class TComboBox;
class TProgressBar;
}  // namespace plat

namespace kw {

// TypRaportu: the kind of a periodic report.
inline constexpr int RaportOkresowySkrocony = 1;     // by dates, short
inline constexpr int RaportOkresowyPelny = 2;        // by dates, full
inline constexpr int RaportMiesiecznySkrocony = 3;   // month, short
inline constexpr int RaportMiesiecznyPelny = 4;      // month, full
inline constexpr int RaportWgNumerowSkrocony = 5;    // report numbers, short
inline constexpr int RaportWgNumerowPelny = 6;       // report numbers, full

// The state of a periodic-report window that the report text uses. The
// invoice window keeps it in members, the invoice-less one in its unit; each
// points this view at its own. A null pointer is state the window lacks.
struct OknoRaportuOkresowego {
    WariantRaportu wariant = WariantRaportu::OkresoweFV;   // OkresoweFV or Okresowe

    plat::TLines* Memo1 = nullptr;                 // only appended to
    const plat::TLines* MemoNaglowek = nullptr;    // the device header

    std::int32_t* FlagiStawekPTU = nullptr;        // [7]: 1 taxed row, 2 exempt row, 4 tax row
    std::int32_t* ZmianaStawkiPTU = nullptr;       // [7]: "+" marks, cleared by the summary block
    const bool* PrzekroczonoLimitZerowanRAM = nullptr;
    bool* ZawieraFaktury = nullptr;                // invoice window only
    std::string* BrakujaceNumeryRaportow = nullptr;
    const std::int32_t* NumerRaportuOd = nullptr;
    const std::int32_t* NumerRaportuDo = nullptr;
    const std::string* WybranyNumerUnikatowy = nullptr;   // "_" form, as the card panel set it

    // The progress pass of the short report by dates (invoice window only).
    int* PrzerwijOperacje = nullptr;
    plat::TProgressBar* ProgressBar1 = nullptr;
    plat::TLabel* Label11 = nullptr;

    // The card panel, for the label block of the full report by dates.
    const plat::TComboBox* ComboBox_NumerNosnika = nullptr;
    const plat::TComboBox* ComboBox_NumerUnikatowy = nullptr;
    const plat::TLabel* Label7 = nullptr;
    const plat::TLabel* Label8 = nullptr;
    const plat::TLabel* Label10 = nullptr;

    bool MaFaktury() const { return wariant == WariantRaportu::OkresoweFV; }
};

// Appends the report of one run. `od` and `do_` are the run's dates as the
// driver gives them. Any other TypRaportu writes nothing. A failure while the
// PTU rate lines are handled shows "Błąd pliku kopii wydruku!" and ends the
// report there; every other failure passes on to the caller.
void DrukujRaport(OknoRaportuOkresowego& okno, const plat::TLines& memo, int TypRaportu, plat::TDateTime od,
                  plat::TDateTime do_);

}  // namespace kw

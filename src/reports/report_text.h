// The report text of one run as every periodic-report window writes it: the
// window hands over what the text reads and writes of it, and its Wariant
// names where the windows differ (the combined report: no device header, its
// own title spacing and number lines, no missing-number lines, the full kind
// with progress and Esc, the unique number as read, other closing lines).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/datetime.h"
#include "reader/daily_sums.h"

namespace plat {
class TLines;
class TLineMemo;
class TProgressBar;
class TLabel;
}  // namespace plat

namespace kw::raport {

// The card panel's texts the label block of a full report shows, as they
// stood when the run began.
struct BlokEtykiety {
    std::string NumerNosnika;     // ComboBox_NumerNosnika
    std::string NumerUnikatowy;   // ComboBox_NumerUnikatowy
    std::string Okres;            // Label10
    std::string OdNumeru;         // Label7
    std::string DoNumeru;         // Label8: the card's last daily report
};

struct OknoTekstu {
    WariantRaportu Wariant;
    plat::TLineMemo& Memo1;
    plat::TProgressBar& ProgressBar1;
    plat::TLabel& Label11;
    const plat::TLines* MemoNaglowek;         // the device header; null: none
    std::int32_t* FlagiStawekPTU;             // [7], letters A..G
    std::int32_t* ZmianaStawkiPTU;            // [7]
    bool& ZawieraFaktury;
    bool PrzekroczonoLimitZerowanRAM;
    std::string& BrakujaceNumeryRaportow;
    std::int32_t NumerRaportuOd;
    std::int32_t NumerRaportuDo;
    std::string NumerUnikatowy;               // as the window keeps it
    int& PrzerwijOperacje;
    std::optional<BlokEtykiety> Karta;        // the label block of the card panel; none: no block
    const std::vector<int>* PoczatkiPrzebiegu = nullptr;   // start lines found by the driver

    bool ZFakturami() const { return Wariant != WariantRaportu::Okresowe; }
    bool Laczny() const { return Wariant == WariantRaportu::Laczne; }
    OknoRaportu StanOkna() const;
};

// The text of one run appended to Memo1 (TypRaportu 1..6; the combined window 1 and 2).
void DrukujRaport(OknoTekstu& w, const plat::TLines& memo, int TypRaportu, plat::TDateTime Od, plat::TDateTime Do);
// The summary block of a short (`pelny` false) or full report; `kod` picks its range line.
void DrukujPodsumowanie(OknoTekstu& w, const StructSumaRaportu& s, int kod, bool pelny);

}  // namespace kw::raport

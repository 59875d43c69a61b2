// Sums of daily reports: the record of one report run, the walk that adds a
// daily report into it, the total due, and the look-ups in the 54 lines from a
// daily report's first line. One implementation for the three windows that
// build periodic reports; their differences are the WariantRaportu.
#pragma once

#include <cstdint>
#include <string>

#include "core/datetime.h"

namespace plat {
class TLines;
}

namespace kw {

struct StructSumaRaportu {
    std::int64_t SprzedazOpod[7]{};      // grosze per PTU letter A..G
    std::int64_t SprzedazZwol[7]{};
    std::int64_t SprzedazOpodFV[7]{};
    std::int64_t SprzedazZwolFV[7]{};
    std::int64_t KwotaPtu[7]{};
    std::int64_t KwotaPtuFV[7]{};
    std::int64_t IloscParagonow = 0;
    std::int64_t IloscFaktur = 0;
    std::int32_t IloscParagonowAnulowanych = 0;   // negative: overflow (-9999, later counts added)
    std::int64_t WartoscParagonowAnulowanych = 0;
    std::int32_t NumerPierwszegoRaportu = 0;      // 0 while none
    std::int32_t NumerOstatniegoRaportu = 0;
    std::string DataPierwszegoRaportu;        // dd-mm-yyyy as printed; "" while none
    std::string DataOstatniegoRaportu;
    std::string LinijkaWaluty;
    std::string LinijkaPoWalucie;
    std::int32_t NumerZerowaniaRAM = 0;           // 0 while none
};

// Which window's routine this is.
enum class WariantRaportu {
    OkresoweFV,   // TRaportyOkresoweFV: every test, with the gap check
    Okresowe,     // TRaportyOkresowe: no "FV" test, invoice fields untouched
    Laczne,       // TRaportyLaczne: no gap check; malformed report date is reported
};

// The window state the routines touch. Pointers left null are not touched.
struct OknoRaportu {
    WariantRaportu wariant = WariantRaportu::OkresoweFV;
    bool* ZawieraFaktury = nullptr;                 // set on an "ILOŚĆ FAKTUR" line
    std::string* BrakujaceNumeryRaportow = nullptr; // the gap check appends here
    int* PrzerwijOperacje = nullptr;                // combined report: set to 1 on a bad date
};

// Zeroes the record; the invoice-less window leaves the invoice arrays and
// IloscFaktur as they are.
void ZerujStruktureRaportu(StructSumaRaportu& s, WariantRaportu w = WariantRaportu::OkresoweFV);

// Adds the daily report whose first line (marker 3) is `start` into the record.
// Stops before a marker-5 line, at a line holding "KWOTY ŁĄCZNE", or after the
// last line of the memo. A piece that is no 32-bit integer raises EConvertError
// (what was added before stays).
void AnalizujRaportDobowy(const plat::TLines& memo, int start, StructSumaRaportu& s, OknoRaportu& okno);

// The total due (42 amounts; the invoice-less window 21) as money text.
std::string LiczLacznaNaleznosc(const StructSumaRaportu& s, WariantRaportu w = WariantRaportu::OkresoweFV);

// The first line holding "WALUTA" among start..start+53 and the line after it;
// without one, lines start+53 and start+55.
void SzukajLinijkeWaluty(const plat::TLines& memo, int start, std::string& linijkaWaluty,
                         std::string& linijkaPoWalucie);
// The first line holding "rap." among start..start+53 (else line start+53),
// after its first "."; blanks kept.
std::string PobierzNumerRaportu(const plat::TLines& memo, int start);
// The date of the last "Nr rap" line among start..start+53; value 0 when none.
// The combined report shows "Niewłaściwy format daty w linijce." for a
// malformed date and sets its abort flag. A non-calendar date raises EConvertError.
plat::TDateTime PobierzDateRaportu(const plat::TLines& memo, int start, OknoRaportu& okno);

}  // namespace kw

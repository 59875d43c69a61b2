// TypRaportu: the kinds of a periodic report.
#pragma once

namespace kw {

inline constexpr int RaportOkresowySkrocony = 1;     // by dates, short
inline constexpr int RaportOkresowyPelny = 2;        // by dates, full
inline constexpr int RaportMiesiecznySkrocony = 3;   // month, short
inline constexpr int RaportMiesiecznyPelny = 4;      // month, full
inline constexpr int RaportWgNumerowSkrocony = 5;    // report numbers, short
inline constexpr int RaportWgNumerowPelny = 6;       // report numbers, full

}  // namespace kw

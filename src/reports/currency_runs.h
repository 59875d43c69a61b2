// Gathered lines cut into runs of equal currency: a run ends before the first
// daily report whose currency line differs from that of the report before it,
// and each run becomes a report of its own.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace plat {
class TLines;
}

namespace kw::raport {

class PostepPetli;

// The number of the daily report starting at line `start`: blanks and tabs
// removed, read as an integer (EConvertError when it is none).
std::int32_t NumerRaportuDobowego(const plat::TLines& memo, int start);

// One daily report's number into a run's range: `do_` follows every report,
// `od` keeps the first one that is not 0.
inline void DopiszNumer(std::int32_t n, std::int32_t& od, std::int32_t& do_) noexcept {
    do_ = n;
    if (od == 0) od = n;
}

// The range of the run's report numbers; both 0 when it has no daily report.
void NumeryPrzebiegu(const plat::TLines& przebieg, const std::vector<int>& starty, std::int32_t& od,
                     std::int32_t& do_);

// Told each run, held in the walk's `przebieg`: its start lines counted from
// its first line, and whether it is the last run. It applies the caller's
// date rule and prints the run; false ends the walk.
using NaPrzebieg = std::function<bool(const std::vector<int>& starty, bool ostatni)>;

// Walks the start lines `poczatki` of `zebrane`, one progress step at each,
// and hands every run to `naPrzebieg` in `przebieg`, which is emptied after
// each and however the walk ends (an exception of `naPrzebieg` included).
// The first run also holds the lines before the first daily report.
// The gathered lines change hands rather than being copied: `zebrane` is left
// empty; a run longer than what follows it takes the store, the runs handed
// out before it dropped from its front in place, and a shorter run is copied,
// so only the smaller part is ever held twice. False when the user or
// `naPrzebieg` stopped it.
bool PrzejdzPrzebiegiWaluty(plat::TLines& zebrane, const std::vector<int>& poczatki, plat::TLines& przebieg,
                            PostepPetli& postep, const NaPrzebieg& naPrzebieg);

}  // namespace kw::raport

// The start line of a daily report (marker 3) and a document's closing line
// (marker 5) as the report loops look for them.
#pragma once

#include <string_view>
#include <vector>

#include "reader/report_files.h"

namespace plat {
class TLines;
}

namespace kw::raport {

// The marker of a daily report's start is two TABs that no expansion touched,
// so they are the line's last two characters: every other line (nearly all of
// a year's lines) is passed over without working out its marker.
inline bool PoczatekRaportuDobowego(std::string_view linia) noexcept {
    const std::size_t n = linia.size();
    return n >= 2 && linia[n - 1] == '\t' && linia[n - 2] == '\t' &&
           PokazZnacznikLinijki(linia) == ZnacznikRaportDobowy;
}

// A document's closing line likewise ends in a TAB of its own.
inline bool ZamkniecieDokumentu(std::string_view linia) noexcept {
    return !linia.empty() && linia.back() == '\t' && PokazZnacznikLinijki(linia) == ZnacznikZamkniecieDokumentu;
}

// The indices of the start lines in the memo, in order.
std::vector<int> PoczatkiRaportow(const plat::TLines& memo);

}  // namespace kw::raport

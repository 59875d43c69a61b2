// The report files of a range of days: the day folders YYYY/MM/DD of a card
// from one date to another.
#pragma once

#include <functional>
#include <string>

#include "core/datetime.h"
#include "reader/report_files.h"

namespace plat {
class TStringList;
}

namespace kw {

// SzukajPliku on every day folder below `folderKarty` from `od` to `do_`, both
// included, days `pierwszyDzien` to 31 of each month (a day a month does not
// have, or a missing folder, adds nothing). Only the year, month and day
// folders the card holds are visited, so the width of the range costs nothing.
// Neither clears nor sorts the list. `przerwano` is asked before each day
// folder; true stops the walk, and the result is then false.
bool SzukajPlikowWDniach(const std::string& folderKarty, plat::TDateTime od, plat::TDateTime do_,
                         plat::TStringList& UkrytyListBox, const OpcjeSzukania& opcje, int pierwszyDzien,
                         const std::function<bool()>& przerwano = {});

}  // namespace kw

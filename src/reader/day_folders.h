// The report files of a range of days: the day folders YYYY/MM/DD of a card
// from one date to another.
#pragma once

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
// Neither clears nor sorts the list. The search's pass (OpcjeSzukania::postep)
// runs before every folder is listed. The width is measured once, from the
// last file found that has a width line; the folder is the walk's own copy.
WynikSzukania SzukajPlikowWDniach(std::string folderKarty, plat::TDateTime od, plat::TDateTime do_,
                                  plat::TStringList& UkrytyListBox, const OpcjeSzukania& opcje, int pierwszyDzien);

}  // namespace kw

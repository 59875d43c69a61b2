// The properties a damaged copy must keep, against the whole copy and what
// the generator wrote:
// (a) every row of a search table stands for one sale line of the damaged
// files, once: its letter, rate and value are that sale's, and its number is
// its print's (or none where the print lost its closing line); a row that
// does not fit its print's surviving sum is not counted as that print's;
// (b) every row of the whole copy whose lines survived is still found, unless
// the search says it left out rows of exactly that kind;
// (c) browsing offers only receipts and invoices present in the file, and each
// print (browsed or clicked) is shown alone, from the file it lies in;
// (d) no sale of a cancelled receipt is shown or counted.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "cardgen/truths.h"
#include "random_damage_edits.h"
#include "random_damage_windows.h"

namespace kwlosowe {

// The faults of one damaged copy, each "(property) what": `pliki` the damaged
// files, `cale` the whole lines of every report they draw from, `c` and `x`
// the windows over the whole and the damaged copy.
std::vector<std::string> Sprawdz(const cardgen::Truths& t, const std::map<int, Linie>& cale,
                                 const std::vector<PlikKopii>& pliki, const Widok& c, const Widok& x);

}  // namespace kwlosowe

// The lines of the result table of the sales search.
#pragma once

#include <cstdint>
#include <string>

#include "sales/search_parse.h"

namespace kw {

// A quantity in 1/10000 units as text: 15000 -> "1,5000", 250 -> "0,0250";
// a negative one is "-" before the text of its absolute value.
std::string CenaAnsi10k(std::int64_t ilosc);

// The table line of an item; widens the record's own fields as it aligns them.
void FormatujLinijkeZestawienia(StructAnalizowanaLinijka& r, std::string& linijka);

// The closing line with the totals: the quantity under the quantity column,
// the value under the value column.
std::string LinijkaSumy(std::int64_t sumaIlosci, std::int64_t sumaWartosci);

}  // namespace kw

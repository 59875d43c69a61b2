// A receipt's or an invoice's own figures below its items, its sum ("S U M A",
// "D O   Z A P Ł A T Y") and its tax summary (a PTU line per letter sold),
// against the sale lines a search takes as its rows: the rows must add up to
// the sum the document prints.
#pragma once

#include <vector>

#include "sales/prints.h"

namespace plat {
class TLines;
}

namespace kw {

struct ZgodnoscZSuma {
    // Its rows, less `obce`, add up to its sum; also when it kept no sum to tell.
    bool zgodna = true;
    bool suma = false;   // it kept its sum line (a number) to tell
    // Sale lines that are no rows of it, where its rows exceed its sum: the
    // later copies of repeated sale lines, when their values (with their
    // discounts) are that excess; else the one row whose value is that excess and which its
    // letter's tax line does not hold (no such line, or its tax fits the rest
    // alone); else the one run of rows at the start or the end of its rows
    // whose values are the excess and without which its tax summary fits.
    std::vector<int> obce;
};

// The rows of print `w` (its sale lines above its item-end line, of
// `wydruki`) against its sum and tax summary (its lines from its item-end line
// to its closing line). Its invoice items left out for their lost name or rate
// line (which the search says) still count to its sum.
ZgodnoscZSuma SprawdzSumeDokumentu(const plat::TLines& m, const Wydruk& w, const WydrukiPliku& wydruki);

}  // namespace kw

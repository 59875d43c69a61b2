// The card table ("Informacja o nośnikach"): one row per registered turnover of
// every card the label files of a card folder describe, then the totals per
// currency. One routine for every window that has the card panel.
#pragma once

#include <string>

namespace plat {
class TLines;
}

namespace kw {

struct OpcjeTabeli {
    int OstatniaEtykieta = 99;        // labels 001..this are tried (browsing and search: 254)
    // A closed label that wrote no turnover row gets its row written before its
    // emergency-close line, so the card is still named (invoice periodic window).
    bool WierszPrzedAwaria = false;
    bool CzyscUkryteMemo = false;     // the search window empties UkryteMemo first
};

// Replaces Memo1 with the table of the labels in `folderEtykiet` (ending in "/").
// UkryteMemo holds each label in turn; UkryteMemoPomocnicze the following lines
// already shown. A folder that cannot be listed raises ENieczytelnaKarta; an
// unreadable label raises EFOpenError; a turnover that is no number raises
// EConvertError (what was written stays).
void PokazTabeleNosnikow(const std::string& folderEtykiet, plat::TLines& Memo1, plat::TLines& UkryteMemo,
                         plat::TLines& UkryteMemoPomocnicze, const OpcjeTabeli& opcje);

// The rows of one label (held in `etykieta`) appended to Memo1. Appends the
// turnover texts of the rows written to `obroty`, for the totals.
void AnalizujEtykiete(const plat::TLines& etykieta, plat::TLines& Memo1, plat::TLines& UkryteMemoPomocnicze,
                      plat::TLines& obroty, const OpcjeTabeli& opcje);

}  // namespace kw

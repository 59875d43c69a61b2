// The summary block that closes every periodic report with daily reports in
// it: the sums per PTU letter, receipts and invoices apart, the totals, the
// counts, the RAM reset, the currency lines and the closing lines.
#pragma once

#include "reader/daily_sums.h"
#include "reports/report_text.h"

namespace kw {

// Short reports. `kodZakresu` is 2 (by dates), 4 (month) or 6 (by numbers).
void DrukujCzescRaportu(OknoRaportuOkresowego& okno, const StructSumaRaportu& suma, int kodZakresu);
// Full reports, the same codes.
void DrukujCzescRaportuPelnego(OknoRaportuOkresowego& okno, const StructSumaRaportu& suma, int kodZakresu);

}  // namespace kw

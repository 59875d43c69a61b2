/*
 * Derives figures that span many reports from the parsed truths. It selects a card's present
 * reports by number range or date range, walking t.reports in order. Period splits those reports
 * into runs of equal currency and sums each run. CardTableOf builds a folder's card rows and
 * per-currency totals. Items collects receipt and invoice items, and ValueSum and QuantitySum
 * total them. Found holds pointers into Truths, so search results stay usable only while that
 * Truths lives.
 */
#include "cardgen/helpers.h"

#include <algorithm>

#include "cardgen/error.h"

namespace cardgen {

namespace {

// dd-mm-yyyy as a comparable number.
long DateKey(const std::string& d) {
    // Only the length is checked. The slices become yyyy*10000 + mm*100 + dd, so day 05 of month
    // 03 in year Y gives Y*10000 + 305, and numeric order matches calendar order. std::stol throws
    // on a slice that does not start with digits.
    Require(d.size() == 10, "date \"" + d + "\" is not dd-mm-yyyy");
    return std::stol(d.substr(6, 4)) * 10000 + std::stol(d.substr(3, 2)) * 100 + std::stol(d.substr(0, 2));
}

// Adds b into a entry by entry over the first seven entries.
void Add(Letters& a, const Letters& b) {
    for (std::size_t i = 0; i < 7; ++i) a[i] += b[i];
}

}  // namespace

// Both bounds are inclusive. If first > last the result is empty.
std::vector<int> ReportsOf(const Truths& t, int card, int first, int last) {
    std::vector<int> v;
    for (const Report& r : t.reports)
        if (r.present && r.card == card && r.number >= first && r.number <= last) v.push_back(r.number);
    return v;
}

std::vector<int> ReportsBetween(const Truths& t, int card, const std::string& from, const std::string& to) {
    // Report dates are keyed only for present reports of this card, so a malformed date on another
    // card's report is never checked here. A from date later than to gives an empty result.
    const long a = DateKey(from), b = DateKey(to);
    std::vector<int> v;
    for (const Report& r : t.reports)
        if (r.present && r.card == card && DateKey(r.date) >= a && DateKey(r.date) <= b) v.push_back(r.number);
    return v;
}

std::vector<Run> Period(const Truths& t, const std::vector<int>& reports) {
    std::vector<Run> runs;
    // These hold per-run state and are cleared whenever a new run starts.
    std::array<std::string, 7> printed, lastPercent;
    for (int n : reports) {
        const Report& r = t.report(n);
        // A new run starts whenever the currency line differs from the previous report's. Currency
        // lines A, A, B, A give three runs, not two.
        if (runs.empty() || runs.back().walutaLine != r.walutaLine) {
            runs.emplace_back();
            printed = {};
            lastPercent = {};
        }
        Run& run = runs.back();
        Sums& s = run.sums;
        Add(s.opod, r.sums.opod);
        Add(s.zwol, r.sums.zwol);
        Add(s.opodFV, r.sums.opodFV);
        Add(s.zwolFV, r.sums.zwolFV);
        Add(s.kwota, r.sums.kwota);
        Add(s.kwotaFV, r.sums.kwotaFV);
        s.receipts += r.sums.receipts;
        s.invoices += r.sums.invoices;
        // After an overflow report the count is -9999, and the counts of later reports in the run
        // are added onto that value.
        if (r.overflow)
            s.cancelledCount = -9999;
        else
            s.cancelledCount += r.sums.cancelledCount;
        s.cancelledValue += r.sums.cancelledValue;
        // Only the number right after the previous report is recorded. After 12, a report numbered
        // 15 records 13, not 13 and 14.
        if (run.lastNumber != 0 && n != run.lastNumber + 1) run.missing.push_back(run.lastNumber + 1);
        // firstNumber 0 means the run is still empty, so a report numbered 0 would not count as
        // its first.
        if (run.firstNumber == 0) {
            run.firstNumber = n;
            run.firstDate = r.date;
        }
        run.lastNumber = n;
        run.lastDate = r.date;
        // Keeps the last nonzero reset number, so a later report with 0 does not clear it.
        if (r.ramNumber != 0) run.ramNumber = r.ramNumber;
        run.symbol = r.symbol;
        run.walutaLine = r.walutaLine;
        run.poWalucieLine = r.poWalucieLine;
        run.reports.push_back(n);

        // A slot is marked when a text containing '%' differs from that slot's previous '%' text
        // in the run. Texts without '%' neither mark the slot nor replace the remembered text.
        for (std::size_t k = 0; k < 7; ++k) {
            const std::string& text = r.rateTexts[k];
            const bool percent = text.find('%') != std::string::npos;
            if (percent && !lastPercent[k].empty() && text != lastPercent[k]) run.rateChanged[k] = 1;
            if (percent) lastPercent[k] = text;
        }
        // A rate block is added whenever the seven texts differ from the last recorded set. The
        // first report of a run gets one unless all its texts are empty.
        if (r.rateTexts != printed) {
            printed = r.rateTexts;
            for (std::size_t k = 0; k < 7; ++k) run.rateFlags[k] |= r.rateFlags[k];
            run.rateBlocks.push_back(n);
        }
    }
    return runs;
}

CardTable CardTableOf(const Truths& t, int folderCard) {
    const CardCheck* check = t.check(folderCard);
    // Stops with an error when the folder has no card check.
    Require(check != nullptr, "card folder " + std::to_string(folderCard) + " was not written");
    CardTable table;
    for (int i : check->labelsPresent) {
        const Card& c = t.card(i);
        CardRow row;
        row.card = i;
        row.firstReport = c.firstReport;
        row.firstDate = c.firstDate;
        // Open cards carry only their first report and date. The last report, emergency flag and
        // turnovers are filled only for closed cards.
        row.open = !c.closed;
        if (c.closed) {
            row.lastReport = c.lastReport;
            row.lastDate = c.lastDate;
            row.emergency = c.emergency;
            row.turnovers = c.turnovers;
            for (const Turnover& x : c.turnovers) {
                // Totals merge turnovers by symbol, in order of first appearance. Open cards add
                // nothing to them.
                auto it = std::find_if(table.totals.begin(), table.totals.end(),
                                       [&](const Turnover& y) { return y.symbol == x.symbol; });
                if (it == table.totals.end())
                    table.totals.push_back(x);
                else
                    it->amount += x.amount;
            }
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

std::vector<Found> Items(const Truths& t, const std::vector<int>& reports) {
    std::vector<Found> v;
    for (int n : reports) {
        const Report& r = t.report(n);
        for (const Document& d : r.documents) {
            // Only receipt and invoice documents are searched. Each item yields pointers into t.
            if (d.kind != DocKind::Receipt && d.kind != DocKind::Invoice) continue;
            for (const Item& it : d.items) v.push_back({&r, &d, &it});
        }
    }
    return v;
}

std::int64_t ValueSum(const std::vector<Found>& f) {
    std::int64_t s = 0;
    // Each item adds its value plus its discount.
    for (const Found& x : f) s += x.item->value + x.item->discount;
    return s;
}

std::int64_t QuantitySum(const std::vector<Found>& f) {
    std::int64_t s = 0;
    // Storno lines subtract their quantity, in 1/10000 units.
    for (const Found& x : f) s += x.item->storno ? -x.item->qty10k : x.item->qty10k;
    return s;
}

}  // namespace cardgen

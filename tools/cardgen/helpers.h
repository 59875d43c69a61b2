// Figures the windows derive from many daily reports, computed from the truths
// (sums, not text): periodic-report runs, the card table, search results.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "cardgen/truths.h"

namespace cardgen {

// Present reports of a card in path order, by number or by date (dd-mm-yyyy, inclusive).
std::vector<int> ReportsOf(const Truths& t, int card, int first = 1, int last = 2200);
std::vector<int> ReportsBetween(const Truths& t, int card, const std::string& from, const std::string& to);

// One run of equal currency, as a periodic report sums it.
struct Run {
    Sums sums;                          // cancelled count: -9999 on overflow, later counts added
    std::vector<int> reports;
    int firstNumber = 0, lastNumber = 0;
    std::string firstDate, lastDate;
    int ramNumber = 0;                  // the last reset number met; 0 none
    std::string symbol, walutaLine, poWalucieLine;   // of the run's last report
    std::vector<int> missing;           // the gap check's number before each out-of-step report
    std::array<int, 7> rateFlags{};     // bits of the rate blocks written
    std::array<int, 7> rateChanged{};   // a percentage changed within the run
    std::vector<int> rateBlocks;        // reports that get a rate block
    std::int64_t Total() const { return sums.Total(); }
};
// Splits the reports (path order) into runs wherever the currency line changes;
// currency changes = runs - 1.
std::vector<Run> Period(const Truths& t, const std::vector<int>& reports);

// The card table of a card folder's labels.
struct CardRow {
    int card = 0;
    int firstReport = 0, lastReport = 0;   // lastReport 0 while open
    std::string firstDate, lastDate;
    bool open = false, emergency = false;
    std::vector<Turnover> turnovers;
};
struct CardTable {
    std::vector<CardRow> rows;
    std::vector<Turnover> totals;          // per currency, in order of first appearance
};
CardTable CardTableOf(const Truths& t, int folderCard);

// Receipt and invoice items of the reports, in file order (cancelled receipts
// and non-fiscal prints are not searched). Needs Options::keepDocuments.
struct Found {
    const Report* report = nullptr;
    const Document* document = nullptr;
    const Item* item = nullptr;
};
std::vector<Found> Items(const Truths& t, const std::vector<int>& reports);
std::int64_t ValueSum(const std::vector<Found>& f);      // values with their discounts
std::int64_t QuantitySum(const std::vector<Found>& f);   // 1/10000 units, storno lines subtracted

}  // namespace cardgen

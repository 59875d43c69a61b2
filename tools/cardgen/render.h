// Printing documents and daily reports into a report file.
#pragma once

#include <string>

#include "cardgen/documents.h"
#include "cardgen/page.h"
#include "cardgen/truths.h"

namespace cardgen {

struct PrintContext {
    std::string date;          // dd-mm-yyyy
    int report = 0;            // the file's daily-report number
    std::string unique;        // LLL DDDDDDDD
    const Rates* rates = nullptr;
    bool controlNumbers = true;
};

// A receipt, invoice, cancelled receipt or non-fiscal print, with its
// separator; fills the document's line indexes, search fields and control number.
void PrintDocument(Page& page, Document& d, const PrintContext& ctx, int printNumber, int startSecond,
                   int closeSecond);

struct DailyInput {
    const Sums* sums = nullptr;
    std::string symbol;
    std::string currencySince;     // date of the currency's first report
    int ramNumber = 0;
    bool zapis = false;
    bool overflow = false;
    bool invoices = true;
};

// The daily report, last print of the file; fills the report's printed facts
// (S, E, rate and currency lines, control number).
void PrintDaily(Page& page, Report& r, const DailyInput& in, const PrintContext& ctx, int printNumber,
                int startSecond, int closeSecond);

// "23,00" -> "23", "5,50" -> "5,5", "0,00" -> "0".
std::string TrimRate(const std::string& rate);

}  // namespace cardgen

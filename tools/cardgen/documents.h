// Drawing the documents of one report file and their arithmetic.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "cardgen/options.h"
#include "cardgen/prng.h"
#include "cardgen/truths.h"

namespace cardgen {

struct LetterRate {
    enum Kind { Taxed, Exempt, Unused } kind = Unused;
    int bp = 0;              // rate in 1/100 %
    std::string rate;        // "23,00"
    std::string printed;     // "23,00 %", "ZW.", "---"
};
using Rates = std::array<LetterRate, 7>;

Rates ParseRates(const RateSet& set);

// Tax in a gross amount, rounded half away from zero.
std::int64_t TaxOf(std::int64_t gross, int bp);

// The documents of one report in print order (items, sums; no lines yet).
std::vector<Document> DrawDocuments(const Options& o, const Rates& rates, const std::string& symbol, Prng& rng);

}  // namespace cardgen

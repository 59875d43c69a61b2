/*
 * Adds the per-letter amounts of a report and looks up cards and card checks in the recorded
 * truths.
 */
#include "cardgen/truths.h"

namespace cardgen {

static std::int64_t Sum(const Letters& a) {
    std::int64_t s = 0;
    for (auto v : a) s += v;
    return s;
}

std::int64_t Sums::Total() const {
    // All six arrays count, net amounts and tax alike, giving the gross total due.
    return Sum(opod) + Sum(zwol) + Sum(opodFV) + Sum(zwolFV) + Sum(kwota) + Sum(kwotaFV);
}
std::int64_t Sums::Tax() const { return Sum(kwota) + Sum(kwotaFV); }
std::int64_t Sums::TaxReceipts() const { return Sum(kwota); }

std::string Truths::cardFolder(int c) const {
    // A MemorySink leaves outputFolder empty, so only the relative folder name is returned.
    return outputFolder.empty() ? card(c).folder : outputFolder + "/" + card(c).folder;
}

const CardCheck* Truths::check(int c) const {
    // Linear search; nullptr when no check was recorded for card c.
    for (const CardCheck& k : checks)
        if (k.card == c) return &k;
    return nullptr;
}

}  // namespace cardgen

/*
 * Draws the documents of one report from a seeded Prng and works out their money in integer
 * grosze. Rate texts are parsed into Rates. DrawDocuments draws the counts, shuffles the kinds,
 * fills receipts, cancelled documents and invoices with items, and settles each into per-letter
 * gross and tax. Every random choice comes from rng, in a fixed order, so the same stream gives
 * the same documents. The discount, storno and pkw rhythms count across the whole call, not per
 * document.
 */
#include "cardgen/documents.h"

#include <cstdio>

#include "cardgen/error.h"
#include "cardgen/layout.h"

namespace cardgen {

static bool IsDigits(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Each of the seven letters is "ZW.", "---" or a taxed rate such as "23,00 %" (bp 2300, rate
// "23,00") or "8,00 %" (bp 800). Any other text throws through Require.
Rates ParseRates(const RateSet& set) {
    Rates r;
    for (int i = 0; i < 7; ++i) {
        const std::string& t = set[static_cast<std::size_t>(i)];
        LetterRate& x = r[static_cast<std::size_t>(i)];
        x.printed = t;
        if (t == "ZW.") {
            x.kind = LetterRate::Exempt;
        } else if (t == "---") {
            x.kind = LetterRate::Unused;
        } else {
            // "d,dd %" or "dd,dd %"
            const std::size_t n = t.size();
            // n-5 is the comma at both lengths: "23,00 %" has it at index 2, "8,00 %" at index 1.
            // The two digits after it are at n-4.
            const bool ok = (n == 6 || n == 7) && t.compare(n - 2, 2, " %") == 0 && t[n - 5] == ',' &&
                            IsDigits(t.substr(0, n - 5)) && IsDigits(t.substr(n - 4, 2));
            Require(ok, "rate text \"" + t + "\" is not \"dd,dd %\", \"ZW.\" or \"---\"");
            const int whole = std::stoi(t.substr(0, n - 5));
            const int frac = std::stoi(t.substr(n - 4, 2));
            x.kind = LetterRate::Taxed;
            x.bp = whole * 100 + frac;
            x.rate = t.substr(0, t.size() - 2);
        }
    }
    return r;
}

// Tax inside a gross amount is gross·bp/(10000+bp), rounded half up on the magnitude, with the
// sign put back after. 12300 at 2300 bp gives 28290000/12300 = 2300 exactly. 100 at 2300 bp gives
// (460000+12300)/24600 = 19.
std::int64_t TaxOf(std::int64_t gross, int bp) {
    if (bp == 0) return 0;
    const std::int64_t num = (gross < 0 ? -gross : gross) * bp;
    const std::int64_t den = 10000 + bp;
    const std::int64_t t = (2 * num + den) / (2 * den);
    return gross < 0 ? -t : t;
}

namespace {

struct Qty {
    int q10k;
    const char* text;
};
// Quantities in ten-thousandths with their printed text, so "1,5" is 15000.
constexpr Qty kQty[] = {{10000, "1"}, {20000, "2"}, {30000, "3"}, {15000, "1,5"}, {1250, "0,125"}, {250, "0,025"}};

Item DrawItem(const std::vector<char>& letters, const std::vector<std::string>& pool, Prng& rng) {
    Item it;
    it.name = pool[static_cast<std::size_t>(rng.Draw(0, static_cast<int>(pool.size()) - 1))];
    it.letter = letters[static_cast<std::size_t>(rng.Draw(0, static_cast<int>(letters.size()) - 1))];
    const Qty& q = kQty[rng.Draw(0, 5)];
    it.qty10k = q.q10k;
    it.qtyText = q.text;
    // The unit price is 50..5000 grosze. The value is qty·price/10000 rounded half up: 0,125 × 333
    // gives (416250+5000)/10000 = 42.
    it.price = 50 + rng.Draw(0, 4950);
    it.value = (static_cast<std::int64_t>(it.qty10k) * it.price + 5000) / 10000;
    it.valueText = Money(it.value);
    return it;
}

// Four groups of 3, 3, 2 and 2 digits. The first group is drawn from 100..999, so it never starts
// with 0.
std::string DrawNip(Prng& rng) {
    char b[20];
    std::snprintf(b, sizeof b, "%03d-%03d-%02d-%02d", rng.Draw(100, 999), rng.Draw(0, 999), rng.Draw(0, 99),
                  rng.Draw(0, 99));
    return b;
}

// Gross per letter includes negative discounts. A cancelled line and its storno twin both count,
// so they cancel out. Tax is taken only for taxed letters; exempt gross goes into total but not
// totalTax.
void Settle(Document& d, const Rates& rates) {
    d.gross = {};
    d.tax = {};
    for (const Item& it : d.items) d.gross[static_cast<std::size_t>(it.letter - 'A')] += it.value + it.discount;
    d.total = d.totalTax = 0;
    for (int x = 0; x < 7; ++x) {
        const auto i = static_cast<std::size_t>(x);
        if (rates[i].kind == LetterRate::Taxed) d.tax[i] = TaxOf(d.gross[i], rates[i].bp);
        d.total += d.gross[i];
        d.totalTax += d.tax[i];
    }
}

}  // namespace

std::vector<Document> DrawDocuments(const Options& o, const Rates& rates, const std::string& symbol, Prng& rng) {
    const std::vector<std::string>& pool = o.names.empty() ? NamePool() : o.names;
    // Only letters not marked unused can be drawn. If none remain, Require throws.
    std::vector<char> letters;
    for (int x = 0; x < 7; ++x)
        if (rates[static_cast<std::size_t>(x)].kind != LetterRate::Unused) letters.push_back(static_cast<char>('A' + x));
    Require(!letters.empty(), "every PTU letter is unused");

    // Counts are drawn in the fixed order receipts, invoices, cancelled, non-fiscal. With invoices
    // disabled no invoice draw is made, which shifts every later draw from rng.
    const int nr = rng.Draw(o.receipts.lo, o.receipts.hi);
    const int ni = o.invoicesEnabled ? rng.Draw(o.invoices.lo, o.invoices.hi) : 0;
    const int nc = rng.Draw(o.cancelled.lo, o.cancelled.hi);
    const int nn = rng.Draw(o.nonFiscal.lo, o.nonFiscal.hi);
    std::vector<DocKind> kinds;
    kinds.insert(kinds.end(), static_cast<std::size_t>(nr), DocKind::Receipt);
    kinds.insert(kinds.end(), static_cast<std::size_t>(ni), DocKind::Invoice);
    kinds.insert(kinds.end(), static_cast<std::size_t>(nc), DocKind::Cancelled);
    kinds.insert(kinds.end(), static_cast<std::size_t>(nn), DocKind::NonFiscal);
    // Fisher–Yates shuffle of the kinds, driven by rng, so print order mixes the kinds.
    for (std::size_t i = kinds.size(); i > 1; --i)
        std::swap(kinds[i - 1], kinds[static_cast<std::size_t>(rng.Draw(0, static_cast<int>(i) - 1))]);

    int saleItems = 0;      // receipt items of the report, for the discount and storno rhythm
    int invoiceItems = 0;
    std::vector<Document> docs;
    docs.reserve(kinds.size());
    for (DocKind k : kinds) {
        Document d;
        d.kind = k;
        d.symbol = symbol;
        if (k == DocKind::NonFiscal) {
            // Non-fiscal prints carry only a total of 100,00..1000,00 in steps of 100,00, with no
            // items and no letters, and are not settled.
            d.total = 10000 * (1 + rng.Draw(0, 9));
            docs.push_back(std::move(d));
            continue;
        }
        if (k == DocKind::Invoice) {
            const int n = rng.Draw(o.itemsPerInvoice.lo, o.itemsPerInvoice.hi);
            d.nip = DrawNip(rng);
            for (int i = 0; i < n; ++i) {
                Item it = DrawItem(letters, pool, rng);
                ++invoiceItems;
                // Every pkwEvery-th invoice item of the report is flagged; pkwEvery ≤ 0 turns it
                // off.
                it.pkw = o.pkwEvery > 0 && invoiceItems % o.pkwEvery == 0;
                d.items.push_back(std::move(it));
            }
        } else {
            // Cancelled documents take this branch too and share the sale-item counter with
            // receipts.
            const int n = rng.Draw(o.itemsPerReceipt.lo, o.itemsPerReceipt.hi);
            for (int i = 0; i < n; ++i) {
                Item it = DrawItem(letters, pool, rng);
                ++saleItems;
                // Every discountEvery-th sale item gets minus 10 % of its value, rounded half up:
                // value 42 gives -((42+5)/10) = -4.
                if (o.discountEvery > 0 && saleItems % o.discountEvery == 0) it.discount = -((it.value + 5) / 10);
                d.items.push_back(std::move(it));
                // Only receipts get storno. The search from the newest line skips storno,
                // cancelled and discounted lines. If the newest line is discounted, an earlier
                // plain line is cancelled; if none qualifies, nothing is added.
                if (k == DocKind::Receipt && o.stornoEvery > 0 && saleItems % o.stornoEvery == 0) {
                    // Cancel the receipt's last plain line.
                    for (auto p = d.items.rbegin(); p != d.items.rend(); ++p) {
                        if (p->storno || p->cancelled || p->discount != 0) continue;
                        p->cancelled = true;
                        Item s = *p;
                        s.cancelled = false;
                        s.storno = true;
                        s.value = -s.value;
                        s.valueText = Money(s.value);
                        d.items.push_back(std::move(s));
                        break;
                    }
                }
            }
        }
        // Cancelled documents are settled too, so their total is available as the cancelled value.
        Settle(d, rates);
        docs.push_back(std::move(d));
    }
    return docs;
}

}  // namespace cardgen

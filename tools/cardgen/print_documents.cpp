/*
 * Renders receipts, cancelled receipts, invoices and non-fiscal prints into a Page. PrintDocument
 * stamps the print number and times, adds the print-start line, fills the search fields and
 * dispatches on the document kind. Each kind prints its body and then calls Trailer, which adds
 * the closing line, the unique number, the control number and blank lines. As lines are added, the
 * Item and Document fields are set to the line indices, name texts, rate texts and control numbers
 * the readers are expected to find.
 */
#include "cardgen/render.h"

#include <vector>

#include "cardgen/control.h"
#include "cardgen/dates.h"
#include "cardgen/error.h"

namespace cardgen {

// Strips trailing zeros, then a trailing comma: "23,00" becomes "23", "5,50" becomes "5,5" and
// "0,00" becomes "0". The first loop stops at the comma, so "20,00" stays "20".
std::string TrimRate(const std::string& rate) {
    std::string s = rate;
    while (!s.empty() && s.back() == '0') s.pop_back();
    while (!s.empty() && s.back() == ',') s.pop_back();
    return s;
}

namespace {

// These codes are handed out in turn, starting again for each invoice, only to items marked `pkw`.
const char* const kPkwiu[] = {"10.61.21.0", "10.51.11.0", "11.07.11.0", "10.71.11.0", "10.83.11.0"};

const LetterRate& RateOf(const PrintContext& c, char letter) {
    return (*c.rates)[static_cast<std::size_t>(letter - 'A')];
}

// Returns each used letter once, in A..G order, whatever the order of the items. Item letters are
// assumed to be in A..G.
std::vector<char> LettersUsed(const Document& d) {
    bool used[7] = {};
    for (const Item& it : d.items) used[it.letter - 'A'] = true;
    std::vector<char> v;
    for (int x = 0; x < 7; ++x)
        if (used[x]) v.push_back(static_cast<char>('A' + x));
    return v;
}

// "S U M A    PLN" style lines: the symbol must be followed by three blanks,
// which the currency field of the search takes with it.
std::string SumLine(const Lines& t, const std::string& label, const std::string& symbol, std::int64_t total) {
    // Reserves three blanks between the symbol and the amount. For example, "S U M A    " (11) +
    // "PLN" (3) + 3 + "123,45" (6) = 23, which fits in 42.
    const std::string money = Money(total);
    if (static_cast<int>(label.size() + symbol.size() + 3 + money.size()) > t.Width())
        Fail("no room for the total after the currency symbol");
    return t.R(label + symbol, money);
}

void SaleLines(Page& page, Item& it) {
    const Lines& t = page.T();
    const std::string qp = it.qtyText + "x" + Money(it.price);
    const std::string right = it.valueText + " " + std::string(1, it.letter);
    // The name, the quantity-times-price text, the value and four separating characters must fit
    // on one line. For example, a 20-character name, "1x3,50" and "3,50" need 34 of 42 columns, so
    // they stay on one line. Longer ones move the name to a line of its own.
    it.ownLine = static_cast<int>(it.name.size() + qp.size() + it.valueText.size()) + 4 > t.Width();
    if (it.ownLine) {
        const std::string nameLine = t.L(it.name);
        page.Add(nameLine);
        // `nazwa` is the padded name line when the name has its own line, and the bare name
        // otherwise.
        it.nazwa = nameLine;
        it.line = page.Add(t.R("  " + qp, right), Mark::SaleLine);
    } else {
        it.nazwa = it.name;
        it.line = page.Add(t.R(it.name + " " + qp, right), Mark::SaleLine);
    }
    // The discount line follows its sale line directly.
    if (it.discount != 0) page.Add(t.R("   rabat 10%", Money(it.discount)), Mark::Discount);
}

// The closing line reads print/report and is followed by the unique number. `lastLine` follows the
// last line before PrintEnd. Non-fiscal prints have no control-number line. Receipts pass one
// extra blank, invoices none.
void Trailer(Page& page, Document& d, const PrintContext& c, int printNumber, int extraBlanks) {
    const Lines& t = page.T();
    d.closingLine = page.Add(t.R(Num5(printNumber) + "/" + Num4(c.report), d.time), Mark::Closing);
    d.lastLine = page.Add(t.C(c.unique));
    if (d.kind != DocKind::NonFiscal)
        d.lastLine = page.Add(c.controlNumbers ? t.L(d.controlNumber) : t.B());
    for (int i = 0; i < extraBlanks; ++i) d.lastLine = page.Add(t.B());
    page.Add(t.B(), Mark::PrintEnd);
}

void SearchFields(Document& d, const PrintContext& c, int printNumber) {
    d.data = c.date;
    d.godzina = d.time;
    // Invoice numbers carry an "FV " prefix; other kinds have the bare five-digit number.
    d.nrDokumentu = (d.kind == DocKind::Invoice ? "FV " : "") + Num5(printNumber);
    d.numerRaportu = Num4(c.report);
    // The symbol is followed by the three blanks that SumLine guarantees after it on the printed
    // total line.
    d.waluta = d.symbol + "   ";
}

void Receipt(Page& page, Document& d, const PrintContext& c, int pn) {
    const Lines& t = page.T();
    page.Add(t.C("P A R A G O N   F I S K A L N Y"));
    for (Item& it : d.items) SaleLines(page, it);
    // The tail is built before it is printed. `tailLetter` runs in parallel and records the letter
    // of each tax line, with 0 for the other lines.
    std::vector<std::string> tail;
    std::vector<char> tailLetter;
    tail.push_back(t.D());
    tailLetter.push_back(0);
    for (char x : LettersUsed(d)) {
        const LetterRate& r = RateOf(c, x);
        const auto i = static_cast<std::size_t>(x - 'A');
        if (r.kind == LetterRate::Taxed)
            tail.push_back(t.R("PTU " + r.rate + "% " + std::string(1, x), Money(d.tax[i])));
        else
            tail.push_back(t.R("PTU zw. " + std::string(1, x), "0,00"));
        tailLetter.push_back(x);
    }
    tail.push_back(t.R("Suma PTU", Money(d.totalTax)));
    tailLetter.push_back(0);
    tail.push_back(SumLine(t, "S U M A    ", d.symbol, d.total));
    tailLetter.push_back(0);
    // The search extends an item's rate from the first tail line holding its letter.
    for (char x : LettersUsed(d)) {
        for (std::size_t k = 0; k < tail.size(); ++k)
            if (tail[k].find(x) != std::string::npos) {
                if (tailLetter[k] != x) Fail(std::string("receipt tail names letter ") + x + " before its tax line");
                break;
            }
    }
    // The separator that opens the tail is marked as the end of the receipt's items.
    d.endLine = page.Add(tail[0], Mark::ReceiptItemsEnd);
    for (std::size_t k = 1; k < tail.size(); ++k) page.Add(tail[k]);

    for (Item& it : d.items) {
        const LetterRate& r = RateOf(c, it.letter);
        if (r.kind == LetterRate::Taxed) {
            it.stawka = std::string(1, it.letter) + " " + r.rate + "%";
            // Padded with blanks to at least six characters.
            if (it.stawka.size() < 6) it.stawka.resize(6, ' ');
            it.rateText = TrimRate(r.rate);
        } else {
            it.stawka = std::string(1, it.letter) + " ZW.";
            it.rateText = "ZW";
        }
    }
    if (c.controlNumbers) {
        ControlNumber cn;
        cn.Start(c.date, static_cast<std::uint32_t>(pn));
        // Storno and cancelled items are left out of the receipt's control number.
        for (const Item& it : d.items)
            if (!it.storno && !it.cancelled) cn.Name(it.name, it.letter);
        d.controlNumber = cn.Receipt(static_cast<std::uint32_t>(d.total), static_cast<std::uint32_t>(d.totalTax),
                                     c.unique, static_cast<std::uint32_t>(pn), d.time);
    }
    Trailer(page, d, c, pn, 1);
}

void Cancelled(Page& page, Document& d, const PrintContext& c, int pn) {
    const Lines& t = page.T();
    page.Add(t.C("P A R A G O N   F I S K A L N Y"));
    for (Item& it : d.items) {
        SaleLines(page, it);
        const LetterRate& r = RateOf(c, it.letter);
        it.stawka = std::string(1, it.letter);   // never completed: no tail to scan
        it.rateText = r.kind == LetterRate::Taxed ? TrimRate(r.rate) : "ZW";
    }
    page.Add(t.D());
    page.Add(t.C("A N U L O W A N Y"));
    page.Add(SumLine(t, "S U M A    ", d.symbol, d.total));
    if (c.controlNumbers) {
        ControlNumber cn;
        cn.Start(c.date, static_cast<std::uint32_t>(pn));
        for (const Item& it : d.items) cn.Name(it.name, it.letter);
        // Drops the first four characters of the unique number; "ABC 12345678" gives "12345678".
        const std::string digits = c.unique.substr(4);
        d.controlNumber = cn.Cancelled(digits, d.time);
    }
    Trailer(page, d, c, pn, 1);
}

void Invoice(Page& page, Document& d, const PrintContext& c, int pn) {
    const Lines& t = page.T();
    page.Add(t.C("F A K T U R A   V A T"));
    page.Add(t.C("ORYGINAŁ"));
    page.Add(t.R("NIP nabywcy:", d.nip));
    page.Add(t.R("Data wystawienia:", c.date));
    page.Add(t.D());
    // Counts only items with `pkw`, so each invoice starts again at the first code.
    int pkw = 0;
    for (Item& it : d.items) {
        const LetterRate& r = RateOf(c, it.letter);
        const std::string nameLine = t.L(it.name);
        page.Add(nameLine);
        it.nazwa = nameLine;
        // Every invoice item has its name on a line of its own. The quantity line carries no rate
        // letter; the rate follows on a separate PTU line.
        it.line = page.Add(t.R(it.qtyText + "x" + Money(it.price), it.valueText), Mark::InvoiceItem);
        if (it.pkw) page.Add(t.L(std::string("PKWiU ") + kPkwiu[pkw++ % 5]));
        const std::string x(1, it.letter);
        if (r.kind == LetterRate::Taxed) {
            page.Add(t.L("PTU " + x + " " + r.rate + " %"));
            it.stawka = x + " " + TrimRate(r.rate) + "%";
            it.rateText = TrimRate(r.rate);
        } else {
            page.Add(t.L("PTU " + x + " ZWOL."));
            it.stawka = x + " ZWOL.";
            it.rateText = "ZWOL";
        }
    }
    d.endLine = page.Add(t.D(), Mark::InvoiceItemsEnd);
    for (char x : LettersUsed(d)) {
        const LetterRate& r = RateOf(c, x);
        const auto i = static_cast<std::size_t>(x - 'A');
        if (r.kind == LetterRate::Taxed)
            page.Add(t.R("PTU " + std::string(1, x) + " " + r.rate + " %", Money(d.tax[i])));
        else
            page.Add(t.R("PTU " + std::string(1, x) + " ZWOL.", "0,00"));
    }
    page.Add(t.R("Suma PTU", Money(d.totalTax)));
    page.Add(SumLine(t, "D O   Z A P Ł A T Y    ", d.symbol, d.total));
    if (c.controlNumbers) {
        ControlNumber cn;
        cn.Start(c.date, static_cast<std::uint32_t>(pn));
        for (const Item& it : d.items) cn.Name(it.name, it.letter);
        // The buyer's NIP is fed in as one more name, under letter 'X'.
        cn.Name(d.nip, 'X');
        d.controlNumber = cn.Receipt(static_cast<std::uint32_t>(d.total), static_cast<std::uint32_t>(d.totalTax),
                                     c.unique, static_cast<std::uint32_t>(pn), d.time);
    }
    Trailer(page, d, c, pn, 0);
}

void NonFiscal(Page& page, Document& d, const PrintContext& c, int pn) {
    const Lines& t = page.T();
    page.Add(t.C("# NIEFISKALNY #"));
    // The body holds only the amount; no control number is computed for this kind.
    page.Add(t.R("Wpłata do kasy", Money(d.total)));
    page.Add(t.C("# NIEFISKALNY #"));
    Trailer(page, d, c, pn, 0);
}

}  // namespace

void PrintDocument(Page& page, Document& d, const PrintContext& c, int pn, int startSecond, int closeSecond) {
    // Rejects print numbers above 9999 before anything is added to the page.
    if (pn > 9999) Fail("more than 9999 prints in one report file");
    d.printNumber = pn;
    d.hhmm = Hhmm(startSecond);
    d.time = Hhmmss(closeSecond);
    d.firstLine = page.Add(page.T().R(c.date, d.hhmm), Mark::PrintStart);
    SearchFields(d, c, pn);
    switch (d.kind) {
    case DocKind::Receipt: Receipt(page, d, c, pn); break;
    case DocKind::Invoice: Invoice(page, d, c, pn); break;
    case DocKind::Cancelled: Cancelled(page, d, c, pn); break;
    case DocKind::NonFiscal: NonFiscal(page, d, c, pn); break;
    }
}

}  // namespace cardgen

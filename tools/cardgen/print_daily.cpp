/*
 * PrintDaily writes one daily fiscal report into a Page and records in the Report the lines, rate
 * texts, flags, item count, control number and line indices that readers are checked against. The
 * order is fixed: print start, title, an optional ZAPIS block, the report number, the seven rate
 * lines, the currency, the day's sums per letter, the counts, the running totals, the item count,
 * the control number and the closing line. Piece and Count stop generation on values outside the
 * signed 32-bit range. The closing line's index is predicted in advance and then verified.
 */
#include <cstdio>
#include <limits>

#include "cardgen/control.h"
#include "cardgen/dates.h"
#include "cardgen/error.h"
#include "cardgen/render.h"

namespace cardgen {

namespace {

// The daily-report walk reads every amount and count as a signed 32-bit piece.
std::string Piece(std::int64_t v) {
    // Both ends are exclusive, so INT32_MIN and INT32_MAX themselves are rejected as well.
    if (v <= std::numeric_limits<std::int32_t>::min() || v >= std::numeric_limits<std::int32_t>::max())
        Fail("a daily-report sum does not fit 32 bits: " + std::to_string(v));
    return Money(v);
}

std::string Count(std::int64_t v) {
    // Counts must be non-negative and strictly below INT32_MAX.
    if (v < 0 || v >= std::numeric_limits<std::int32_t>::max()) Fail("a daily-report count out of range");
    return std::to_string(v);
}

// Removes spaces and tabs, so a rate line such as "PTU A     23,00 %" becomes "PTUA23,00%".
std::string NoBlanks(const std::string& s) {
    std::string r;
    for (char ch : s)
        if (ch != ' ' && ch != '\t') r += ch;
    return r;
}

// Bit 1 means a percent sign is present, bit 2 means "ZW." is present, and bit 4 means the text is
// neither exempt, nor the letter followed by 0,00, nor holding a dash. Examples: "PTUA23,00%"
// gives 5, "PTUD0,00%" gives 1, "PTUEZW." gives 2 and "PTUF---" gives 0.
int Flags(const std::string& text, char letter) {
    const auto holds = [&](const std::string& w) { return text.find(w) != std::string::npos; };
    int f = 0;
    if (holds("%")) f |= 1;
    if (holds("ZW.")) f |= 2;
    if (!holds("ZW.") && !holds(std::string(1, letter) + "0,00") && !holds("-")) f |= 4;
    return f;
}

}  // namespace

void PrintDaily(Page& page, Report& r, const DailyInput& in, const PrintContext& c, int pn, int startSecond,
                int closeSecond) {
    const Lines& t = page.T();
    const Rates& rates = *c.rates;
    const Sums& s = *in.sums;
    const std::string n4 = Num4(c.report);
    r.hhmm = Hhmm(startSecond);
    r.time = Hhmmss(closeSecond);

    page.Add(t.R(c.date, r.hhmm), Mark::PrintStart);
    page.Add(t.C("R A P O R T   F I S K A L N Y"));
    page.Add(t.C("D O B O W Y"));
    page.Add(t.B());
    // The ZAPIS block comes before the DailyStart line, so it is not counted in the item count.
    if (in.zapis) {
        page.Add(t.L("ZAPIS W PAMIĘCI FISKALNEJ"), Mark::None, AllowZapis);
        page.Add(t.L("PO ZEROWANIU PAMIĘCI RAM"));
        page.Add(t.B());
        page.Add(t.D());
    }
    // S is the index of the separator that opens the counted section. The item count is the number
    // of lines between S and the closing line.
    const int S = page.Add(t.D(), Mark::DailyStart);
    page.Add(t.R(c.date, "Nr rap. " + n4), Mark::None, AllowNrRap);
    for (int x = 0; x < 7; ++x) {
        const auto i = static_cast<std::size_t>(x);
        const char letter = static_cast<char>('A' + x);
        r.rateLines[i] = t.R("PTU " + std::string(1, letter), rates[i].printed);
        r.rateTexts[i] = NoBlanks(r.rateLines[i]);
        r.rateFlags[i] = Flags(r.rateTexts[i], letter);
        page.Add(r.rateLines[i]);
    }
    page.Add(t.D());
    r.walutaLine = t.R("WALUTA EWIDENCYJNA", in.symbol);
    r.poWalucieLine = t.R("OBOWIĄZUJE OD", in.currencySince);
    page.Add(r.walutaLine, Mark::None, AllowWaluta);
    page.Add(r.poWalucieLine);
    page.Add(t.D());

    // A 0,00 % letter counts as taxed, so it gets its sales line. `withTax` requires bp > 0, so
    // that letter gets no KWOTA PTU line.
    const auto taxed = [&](int x) { return rates[static_cast<std::size_t>(x)].kind == LetterRate::Taxed; };
    const auto exempt = [&](int x) { return rates[static_cast<std::size_t>(x)].kind == LetterRate::Exempt; };
    const auto withTax = [&](int x) { return taxed(x) && rates[static_cast<std::size_t>(x)].bp > 0; };
    const auto L = [](int x) { return std::string(1, static_cast<char>('A' + x)); };
    const auto at = [](const Letters& a, int x) { return a[static_cast<std::size_t>(x)]; };

    for (int x = 0; x < 7; ++x)
        if (taxed(x)) page.Add(t.S42("SPRZEDAŻ OPOD. PTU " + L(x), Piece(at(s.opod, x))));
    for (int x = 0; x < 7; ++x)
        if (exempt(x)) page.Add(t.S42("SPRZEDAŻ ZWOL. PTU " + L(x), Piece(at(s.zwol, x))));
    for (int x = 0; x < 7; ++x)
        if (withTax(x)) page.Add(t.S33("KWOTA PTU " + L(x), Piece(at(s.kwota, x))));
    if (in.invoices) {
        for (int x = 0; x < 7; ++x)
            if (taxed(x)) page.Add(t.S42("SPRZEDAŻ OPOD. PTU " + L(x) + "FV", Piece(at(s.opodFV, x))));
        for (int x = 0; x < 7; ++x)
            if (exempt(x)) page.Add(t.S42("SPRZEDAŻ ZWOL. PTU " + L(x) + "FV", Piece(at(s.zwolFV, x))));
        for (int x = 0; x < 7; ++x)
            if (withTax(x)) page.Add(t.S42("KWOTA PTU " + L(x) + "FV", Piece(at(s.kwotaFV, x))));
    }
    page.Add(t.S42("ŁĄCZNA KWOTA PTU", Piece(s.Tax())));
    page.Add(t.S42("ŁĄCZNA NALEŻNOŚĆ", Piece(s.Total())));
    page.Add(t.S42("ILOŚĆ PARAGONÓW", Count(s.receipts)));
    // An overflow report prints a fixed text in place of the cancelled count and value.
    if (in.overflow)
        page.Add(t.L("PARAGONÓW ANULOWANYCH        PRZEPEŁNIENIE"));
    else
        page.Add(t.S42("PARAGONÓW ANULOWANYCH " + Count(s.cancelledCount), Piece(s.cancelledValue)));
    if (in.invoices) page.Add(t.S42("ILOŚĆ FAKTUR", Count(s.invoices)));
    if (in.ramNumber > 0) {
        char nr[16];
        // %4d pads to four places; RAM number 3 prints as "nr   3".
        std::snprintf(nr, sizeof nr, "nr%4d", in.ramNumber);
        page.Add(t.S42("ZEROWANIE RAM", nr));
    }
    page.Add(t.D());

    // Running totals: never summed by the readers, who stop at their heading.
    page.Add(t.S42("KWOTY ŁĄCZNE OD RAP. 1 DO", n4), Mark::None, AllowKwoty);
    // Running totals list all seven letters whatever their kind. They are printed with Money,
    // without the 32-bit check.
    for (int x = 0; x < 7; ++x) {
        page.Add(t.S42("SPRZEDAŻ OPOD. PTU " + L(x), Money(at(r.cumOpod, x))));
        page.Add(t.S42("SPRZEDAŻ ZWOL. PTU " + L(x), Money(at(r.cumZwol, x))));
        page.Add(t.S33("KWOTA PTU " + L(x), Money(at(r.cumKwota, x))));
    }
    page.Add(t.S42("ŁĄCZNA KWOTA PTU", Money(r.cumTax)));
    page.Add(t.S42("ŁĄCZNA NALEŻNOŚĆ", Money(r.cumGross)));
    page.Add(t.D());

    // Predicts the closing line's index: the item-count line gets Count(), the control-number line
    // Count()+1, and the closing line Count()+2. For example, S = 10 and E = 70 give an item count
    // of 59. The check after the closing line enforces this prediction.
    const int E = page.Count() + 2;
    r.itemCount = E - S - 1;
    page.Add(t.R("ILOŚĆ POZYCJI", std::to_string(r.itemCount)), Mark::None, AllowPozycji);

    // Feeds the control number in a fixed order: taxed sales, taxed invoice sales, exempt sales,
    // exempt invoice sales, total tax, receipt count, invoice count (only when non-zero), then the
    // running tax.
    if (c.controlNumbers) {
        ControlNumber cn;
        cn.Start(c.date, static_cast<std::uint32_t>(c.report));
        for (int x = 0; x < 7; ++x)
            if (taxed(x)) cn.Rate(L(x)[0], static_cast<std::uint32_t>(at(s.opod, x)));
        if (in.invoices)
            for (int x = 0; x < 7; ++x)
                if (taxed(x)) cn.Rate(L(x)[0], static_cast<std::uint32_t>(at(s.opodFV, x)));
        for (int x = 0; x < 7; ++x)
            if (exempt(x)) cn.Rate(L(x)[0], static_cast<std::uint32_t>(at(s.zwol, x)));
        if (in.invoices)
            for (int x = 0; x < 7; ++x)
                if (exempt(x)) cn.Rate(L(x)[0], static_cast<std::uint32_t>(at(s.zwolFV, x)));
        cn.Value(static_cast<std::uint32_t>(s.Tax()));
        cn.Value(static_cast<std::uint32_t>(s.receipts));
        if (s.invoices != 0) cn.Value(static_cast<std::uint32_t>(s.invoices));
        cn.Running(r.cumTax);
        r.controlNumber = cn.Daily(c.unique);
    }
    // A blank takes this line's place when control numbers are off, so the predicted index E still
    // holds.
    page.Add(c.controlNumbers ? t.L(r.controlNumber) : t.B());
    const int closing = page.Add(t.R(Num5(pn) + "/" + n4, r.time), Mark::Closing);
    if (closing != E) Fail("daily report closing line out of place");
    page.Add(t.C(c.unique));
    page.Add(t.B(), Mark::PrintEnd);
    // The Report keeps S, E and the print number, so the file can be located and checked
    // afterwards.
    r.startLine = S;
    r.closingLine = E;
    r.prints = pn;
}

}  // namespace cardgen

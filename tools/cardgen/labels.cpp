/*
 * Builds the text of a card's label file from fixed lines ending in CR LF. An open card gets four
 * lines. A closed card adds the last-report and closing lines, two lines per turnover, the RAM
 * reset count and, for an emergency close, one more line. After each fixed part, Require checks
 * field offsets and total size, because readers take fields at fixed byte positions.
 */
#include "cardgen/labels.h"

#include <cstdio>

#include "cardgen/error.h"
#include "cardgen/layout.h"

namespace cardgen {

namespace {

std::string Right(const std::string& s, std::size_t width) {
    // Strings already at or over width come back whole, uncut.
    return s.size() >= width ? s : std::string(width - s.size(), ' ') + s;
}

std::string Card3(int n) {
    char b[32];
    // Numbers over 999 print in full, which shifts every later offset so the Expect checks fail.
    std::snprintf(b, sizeof b, "%03d", n);
    return b;
}

// The card check reads the label at fixed offsets; keep the line lengths exact.
void Expect(const std::string& text, std::size_t offset, const std::string& field, const char* what) {
    // std::string::compare throws std::out_of_range if offset is past the end of text.
    Require(text.compare(offset, field.size(), field) == 0, std::string("label field out of place: ") + what);
}

}  // namespace

std::string LabelName(int card, const char* ext) { return "etykieta_" + Card3(card) + "." + ext; }

std::string LabelText(const Card& c, const std::string& unique) {
    std::string s;
    const auto line = [&s](const std::string& l) { s += l + "\r\n"; };
    line("Nośnik numer:  " + Card3(c.number));
    line("Dane z drukarki o numerze unikatowym: " + unique);
    line("Etykieta nośnika kopii elektronicznej wydruków");
    line("Pierwszy raport nr " + Num4(c.firstReport) + " z dnia " + c.firstDate);
    Expect(s, 15, Card3(c.number), "card number");
    // The trailing CR proves the unique number ends its line. Because offset 139 is fixed, only
    // one length of unique number passes.
    Expect(s, 58, unique + "\r", "unique number");
    Expect(s, 139, Num4(c.firstReport), "first report");
    Expect(s, 151, c.firstDate, "first date");
    if (!c.closed) {
        // An open label ends here, so its size is pinned exactly.
        Require(s.size() == 163, "open label is not 163 bytes");
        return s;
    }
    line("Ostatni rap. nr " + Num4(c.lastReport) + " z dnia " + c.lastDate);
    line("Data zamknięcia nośnika:  " + c.closingDate + "  " + c.closingTime);
    Expect(s, 179, Num4(c.lastReport), "last report");
    Expect(s, 191, c.lastDate, "last date");
    Expect(s, 229, c.closingDate, "closing date");
    Require(s.size() == 251, "closing lines out of place");
    for (const Turnover& t : c.turnovers) {
        const std::string amount = Money(t.amount);
        // Negative amounts and amount texts over 15 characters are rejected. Right then pads
        // "amount symbol" to 19 characters.
        Require(t.amount >= 0 && amount.size() <= 15, "turnover out of range");
        line("Zarejestrowany obrót:" + Right(amount + " " + t.symbol, 19));
        line("Obrót podany w walucie ewidencyjnej " + t.symbol);
    }
    line("Zerowań RAM" + Right(std::to_string(c.ramCount), 9));
    if (c.emergency) line("Nośnik zamknięty awaryjnie");
    // A closed label has at least the RAM line beyond the 251 checked bytes and must stay under
    // 2048 bytes.
    Require(s.size() >= 273 && s.size() < 2048, "closed label size out of range");
    return s;
}

}  // namespace cardgen

/*
 * Formats the device's printed lines and reads back their marker codes. MarkTail gives the
 * characters appended after a width-W print, and MarkerCode recovers a code from a finished line
 * by expanding TABs, then matching the length and ending. Money, Num4 and Num5 produce the fixed
 * number texts. Lines builds lines of exactly W characters and calls Fail when text does not fit.
 */
#include "cardgen/layout.h"

#include <cstdio>

#include "cardgen/error.h"

namespace cardgen {

// Tail length matches MarkerCode's length groups: one character for codes 1 and 2, two for codes 3
// to 6, three for 7, 11 and 12.
std::string_view MarkTail(Mark m) {
    switch (m) {
    case Mark::None: return "";
    case Mark::PrintStart: return "\t";
    case Mark::SaleLine: return " ";
    case Mark::DailyStart: return "\t\t";
    case Mark::ReceiptItemsEnd: return "  ";
    case Mark::Closing: return " \t";
    case Mark::PrintEnd: return "\t ";
    case Mark::Discount: return "   ";
    case Mark::InvoiceItem: return "\t\t\t";
    case Mark::InvoiceItemsEnd: return "\t\t ";
    }
    // Reached only for a value outside the listed enumerators.
    return "";
}

// TABs are expanded only while they sit before column w, so a tail after a W-wide print keeps its
// TABs for literal matching. A TAB at index 3 becomes 8 - 3 % 8 = 5 blanks, reaching column 8.
int MarkerCode(std::string_view line, int w) {
    std::string s(line);
    for (;;) {
        const auto t = s.find('\t');
        if (t == std::string::npos) break;
        const int p = static_cast<int>(t) + 1;
        if (p >= w) break;
        s.replace(t, 1, static_cast<std::size_t>(8 - (p - 1) % 8), ' ');
    }
    const int L = static_cast<int>(s.size());
    // Only expanded lengths W+1 to W+3 can give a nonzero code. Length W and W+4 to W+8 fall
    // through to 0.
    if (L < w || L > w + 8) return 0;
    auto tail = [&](std::string_view t) { return s.size() >= t.size() && std::string_view(s).substr(s.size() - t.size()) == t; };
    if (L == w + 1) {
        if (tail("\t")) return 1;
        if (tail(" ")) return 2;
    } else if (L == w + 2) {
        if (tail("\t\t")) return 3;
        if (tail("  ")) return 4;
        if (tail(" \t")) return 5;
        if (tail("\t ")) return 6;
    } else if (L == w + 3) {
        if (tail("   ")) return 7;
        if (tail("  \t")) return 8;
        if (tail(" \t ")) return 9;
        if (tail(" \t\t")) return 10;
        if (tail("\t\t\t")) return 11;
        if (tail("\t\t ")) return 12;
    }
    return 0;
}

std::string Money(std::int64_t g) {
    const bool neg = g < 0;
    // Negating through unsigned also handles the most negative value. -105 prints as "-1,05".
    const std::uint64_t a = neg ? 0 - static_cast<std::uint64_t>(g) : static_cast<std::uint64_t>(g);
    char b[32];
    std::snprintf(b, sizeof b, "%s%llu,%02llu", neg ? "-" : "", static_cast<unsigned long long>(a / 100),
                  static_cast<unsigned long long>(a % 100));
    return b;
}

std::string Num4(int n) {
    char b[32];
    // Four digits is a minimum; 12345 prints all five.
    std::snprintf(b, sizeof b, "%04d", n);
    return b;
}

std::string Num5(int n) {
    char b[32];
    std::snprintf(b, sizeof b, "%05d", n);
    return b;
}

static std::string Quote(std::string_view t) { return std::string("\"").append(t).append("\""); }

std::string Lines::L(std::string_view t) const {
    if (static_cast<int>(t.size()) > w_) Fail("text wider than the print: " + Quote(t));
    std::string s(t);
    // Pads t with blanks up to exactly w_ characters.
    s.resize(static_cast<std::size_t>(w_), ' ');
    return s;
}

std::string Lines::R(std::string_view a, std::string_view b) const {
    // At least one blank must separate a and b. With w 10, "ab" and "cd" give "ab", six blanks,
    // then "cd".
    if (static_cast<int>(a.size() + b.size()) + 1 > w_)
        Fail("line does not fit the print: " + Quote(a) + " " + Quote(b));
    std::string s(a);
    s.append(static_cast<std::size_t>(w_) - a.size() - b.size(), ' ');
    s.append(b);
    return s;
}

std::string Lines::C(std::string_view t) const {
    if (static_cast<int>(t.size()) > w_) Fail("text wider than the print: " + Quote(t));
    // An odd leftover blank goes to the right. With w 10 and three characters, there are 3 blanks
    // before and 4 after.
    std::string s(static_cast<std::size_t>(w_ - static_cast<int>(t.size())) / 2, ' ');
    s.append(t);
    s.resize(static_cast<std::size_t>(w_), ' ');
    return s;
}

// b ends at column col, then the line is padded to w. If w is below col, resize cuts the end of
// the line.
static std::string EndingAt(std::string_view a, std::string_view b, int col, int w) {
    if (static_cast<int>(a.size() + b.size()) + 1 > col) Fail("sum line does not fit: " + Quote(a) + " " + Quote(b));
    std::string s(a);
    s.append(static_cast<std::size_t>(col) - a.size() - b.size(), ' ');
    s.append(b);
    s.resize(static_cast<std::size_t>(w), ' ');
    return s;
}

std::string Lines::S42(std::string_view a, std::string_view b) const { return EndingAt(a, b, 42, w_); }
std::string Lines::S33(std::string_view a, std::string_view b) const { return EndingAt(a, b, 33, w_); }

}  // namespace cardgen

// Printed lines of the device: exact widths, marker characters, money text,
// and the rules every line of a report file must keep.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace cardgen {

// The marker codes the readers act on, as the characters after the print.
enum class Mark {
    None = 0,
    PrintStart = 1,       // TAB
    SaleLine = 2,         // blank
    DailyStart = 3,       // TAB TAB
    ReceiptItemsEnd = 4,  // blank blank
    Closing = 5,          // blank TAB
    PrintEnd = 6,         // TAB blank
    Discount = 7,         // blank blank blank
    InvoiceItem = 11,     // TAB TAB TAB
    InvoiceItemsEnd = 12  // TAB TAB blank
};
std::string_view MarkTail(Mark m);

// The readers' marker rule: TABs before column W expand to 8-column stops,
// then the expanded length and the last three characters give the code.
int MarkerCode(std::string_view line, int width);

// Device money text: "-" for a negative amount, no separators, two decimals.
std::string Money(std::int64_t grosze);
std::string Num4(int n);     // 0005
std::string Num5(int n);     // 00012

// Templates of exactly `width` printed characters.
class Lines {
public:
    explicit Lines(int width) : w_(width) {}
    int Width() const { return w_; }
    std::string L(std::string_view t) const;                       // t, blanks
    std::string R(std::string_view a, std::string_view b) const;   // a, blanks, b ending in column W
    std::string C(std::string_view t) const;                       // centred
    std::string D() const { return std::string(static_cast<std::size_t>(w_), '-'); }
    std::string B() const { return std::string(static_cast<std::size_t>(w_), ' '); }
    // Daily-report sum lines keep the 42-column layout whatever W is.
    std::string S42(std::string_view a, std::string_view b) const;
    std::string S33(std::string_view a, std::string_view b) const;

private:
    int w_;
};

}  // namespace cardgen

// One report file being printed: lines with their markers, checked as they
// are added, so that a rule broken by a template stops the generator at once.
#pragma once

#include <string>

#include "cardgen/layout.h"

namespace cardgen {

// Words the readers look for by position; a line may hold one only where the
// format puts it.
enum Allow : unsigned {
    AllowNone = 0,
    AllowNrRap = 1,     // "Nr rap" and "rap.": the report-number line
    AllowWaluta = 2,    // the currency line
    AllowKwoty = 4,     // "KWOTY ŁĄCZNE": the running-totals heading
    AllowPozycji = 8,   // "POZYCJI": the item-count line
    AllowZapis = 16     // the first line of the ZAPIS block
};

class Page {
public:
    explicit Page(int width) : lines_(width) {}
    const Lines& T() const { return lines_; }
    int Width() const { return lines_.Width(); }

    // Adds `text` (exactly W characters) and its marker; returns the line index.
    int Add(const std::string& text, Mark m = Mark::None, unsigned allow = AllowNone);
    int Count() const { return count_; }
    const std::string& Bytes() const { return bytes_; }
    std::string Take() { return std::move(bytes_); }

private:
    Lines lines_;
    std::string bytes_;
    int count_ = 0;
};

}  // namespace cardgen

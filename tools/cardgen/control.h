// Control numbers printed under documents: SHA-1 over 64-byte field blocks
// (':'-filled), finished by a final block; 40 upper-case hex digits.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace cardgen {

class ControlNumber {
public:
    // Kind 0: the document's date and number; starts a new number.
    void Start(std::string_view date, std::uint32_t number);
    // Kind 1: a goods line (name and PTU letter), or the buyer's NIP with 'X'.
    void Name(std::string_view name, char letter);
    // Kind 2: the sales of one letter of a daily report.
    void Rate(char letter, std::uint32_t grosze);
    // Kind 3: one total or count.
    void Value(std::uint32_t v);
    // Kind 4: the running tax total, in 10 000 000,00 units and the rest.
    void Running(std::int64_t grosze);

    // Final kinds; the running blocks are left as they are.
    std::string Receipt(std::uint32_t total, std::uint32_t tax, std::string_view unique, std::uint32_t number,
                        std::string_view time) const;                                   // kind 11
    std::string Cancelled(std::string_view digits, std::string_view time) const;        // kind 12
    std::string Daily(std::string_view unique) const;                                   // kind 13

    // The 40-byte name field (digits for Polish letters, others dropped).
    static std::string NameField(std::string_view name);

private:
    std::string Finish(const std::string& block) const;
    std::string hashed_;
};

}  // namespace cardgen

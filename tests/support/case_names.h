// Readable names for parameterised tests (the fourth argument of
// INSTANTIATE_TEST_SUITE_P), so that ctest lists a case by what it is.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kwtest {

// The case's number, then the letters and digits of a text that tells the case
// (Polish letters without their marks, every other run of characters one '_'),
// at most 48 characters in all. The number keeps the names apart.
inline std::string NazwaPrzypadku(std::size_t numer, std::string_view opis) {
    static constexpr std::string_view polskie = "ąćęłńóśźżĄĆĘŁŃÓŚŹŻ", lacinskie = "acelnoszzACELNOSZZ";
    std::string nazwa = std::to_string(numer);
    bool przerwa = true;
    for (char c : opis) {
        if (nazwa.size() >= 48) break;
        if (const auto p = polskie.find(c); p != std::string_view::npos) c = lacinskie[p];
        const bool znak = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!znak) {
            przerwa = true;
            continue;
        }
        if (przerwa) nazwa += '_';
        nazwa += c;
        przerwa = false;
    }
    return nazwa;
}

}  // namespace kwtest

/*
 * Page::Add checks every printed line before keeping it: it must be exactly the page width, hold
 * no tab or line break, and hold a reserved reader word only when the caller allows it. The marker
 * tail is then appended and decoded back to confirm it yields the same marker. Only then is the
 * line appended, with CRLF, to the page bytes. Any failed check calls Fail, so a bad template
 * stops the generator on the line that broke the rule.
 */
#include "cardgen/page.h"

#include <string_view>

#include "cardgen/error.h"

namespace cardgen {

namespace {
struct Reserved {
    std::string_view word;
    unsigned allow;
};
// A listed word is rejected in any line whose `allow` mask lacks that word's bit. "Nr rap" and
// "rap." share one bit.
constexpr Reserved kReserved[] = {
    {"Nr rap", AllowNrRap}, {"rap.", AllowNrRap}, {"WALUTA", AllowWaluta},
    {"KWOTY ŁĄCZNE", AllowKwoty}, {"POZYCJI", AllowPozycji}, {"ZAPIS", AllowZapis},
};
}  // namespace

int Page::Add(const std::string& text, Mark m, unsigned allow) {
    const int w = lines_.Width();
    if (static_cast<int>(text.size()) != w)
        Fail("line of " + std::to_string(text.size()) + " characters, not " + std::to_string(w) + ": \"" + text + "\"");
    if (text.find_first_of("\t\r\n") != std::string::npos)
        Fail("control character in printed text: \"" + text + "\"");
    for (const auto& r : kReserved)
        if ((allow & r.allow) == 0 && text.find(r.word) != std::string::npos)
            Fail(std::string("\"").append(r.word).append("\" outside its place: \"").append(text).append("\""));
    std::string line = text;
    line += MarkTail(m);
    if (line.size() == 47) Fail("a 47-character line would end a print block");
    if (MarkerCode(line, w) != static_cast<int>(m))
        Fail("marker " + std::to_string(MarkerCode(line, w)) + " instead of " + std::to_string(static_cast<int>(m)) +
             ": \"" + text + "\"");
    bytes_ += line;
    bytes_ += "\r\n";
    // Returns the index before incrementing, so the first line added is 0.
    return count_++;
}

}  // namespace cardgen

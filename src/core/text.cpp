/*
 * Converts between the program's CP1250 byte strings and Qt's UTF-16 text. It also supplies
 * 1-based string routines, case-insensitive comparison and number parsing over those bytes.
 * Decoding reads the high-half table directly, while encoding and upper-casing use two tables
 * built once, on first use, from that same table. Upper-casing goes through Qt's Unicode case
 * mapping and back, so a byte gets an upper-case byte only when CP1250 has one. The number parsers
 * accept only the grammar they scan, and the float parser rewrites the text into C notation before
 * calling from_chars.
 */
#include "core/text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <limits>
#include <vector>

#include "core/errors.h"

namespace plat {

namespace {

// CP1250 bytes 0x80..0xFF. The five bytes CP1250 leaves undefined map to the
// C1 control of the same value, so every byte survives a round trip.
constexpr std::array<char16_t, 128> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// Reverse lookup and upper-case tables, filled once by the constructor and only read afterwards.
struct Tables {
    std::array<unsigned char, 256> upper{};
    // Unicode (BMP) -> CP1250 for the high half; 0 = not representable.
    std::vector<std::pair<char16_t, unsigned char>> reverse;

    Tables() {
        for (int b = 0; b < 128; ++b) reverse.emplace_back(char16_t(b), static_cast<unsigned char>(b));
        for (int b = 128; b < 256; ++b) reverse.emplace_back(kHigh[b - 128], static_cast<unsigned char>(b));
        // Sorting by Unicode value makes encode's binary search possible. It must come before the
        // upper-case loop, which calls encode.
        std::sort(reverse.begin(), reverse.end());
        for (int b = 0; b < 256; ++b) {
            upper[b] = static_cast<unsigned char>(b);
            const char16_t u = b < 128 ? char16_t(b) : kHigh[b - 128];
            const char16_t up = QChar(u).toUpper().unicode();
            // A byte keeps itself when Qt leaves its character unchanged, or when the upper-case
            // character has no CP1250 byte.
            if (up != u) {
                if (auto r = encode(up)) upper[b] = *r;
            }
        }
    }
    std::optional<unsigned char> encode(char16_t u) const {
        // Pairing u with 0 gives the smallest key for u, so lower_bound lands on its first entry.
        // An absent u stops at a larger key and fails the equality test.
        auto it = std::lower_bound(reverse.begin(), reverse.end(), std::make_pair(u, static_cast<unsigned char>(0)));
        if (it != reverse.end() && it->first == u) return it->second;
        return std::nullopt;
    }
};

// A function-local static is built on the first call, and the language makes that initialisation
// thread-safe.
const Tables& tables() {
    static const Tables t;
    return t;
}

}  // namespace

// Each byte becomes exactly one UTF-16 unit, so lengths and positions match. Bytes below 128 map
// to the same value.
QString toQ(std::string_view s) {
    QString out;
    out.resize(static_cast<qsizetype>(s.size()));
    QChar* d = out.data();
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        d[i] = QChar(b < 128 ? char16_t(b) : kHigh[b - 128]);
    }
    return out;
}

// Encodes unit by unit; the reserve matches the unit count because each unit gives at most one
// byte.
std::string fromQ(const QString& s) {
    const Tables& t = tables();
    std::string out;
    out.reserve(static_cast<std::size_t>(s.size()));
    for (QChar c : s) {
        const char16_t u = c.unicode();
        if (u < 128) {
            out.push_back(static_cast<char>(u));
        } else if (auto b = t.encode(u)) {
            out.push_back(static_cast<char>(*b));
        } else if (!c.isLowSurrogate()) {
            out.push_back('?');
        }
    }
    return out;
}

// Goes through QString so that bytes above 127 become multi-byte UTF-8 sequences.
std::string toUtf8(std::string_view s) {
    const QByteArray b = toQ(s).toUtf8();
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

std::string fromUtf8(std::string_view s) {
    return fromQ(QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())));
}

char UpCase(char c) noexcept { return static_cast<char>(tables().upper[static_cast<unsigned char>(c)]); }

// Returns the 1-based byte position of the first match: Pos("lo", "hello") finds index 3 and
// returns 4. No match, or an empty sub, gives 0.
int Pos(std::string_view sub, std::string_view s) noexcept {
    if (sub.empty()) return 0;
    const auto p = s.find(sub);
    return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
}

// Copy("abcdef", 3, 2) gives "cd". An index below 1 is raised to 1, so Copy("abc", 0, 2) gives
// "ab". A count past the end is cut by substr, and an index past the end gives "".
std::string Copy(std::string_view s, int index, int count) {
    if (index < 1) index = 1;
    if (count <= 0 || static_cast<std::size_t>(index) > s.size()) return {};
    return std::string(s.substr(static_cast<std::size_t>(index - 1), static_cast<std::size_t>(count)));
}

// Unlike Copy, an index below 1 deletes nothing. A count past the end stops there: deleting 10
// from "abcdef" at 5 leaves "abcd".
void Delete(std::string& s, int index, int count) noexcept {
    if (index < 1 || count <= 0 || static_cast<std::size_t>(index) > s.size()) return;
    s.erase(static_cast<std::size_t>(index - 1), static_cast<std::size_t>(count));
}

// With s "abc" and sub "X": index 3 inserts before 'c' giving "abXc", index 4 or more appends
// giving "abcX", and index 0 counts as 1.
void Insert(std::string_view sub, std::string& s, int index) {
    if (index < 1) index = 1;
    if (static_cast<std::size_t>(index) > s.size()) {
        s.append(sub);
    } else {
        s.insert(static_cast<std::size_t>(index - 1), sub);
    }
}

std::string TrimLeft(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && IsBlankOrControl(s[i])) ++i;
    return std::string(s.substr(i));
}

std::string TrimRight(std::string_view s) {
    std::size_t n = s.size();
    while (n > 0 && IsBlankOrControl(s[n - 1])) --n;
    return std::string(s.substr(0, n));
}

// Trims the right end first, so the left scan works on the shorter copy. An all-blank input gives
// "".
std::string Trim(std::string_view s) { return TrimLeft(TrimRight(s)); }

void AnsiUpperCaseInPlace(std::string& s) noexcept {
    const auto& upper = tables().upper;
    for (char& c : s) c = static_cast<char>(upper[static_cast<unsigned char>(c)]);
}

std::string AnsiUpperCase(std::string_view s) {
    std::string out(s);
    AnsiUpperCaseInPlace(out);
    return out;
}

std::string RemoveChars(std::string_view s, std::string_view chars) {
    std::string out;
    out.reserve(s.size());
    for (char c : s)
        if (chars.find(c) == std::string_view::npos) out.push_back(c);
    return out;
}

// Strings of different lengths return false before any byte is compared.
bool SameText(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (UpCase(a[i]) != UpCase(b[i])) return false;
    return true;
}

// Orders by upper-cased unsigned byte, then by length (a prefix sorts first), and only then by raw
// bytes.
int CompareText(std::string_view a, std::string_view b) noexcept {
    const std::size_t n = std::min(a.size(), b.size());
    const auto& upper = tables().upper;
    for (std::size_t i = 0; i < n; ++i) {
        if (a[i] == b[i]) continue;   // paths share long prefixes
        const unsigned char x = upper[static_cast<unsigned char>(a[i])];
        const unsigned char y = upper[static_cast<unsigned char>(b[i])];
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    // Reached only for strings equal apart from case. The byte comparison keeps "A" and "a"
    // distinct, so 0 means identical text.
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Measures with a null buffer, then formats again into a string of exactly that length. A zero or
// negative count gives "".
std::string Format(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    va_list ap2;
    // The first vsnprintf consumes its va_list, so the second call needs this copy.
    va_copy(ap2, ap);
    const int n = std::vsnprintf(nullptr, 0, fmt, ap);
    va_end(ap);
    std::string out;
    if (n > 0) {
        out.resize(static_cast<std::size_t>(n));
        // The extra byte holds the terminating NUL, which lands in the string's own terminator
        // slot.
        std::vsnprintf(out.data(), out.size() + 1, fmt, ap2);
    }
    va_end(ap2);
    return out;
}

std::string IntToStr(std::int64_t v) { return std::to_string(v); }

// Only spaces are skipped before the number. Nothing may follow the digits, not even a space.
std::optional<std::int32_t> TryStrToInt(std::string_view s) noexcept {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    // Empty text, all spaces, or a sign alone is not a number.
    if (i >= s.size()) return std::nullopt;
    std::int64_t v = 0;
    for (; i < s.size(); ++i) {
        if (!IsDigit(s[i])) return std::nullopt;
        v = v * 10 + (s[i] - '0');
        // The magnitude may reach 2147483648 so that "-2147483648" parses. Checking after each
        // digit keeps v within int64 however long the input is.
        if (v > 2147483648LL) return std::nullopt;
    }
    if (negative) v = -v;
    // Catches "2147483648" and "+2147483648", which pass the magnitude check but do not fit once
    // positive.
    if (v > 2147483647LL) return std::nullopt;
    return static_cast<std::int32_t>(v);
}

// "  -1,5e3 " becomes "-1.5e3" in t and gives -1500. "1.5" fails, because '.' is not read as a
// separator and so is left over.
std::optional<double> TryStrToFloat(std::string_view s) noexcept {
    std::size_t b = 0, e = s.size();
    while (b < e && s[b] == ' ') ++b;
    while (e > b && s[e - 1] == ' ') --e;
    std::string t;   // the same number in the C locale's notation
    std::size_t i = b;
    if (i < e && (s[i] == '+' || s[i] == '-')) t += s[i++];
    int digits = 0;
    for (; i < e && IsDigit(s[i]); ++i, ++digits) t += s[i];
    // Digits on either side of the comma count together, so ",5" and "5," are numbers but ","
    // alone is not.
    if (i < e && s[i] == ',') {
        t += '.';
        for (++i; i < e && IsDigit(s[i]); ++i, ++digits) t += s[i];
    }
    if (digits == 0) return std::nullopt;
    if (i < e && (s[i] == 'e' || s[i] == 'E')) {
        t += 'e';
        ++i;
        if (i < e && (s[i] == '+' || s[i] == '-')) t += s[i++];
        int exp = 0;
        for (; i < e && IsDigit(s[i]); ++i, ++exp) t += s[i];
        // An exponent marker needs at least one digit, so "1e" and "1e+" fail.
        if (exp == 0) return std::nullopt;
    }
    // Anything left over, such as a second comma or letters, rejects the whole text.
    if (i != e) return std::nullopt;
    // from_chars does not take a leading '+', so it is skipped. t is not empty here because digits
    // > 0.
    const char* first = t.c_str() + (t[0] == '+' ? 1 : 0);
    double v = 0;
    const auto r = std::from_chars(first, t.c_str() + t.size(), v);
    if (r.ec == std::errc::result_out_of_range) {
        // Too large gives infinity; too small, zero.
        const bool negative = t[0] == '-';
        // t contains "e-" only after an exponent marker, so a negative exponent marks underflow:
        // "1e-400" gives 0.0 and "1e400" gives infinity, each keeping the mantissa's sign.
        const bool tiny = t.find("e-") != std::string::npos;
        return tiny ? (negative ? -0.0 : 0.0)
                    : (negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity());
    }
    // from_chars must consume all of t, since the scan above built t to be read whole.
    if (r.ec != std::errc() || r.ptr != t.c_str() + t.size()) return std::nullopt;
    return v;
}

// On failure throws, for example, "'12a' is not a valid integer value".
std::int32_t StrToInt(std::string_view s) {
    if (auto v = TryStrToInt(s)) return *v;
    throw NotAnInteger(s);
}

// Returns the exception rather than throwing it, so the caller decides where it is raised.
EConvertError NotAnInteger(std::string_view text) {
    return EConvertError(std::string("'").append(text).append("' is not a valid integer value"));
}

// For index 5 the message is "List index out of bounds (5)".
EListError::EListError(int index) : Exception(Format("List index out of bounds (%d)", index)) {}

EFOpenError::EFOpenError(const std::string& path) : Exception("Nie można otworzyć pliku \"" + path + "\"") {}

}  // namespace plat

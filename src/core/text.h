// Program text: single-byte CP1250 in std::string; a character is a byte and
// positions count bytes, 1-based where the routine mirrors a Pascal string call.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <QString>

static_assert(sizeof("ł") == 2, "build with -fexec-charset=CP1250 (see cmake/KwTarget.cmake)");

namespace plat {

// --- CP1250 at the boundary (display, dialogs, file names) -----------------
QString toQ(std::string_view cp1250);
std::string fromQ(const QString& s);            // characters outside CP1250 become '?'
std::string toUtf8(std::string_view cp1250);
std::string fromUtf8(std::string_view utf8);    // characters outside CP1250 become '?'

// --- character classes (never pass a plain char to <cctype>) -----------------
inline bool IsDigit(char c) noexcept { return static_cast<unsigned>(static_cast<unsigned char>(c)) - '0' < 10u; }
inline bool IsBlankOrControl(char c) noexcept { return static_cast<unsigned char>(c) <= ' '; }
char UpCase(char c) noexcept;                    // CP1250 letters, as the system's upper-casing does

// --- 1-based string routines with the class library's clamping ---------------
int Pos(std::string_view sub, std::string_view s) noexcept;            // 0 when absent or sub empty
inline bool Holds(std::string_view s, std::string_view sub) noexcept { return Pos(sub, s) != 0; }
std::string Copy(std::string_view s, int index, int count);             // index < 1 counts as 1
void Delete(std::string& s, int index, int count) noexcept;            // outside: nothing
void Insert(std::string_view sub, std::string& s, int index);          // index past the end appends
std::string Trim(std::string_view s);                                   // bytes <= ' ' at both ends
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);
std::string AnsiUpperCase(std::string_view s);                          // CP1250 letters
void AnsiUpperCaseInPlace(std::string& s) noexcept;
std::string RemoveChars(std::string_view s, std::string_view chars);    // every byte listed in chars
bool SameText(std::string_view a, std::string_view b) noexcept;        // equal ignoring CP1250 case
int CompareText(std::string_view a, std::string_view b) noexcept;      // case-insensitive, ties by bytes

// printf on CP1250 bytes (libstdc++ 12 has no <format>).
std::string Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// --- numbers -----------------------------------------------------------------
std::string IntToStr(std::int64_t v);
// Leading blanks, an optional sign, decimal digits, nothing after, signed 32-bit;
// anything else raises EConvertError "'%s' is not a valid integer value".
std::int32_t StrToInt(std::string_view s);
std::optional<std::int32_t> TryStrToInt(std::string_view s) noexcept;
// The class library's text-to-float with ',' as the decimal separator: blanks
// around, an optional sign, digits with an optional fraction, an optional
// exponent; no thousands separator. A value too large for a double gives
// infinity. Nothing else is read.
std::optional<double> TryStrToFloat(std::string_view s) noexcept;

}  // namespace plat

// Text and amount routines of the report windows: printed amounts to grosze and
// back, padding to report columns, the date text of the prints, leading digits,
// and the stop question of the long loops.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/datetime.h"

namespace kw {

// Grosze as decimal text to money text: "7" -> "0,07", "" -> "0,00",
// "123456" -> "1234,56". A negative value is "-" before the money text of its
// absolute value ("-5" -> "-0,05").
std::string CenaAnsi(std::string_view grosze);

// Modes of DodajSpacje.
inline constexpr int SpacjePrzed = 1;    // right alignment
inline constexpr int SpacjeZa = 2;       // left alignment
inline constexpr int SpacjeWokol = 3;    // centred, the odd blank in front
// Pads with blanks to at least `szerokosc`; never cuts; other modes change nothing.
void DodajSpacje(std::string& tekst, int szerokosc, int tryb);

void FormatDwucyfrowy(std::string& tekst);   // "7" -> "07", "" -> "00"
void UsunSpacje(std::string& tekst);         // every blank and tab
void UsunPrzecinek(std::string& tekst);      // every ","

// The amount rule of report lines: blanks, tabs and commas removed, the rest a
// signed 32-bit decimal integer (EConvertError otherwise, the empty text too).
std::int32_t KwotaZTekstu(std::string_view kawalek);

// A printed amount ("104,18", "-0,09") in grosze: the text read as a signed
// 32-bit integer once every blank, tab and comma is gone; nullopt when it is none.
std::optional<std::int32_t> KwotaPola(std::string_view pole) noexcept;
// The amount printed as a line's last field (after its last blank or tab).
std::optional<std::int32_t> KwotaNaKoncu(std::string_view linia) noexcept;

// Digit text to 64 bits, wrapping; any non-digit raises EConvertError naming it.
std::int64_t AnsiLongLong(std::string_view cyfry);

// Turnover text "12345,67 PLN": the symbol after the first blank (the first 3
// characters when there is none) and the amount before it ("" when none).
std::string PobierzSymbolWaluty(std::string_view obrot);
std::string PobierzWartoscWaluty(std::string_view obrot);

// Whether the text's first ten characters have the form dd-MM-yyyy (digits and two dashes).
bool FormaDaty(std::string_view tekst) noexcept;

// Date text dd-mm-yyyy (first ten characters looked at). A misplaced character
// sets *flaga to 1 (else 0) and the conversion goes on; year = 2000 + the digits
// from character 9. A non-calendar date raises EConvertError.
plat::TDateTime TekstNaDate(std::string_view tekst, int* flaga = nullptr);

// Value of up to 10 leading decimal digits, modulo 2^32; 0 without a leading
// digit. It stops at the first non-digit or at the end of the text.
std::uint32_t TekstNaLiczbe(std::string_view tekst) noexcept;

// "Czy przerwać operację?" (the stock warning box); true on Yes. The caller
// reads and clears its own abort flag.
bool CzyPrzerwacOperacje();

}  // namespace kw

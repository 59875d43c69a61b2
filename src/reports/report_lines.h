// Fixed lines and small pieces shared by the report texts.
#pragma once

#include <string>
#include <string_view>

namespace kw::raport {

struct OknoTekstu;

inline constexpr std::string_view Kreski42 = "------------------------------------------";
inline constexpr std::string_view Spacje42 = "                                          ";
inline constexpr std::string_view Niefiskalny = "             # NIEFISKALNY #              ";
inline constexpr std::string_view BrakZapisow = "               BRAK ZAPISÓW               ";
inline constexpr std::string_view PrzekroczonoLimit = "      PRZEKROCZONO LIMIT ZEROWAŃ RAM";
// Ends a block for the printer; never printed.
inline constexpr std::string_view LinijkaKoncaBloku = "------------------------------------------     ";
inline constexpr std::string_view LinijkaKoncaBlokuPusta = "                                               ";

static_assert(Kreski42.size() == 42 && Spacje42.size() == 42 && Niefiskalny.size() == 42);
static_assert(BrakZapisow.size() == 42 && PrzekroczonoLimit.size() == 36);
static_assert(LinijkaKoncaBloku.size() == 47 && LinijkaKoncaBlokuPusta.size() == 47);

// "#" and the time of day right-aligned in 41.
std::string LiniaCzasu();
// "Nr rap.  Od " od " do " do, centred to 42, or after `wciecie` blanks.
std::string LiniaZakresuNumerow(long long od, long long do_, int wciecie = -1);
// "       od " + the two date texts (34 characters).
std::string LiniaZakresuDat(std::string_view od, std::string_view do_);
// A label followed by a value right-aligned so that the row has 42 characters
// (a longer value is left whole).
std::string Wiersz(std::string_view etykieta, std::string wartosc);
// Grosze as money text.
std::string Kwota(long long grosze);
// The unique number as printed: its first "_" turned into a blank; `ostatnie8`
// keeps only its last eight characters. The window's own text is not changed,
// so every report prints the same number until the card panel sets another.
// The combined report prints it as read from the label.
std::string NumerUnikatowyDoWydruku(const OknoTekstu& w, bool ostatnie8);

// The walk's look: the progress bar over `linie` lines and "Formatowanie wydruku...".
void PokazFormatowanie(OknoTekstu& w, int linie);

// The end of the report of an empty run, the same in every kind.
void DopiszKoniecPustegoRaportu(OknoTekstu& w);

}  // namespace kw::raport

// The card-only edition reads every report with the paper width the user
// chose in the main window. Reports printed on the other paper would read as
// empty, so a window that finds such reports says so before it builds.
#pragma once

#include <optional>
#include <string>

namespace plat {
class TStringList;
class ICaption;
}  // namespace plat

namespace kw {

struct WynikSzukania;

// The width a window's search measured becomes the program's and is shown in
// the window's label (null: it has none): "2 cale" or "3 cale". Taken only
// once the search has returned, so a search stopped or failed halfway leaves
// both as they were. Nothing when the search measured nothing.
void UstawSzerokosc(const WynikSzukania& wynik, plat::ICaption* Label_szerokosc);

// The first width measured from the files of `pliki` (as the serial-link
// edition measures each report file it finds) that is not `wybrana`; nullopt
// when every file with a width line has it.
std::optional<int> InnaSzerokoscRaportow(const plat::TStringList& pliki, int wybrana);

// "Raporty na tej karcie mają szerokość wydruku 2 cale (42 znaki w wierszu), ..."
std::string TekstInnejSzerokosci(int raportow, int wybrana);

// In the card-only edition: one message when the reports of `pliki` have
// another width than the chosen one. Callers call it once per card.
void UwagaOSzerokosciRaportow(const plat::TStringList& pliki);

}  // namespace kw

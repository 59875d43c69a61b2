/*
 * Handles the program's print width: it stores the width a search measured, and in the card-only
 * edition it warns when report files were printed at another width. The wording comes from Znaki
 * and Szerokosc.
 */
#include "reader/print_width.h"

#include "core/messages.h"
#include "core/lines.h"
#include "core/text.h"
#include "core/view.h"
#include "reader/globals.h"
#include "reader/report_files.h"

namespace kw {

namespace {

// "42 znaki", "57 znaków": the Polish count of characters.
std::string Znaki(int n) {
    // The Polish plural depends on the last digit and on the last two: 42 has j=2 and d=42, so
    // "znaki"; 57 has j=7, so "znaków"; 12 has d=12, so "znaków".
    const int j = n % 10, d = n % 100;
    const char* slowo = n == 1 ? "znak" : (j >= 2 && j <= 4 && (d < 12 || d > 14)) ? "znaki" : "znaków";
    return plat::IntToStr(n) + " " + slowo;
}

std::string Szerokosc(int znaki) { return std::string(NazwaSzerokosci(znaki)) + " (" + Znaki(znaki) + " w wierszu)"; }

}  // namespace

void UstawSzerokosc(const WynikSzukania& wynik, plat::ICaption* Label_szerokosc) {
    if (!wynik.zmierzono) return;
    // A search that found files without a width line keeps the old width but still refreshes the
    // label.
    if (wynik.szerokosc) IloscZnakowWWierszu = *wynik.szerokosc;
    if (Label_szerokosc) Label_szerokosc->SetCaption(NazwaSzerokosci(IloscZnakowWWierszu));
}

std::optional<int> InnaSzerokoscRaportow(const plat::TStringList& pliki, int wybrana) {
    for (int i = 0; i < pliki.Count(); ++i)
        if (const auto w = ZmierzSzerokoscPliku(pliki[i]); w && *w != wybrana) return w;
    return std::nullopt;
}

std::string TekstInnejSzerokosci(int raportow, int wybrana) {
    return "Raporty na tej karcie mają szerokość wydruku " + Szerokosc(raportow) + ", a wybrana jest szerokość " +
           Szerokosc(wybrana) + ".\r\nSzerokość wydruku wybiera się w oknie głównym.";
}

void UwagaOSzerokosciRaportow(const plat::TStringList& pliki) {
    // The serial-link edition takes its width from the files, so there is nothing to warn about.
    if (MierzSzerokoscWydruku()) return;
    if (const auto w = InnaSzerokoscRaportow(pliki, IloscZnakowWWierszu))
        plat::ShowMessage(TekstInnejSzerokosci(*w, IloscZnakowWWierszu));
}

}  // namespace kw

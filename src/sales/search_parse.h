// Taking sale lines apart for the sales search: receipt sale lines, invoice
// items and the discount line below either, quantities in 1/10000 units, the
// name normalisation and the PTU rate forms the search compares.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plat {
class TLines;
}

namespace kw {

// One sale item as the search reads it. Fields 1-5 come from the line parsers,
// 6-10 from the document scan; a field nobody sets keeps its last value.
struct StructAnalizowanaLinijka {
    std::string Nazwa;
    std::string Wartosc;
    std::string Cena;
    std::string StawkaPTU;
    std::string Ilosc;
    std::string Data;
    std::string Godzina;
    std::string NrDokumentu;
    std::string NumerRaportu;
    std::string Waluta;
};

// The receipt sale line `linijka` (line `indeks` of `memo`, marker 2): fills
// Nazwa, Wartosc, Cena, StawkaPTU (the letter) and Ilosc. The line ends as the
// text the name was taken from (the line above when the name part is blank);
// `nazwa` gets Nazwa.
void PobierzDaneZLinijkiParagonu(StructAnalizowanaLinijka& r, std::string& linijka, const plat::TLines& memo,
                                 int indeks, std::string& nazwa);

// The value of a receipt sale line (marker 2) or an invoice item line (marker
// 11) in grosze, read as the two parsers read Wartosc; nullopt when it is no number.
std::optional<std::int32_t> WartoscPozycji(std::string_view linijka, bool faktura);

// The invoice item at line `indeks` (marker 11): the name from the line above,
// the amounts from its own line, the letter and rate from the PTU line below
// (two below after a "PKW" line).
void AnalizujPozycjeFaktury(StructAnalizowanaLinijka& r, const plat::TLines& memo, int indeks);

// The discount or markup line below line `indeks`, when there is one: the line
// as the result table shows it (its amount ending in column 109) and its
// amount in grosze (0 when it is not a number).
struct LinijkaRabatu {
    std::string tekst;
    std::int64_t kwota = 0;
};
std::optional<LinijkaRabatu> SprawdzRabat(const plat::TLines& memo, int indeks);

// A quantity as integer text of 1/10000 units: "2" -> "20000", "0,125" -> "01250".
void UsunPrzecinekZmienJednostki(std::string& ilosc);

// Upper case; only A-Z, 0-9, ". , / \" and the Polish capitals kept.
void UsunZnakiNieznaczace(std::string& nazwa);

// The typed rate in the form the rate match compares: blanks gone, (with
// `bezProcentu` and a "%" in it) the last character dropped, the first "."
// a comma, trailing zeros after a comma and trailing commas gone.
std::string FormaStawki(std::string stawka, bool bezProcentu);

// The rate text of an item's StawkaPTU ("A 23,00%" -> "23", "E ZW." -> "ZW").
std::string StawkaZPozycji(std::string_view stawkaPTU);

}  // namespace kw

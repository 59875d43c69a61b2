/*
 * Converts between report text and numbers: grosze to money text, padding to report columns,
 * amounts read from lines, 64-bit digit sums, currency fields, dd-mm-yyyy dates and leading
 * digits, plus the stop question of long loops. The routines keep no shared state. KwotaNaKoncu
 * builds on KwotaPola, and TekstNaDate builds on FormaDaty and TekstNaLiczbe.
 */
#include "reader/text_routines.h"

#include "core/messages.h"
#include "core/errors.h"
#include "core/text.h"

namespace kw {

using namespace plat;

std::string CenaAnsi(std::string_view grosze) {
    // Each leading "-" is peeled off in turn, so "-5" gives "-" plus CenaAnsi("5").
    if (!grosze.empty() && grosze.front() == '-') return std::string("-").append(CenaAnsi(grosze.substr(1)));
    std::string t(grosze);
    // Padding to three digits leaves at least one digit before the comma: "7" becomes "007", then
    // "0,07".
    if (t.size() < 3) t.insert(0, 3 - t.size(), '0');
    t.insert(t.size() - 2, 1, ',');
    return t;
}

void DodajSpacje(std::string& tekst, int szerokosc, int tryb) {
    const int brak = szerokosc - static_cast<int>(tekst.size());
    if (brak <= 0) return;
    switch (tryb) {
    case SpacjePrzed: tekst.insert(0, static_cast<std::size_t>(brak), ' '); break;
    case SpacjeZa: tekst.append(static_cast<std::size_t>(brak), ' '); break;
    case SpacjeWokol:
        // One at a time, front first: the front gets the odd one.
        tekst.insert(0, static_cast<std::size_t>((brak + 1) / 2), ' ');
        // For brak 5, (5+1)/2 = 3 blanks go in front and 5/2 = 2 behind.
        tekst.append(static_cast<std::size_t>(brak / 2), ' ');
        break;
    default: break;
    }
}

void FormatDwucyfrowy(std::string& tekst) {
    if (tekst.size() < 2) tekst.insert(0, 2 - tekst.size(), '0');
}

// In place: called for every sale line a search reads.
void UsunSpacje(std::string& tekst) {
    std::erase_if(tekst, [](char c) { return c == ' ' || c == '\t'; });
}

void UsunPrzecinek(std::string& tekst) { std::erase(tekst, ','); }

std::int32_t KwotaZTekstu(std::string_view kawalek) {
    return StrToInt(RemoveChars(kawalek, " \t,"));
}

std::optional<std::int32_t> KwotaPola(std::string_view pole) noexcept {
    // TryStrToInt of the text without its blanks, tabs and commas, read in place.
    std::int64_t v = 0;
    bool cyfry = false, znak = false, ujemna = false;
    for (const char c : pole) {
        if (c == ' ' || c == '\t' || c == ',') continue;
        // A sign counts only once and only before the first digit, so "1-2" fails at the digit
        // test.
        if (!cyfry && !znak && (c == '+' || c == '-')) {
            znak = true;
            ujemna = c == '-';
            continue;
        }
        if (!IsDigit(c)) return std::nullopt;
        cyfry = true;
        v = v * 10 + (c - '0');
        // The bound admits 2147483648 so that "-2147483648" parses; the positive case is rejected
        // after the loop.
        if (v > 2147483648LL) return std::nullopt;
    }
    // A text of only blanks, commas or a sign has no digits and gives nullopt.
    if (!cyfry || (!ujemna && v > 2147483647LL)) return std::nullopt;
    return static_cast<std::int32_t>(ujemna ? -v : v);
}

std::optional<std::int32_t> KwotaNaKoncu(std::string_view l) noexcept {
    std::size_t k = l.size();
    while (k > 0 && (l[k - 1] == ' ' || l[k - 1] == '\t')) --k;
    // k ends the last field with trailing blanks dropped, and a walks back to the blank before it;
    // an all-blank line gives an empty field and so nullopt.
    std::size_t a = k;
    while (a > 0 && l[a - 1] != ' ' && l[a - 1] != '\t') --a;
    return KwotaPola(l.substr(a, k - a));
}

std::int64_t AnsiLongLong(std::string_view cyfry) {
    // Unsigned, so the wrap of long texts is defined; the same bits as the devices' sum.
    std::uint64_t wynik = 0, mnoznik = 1;
    for (std::size_t i = 0; i < cyfry.size(); ++i) {
        // Digits are read from the right, each multiplied by its power of ten.
        const char c = cyfry[cyfry.size() - 1 - i];
        if (!IsDigit(c)) throw NotAnInteger(std::string(1, c));
        wynik += static_cast<std::uint64_t>(c - '0') * mnoznik;
        mnoznik *= 10;
    }
    return static_cast<std::int64_t>(wynik);
}

std::string PobierzSymbolWaluty(std::string_view obrot) {
    const int p = Pos(" ", obrot);
    // Pos is 0 when there is no blank, and Copy counts from 1: "12345,67 PLN" gives p = 9 and
    // "PLN".
    return p == 0 ? Copy(obrot, 1, 3) : Copy(obrot, p + 1, 3);
}

std::string PobierzWartoscWaluty(std::string_view obrot) {
    const int p = Pos(" ", obrot);
    return p == 0 ? std::string() : Copy(obrot, 1, p - 1);
}

bool FormaDaty(std::string_view tekst) noexcept {
    if (tekst.size() < 10) return false;
    for (std::size_t i = 0; i < 10; ++i)
        if (i == 2 || i == 5 ? tekst[i] != '-' : !IsDigit(tekst[i])) return false;
    return true;
}

plat::TDateTime TekstNaDate(std::string_view tekst, int* flaga) {
    const std::string_view t = tekst.substr(0, 10);
    if (flaga) *flaga = FormaDaty(t) ? 0 : 1;
    // For "05-03-2024", od(8) reads "24", giving year 2024, with month 3 and day 5.
    const auto od = [&](std::size_t i) { return i < t.size() ? TekstNaLiczbe(t.substr(i)) : 0u; };
    // The clamp keeps 2000 + year within int.
    const auto ogranicz = [](std::uint32_t v) { return v > 100000u ? 100000 : static_cast<int>(v); };
    return EncodeDate(2000 + ogranicz(od(8)), ogranicz(od(3)), ogranicz(od(0)));
}

std::uint32_t TekstNaLiczbe(std::string_view tekst) noexcept {
    // Modulo 2^32 throughout, which is the value of the digits modulo 2^32.
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < tekst.size() && i < 10 && IsDigit(tekst[i]); ++i)
        v = v * 10u + static_cast<std::uint32_t>(tekst[i] - '0');
    return v;
}

bool CzyPrzerwacOperacje() { return WarningYesNo("Czy przerwać operację?"); }

}  // namespace kw

#include "sales/search_parse.h"

#include <algorithm>

#include "core/lines.h"
#include "core/text.h"
#include "reader/report_files.h"
#include "reader/text_routines.h"

using namespace plat;

namespace kw {

namespace {

bool bialy(char c) { return c == ' ' || c == '\t'; }

// The greatest position k, 2 <= k <= p, holding a blank or tab (a wanted
// character); 1 when none. Position 1 is never examined.
template <class Szukany>
int ostatniPrzed(std::string_view s, int p, Szukany szukany) {
    if (p > static_cast<int>(s.size())) p = static_cast<int>(s.size());
    for (int k = p; k >= 2; --k)
        if (szukany(s[static_cast<std::size_t>(k - 1)])) return k;
    return 1;
}

bool iks(char c) { return c == 'x'; }

// cel := s from position `od` (1-based) on, without blanks and tabs; in the
// target's own room, so a search makes no string per sale line. A field is
// mostly one word after a blank: copied whole.
void bezSpacjiOd(std::string& cel, std::string_view s, int od) {
    const std::size_t start = static_cast<std::size_t>(std::max(od, 1) - 1);
    std::size_t a = start;
    while (a < s.size() && bialy(s[a])) ++a;
    std::size_t b = a;
    while (b < s.size() && !bialy(s[b])) ++b;
    cel.assign(s.data() + std::min(a, s.size()), b - a);
    for (; b < s.size(); ++b)
        if (!bialy(s[b])) cel.push_back(s[b]);
}

// s := its first n characters (Copy(s, 1, n)).
void pierwsze(std::string& s, int n) { s.resize(std::min(static_cast<std::size_t>(std::max(n, 0)), s.size())); }

void tabulatoryNaSpacje(std::string& s) {
    for (auto t = s.find('\t'); t != std::string::npos; t = s.find('\t', t + 1)) s[t] = ' ';
}

// Value, price and quantity from the right of a sale line, in that order; the
// line is cut to what stands before the quantity.
void kwotyZPrawej(StructAnalizowanaLinijka& r, std::string& s) {
    int p = ostatniPrzed(s, static_cast<int>(s.size()), bialy);
    bezSpacjiOd(r.Wartosc, s, p);
    pierwsze(s, p - 1);
    // The blanks that align the value stand right of the price: no "x" among
    // them, nothing of them kept; they are passed over once.
    std::size_t koniec = s.size();
    while (koniec >= 8 && std::string_view(s).substr(koniec - 8, 8) == "        ") koniec -= 8;
    while (koniec > 0 && bialy(s[koniec - 1])) --koniec;
    p = ostatniPrzed(s, static_cast<int>(koniec), iks);
    bezSpacjiOd(r.Cena, std::string_view(s).substr(0, koniec), p + 1);
    pierwsze(s, p - 1);
    // Starts on the "x" itself: a blank right before it ends the search at once.
    p = ostatniPrzed(s, p, bialy);
    bezSpacjiOd(r.Ilosc, s, p);
    pierwsze(s, p - 1);
}

void usunKoncoweZeraPoPrzecinku(std::string& s) {
    while (!s.empty() && s.back() == '0' && s.find(',') != std::string::npos) s.pop_back();
    while (!s.empty() && s.back() == ',') s.pop_back();
}

}  // namespace

void PobierzDaneZLinijkiParagonu(StructAnalizowanaLinijka& r, std::string& linijka, const TLines& memo, int indeks,
                                 std::string& nazwa) {
    if (!linijka.empty()) linijka.pop_back();   // the marker blank
    if (linijka.empty()) r.StawkaPTU.clear();
    else r.StawkaPTU.assign(1, linijka.back());
    linijka.resize(linijka.size() >= 2 ? linijka.size() - 2 : 0);
    kwotyZPrawej(r, linijka);
    if (std::all_of(linijka.begin(), linijka.end(), bialy)) linijka.assign(memo[indeks - 1]);
    r.Nazwa = linijka;
    tabulatoryNaSpacje(r.Nazwa);
    nazwa = r.Nazwa;
}

std::optional<std::int32_t> WartoscPozycji(std::string_view s, bool faktura) {
    if (faktura) {
        // Bytes of code 32 and below trimmed at both ends (a tab is one).
        while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
        while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
    } else {
        // The marker blank, the letter and the separating character.
        s = s.substr(0, s.size() >= 3 ? s.size() - 3 : 0);
    }
    // From the last blank or tab at position 2 or later, as the parsers cut it.
    std::size_t a = s.size();
    while (a > 1 && s[a - 1] != ' ' && s[a - 1] != '\t') --a;
    return KwotaPola(s.substr(a > 1 ? a - 1 : 0));
}

void AnalizujPozycjeFaktury(StructAnalizowanaLinijka& r, const TLines& memo, int indeks) {
    r.Nazwa = memo.Strings(indeks - 1);
    std::string s = memo.Strings(indeks);
    tabulatoryNaSpacje(s);
    s = Trim(s);
    kwotyZPrawej(r, s);
    tabulatoryNaSpacje(r.Nazwa);

    std::string t = memo.Strings(indeks + 1);
    if (Holds(t, "PKW")) t = memo.Strings(indeks + 2);
    tabulatoryNaSpacje(t);
    r.StawkaPTU = Copy(t, Pos("PTU", t) + 4, 2);
    Delete(t, 1, 6);
    const auto blank = t.find(' ');
    if (blank != std::string::npos) r.StawkaPTU += t.substr(0, blank);
    while (!r.StawkaPTU.empty() && r.StawkaPTU.back() == '0') r.StawkaPTU.pop_back();
    while (!r.StawkaPTU.empty() && r.StawkaPTU.back() == ',') r.StawkaPTU.pop_back();
    if (!Holds(t, "ZWOL")) r.StawkaPTU += "%";
}

std::optional<LinijkaRabatu> SprawdzRabat(const TLines& memo, int indeks) {
    if (PokazZnacznikLinijki(memo[indeks + 1]) != ZnacznikRabat) return std::nullopt;
    LinijkaRabatu w;
    std::string& d = w.tekst;
    d = TrimRight(memo[indeks + 1]);
    tabulatoryNaSpacje(d);
    const auto p = d.rfind(' ');
    // The last field moves right until it ends in column 109.
    if (d.size() < 109) d.insert(p == std::string::npos ? 0 : p, 109 - d.size(), ' ');
    const auto q = d.rfind(' ');
    std::string kwota = q == std::string::npos ? std::string() : d.substr(q + 1);
    const auto przecinek = kwota.find(',');
    if (przecinek != std::string::npos) kwota.erase(przecinek, 1);
    kwota = TrimLeft(kwota);
    if (!kwota.empty()) w.kwota = TryStrToInt(kwota).value_or(0);
    return w;
}

void UsunPrzecinekZmienJednostki(std::string& ilosc) {
    ilosc = TrimLeft(ilosc);
    const auto p = ilosc.find(',');
    if (p == std::string::npos) {
        ilosc += "0000";
        return;
    }
    const std::size_t po = ilosc.size() - p - 1;
    UsunPrzecinek(ilosc);
    if (po < 4) ilosc.append(4 - po, '0');
}

void UsunZnakiNieznaczace(std::string& nazwa) {
    static constexpr unsigned char polskie[] = {0xA5, 0xC6, 0xCA, 0xA3, 0xD1, 0xD3, 0x8C, 0x8F, 0xAF};
    // In place: the characters kept never run ahead of the ones read.
    std::size_t j = 0;
    for (char c : nazwa) {
        const char u = UpCase(c);
        const unsigned char b = static_cast<unsigned char>(u);
        bool zostaje = (u >= 'A' && u <= 'Z') || IsDigit(u) || u == '.' || u == ',' || u == '/' || u == '\\';
        for (unsigned char x : polskie) zostaje = zostaje || b == x;
        if (zostaje) nazwa[j++] = u;
    }
    nazwa.resize(j);
}

std::string FormaStawki(std::string s, bool bezProcentu) {
    UsunSpacje(s);
    if (bezProcentu && Holds(s, "%")) s.pop_back();
    const auto kropka = s.find('.');
    if (kropka != std::string::npos) s[kropka] = ',';
    usunKoncoweZeraPoPrzecinku(s);
    return s;
}

std::string StawkaZPozycji(std::string_view stawkaPTU) {
    std::string s = Copy(stawkaPTU, 3, static_cast<int>(stawkaPTU.size()) - 3);
    const auto procent = s.find('%');
    if (procent != std::string::npos) s.erase(procent, 1);
    UsunSpacje(s);
    usunKoncoweZeraPoPrzecinku(s);
    return s;
}

}  // namespace kw

#include "sales/document_sums.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/lines.h"
#include "core/text.h"
#include "reader/report_files.h"
#include "reader/text_routines.h"
#include "sales/search_parse.h"

using namespace plat;

namespace kw {

namespace {

// A rate "23,00" in hundredths of a percent; 0 for an exempt letter.
std::optional<int> stawkaSetnych(std::string_view t) {
    const std::size_t przecinek = t.find(',');
    const auto cale = TryStrToInt(t.substr(0, przecinek));
    if (!cale || *cale < 0 || *cale > 100) return std::nullopt;
    if (przecinek == std::string_view::npos) return *cale * 100;
    const auto ulamek = TryStrToInt(t.substr(przecinek + 1, 2));
    if (!ulamek || *ulamek < 0) return std::nullopt;
    return *cale * 100 + *ulamek;
}

// The tax a gross amount holds at a rate (hundredths of a percent), rounded half up.
std::int64_t podatek(std::int64_t brutto, int setne) {
    const std::int64_t a = (brutto < 0 ? -brutto : brutto) * setne, b = 10000 + setne;
    const std::int64_t t = (2 * a + b) / (2 * b);
    return brutto < 0 ? -t : t;
}

// One letter's line of a tax summary: its rate and the tax printed.
struct LiniaPodatku {
    bool jest = false;
    int setne = 0;
    std::int64_t kwota = 0;
};

// A receipt's "PTU 23,00% A   5,63" or "PTU zw. E   0,00"; an invoice's
// "PTU A 23,00 %   0,23" or "PTU A ZWOL.   0,00". Sets the letter's line.
void liniaPodsumowania(std::string_view l, std::array<LiniaPodatku, 7>& litery) {
    if (l.size() < 6 || l.rfind("PTU ", 0) != 0) return;
    char litera = 0;
    std::string_view stawka;
    if (l[4] >= 'A' && l[4] <= 'G' && l[5] == ' ') {
        litera = l[4];
        stawka = l.substr(6);
    } else {
        // A receipt's: the letter after the rate.
        litera = LiteraStawkiParagonu(l);
        stawka = l.substr(4);
    }
    if (!litera) return;
    stawka = stawka.substr(0, stawka.find_first_of(" %"));
    const bool zwolniona = stawka.rfind("zw", 0) == 0 || stawka.rfind("ZW", 0) == 0;
    const auto setne = zwolniona ? std::optional<int>(0) : stawkaSetnych(stawka);
    const auto kwota = KwotaNaKoncu(l);
    if (!setne || !kwota) return;
    litery[static_cast<std::size_t>(litera - 'A')] = {true, *setne, *kwota};
}

struct Wiersz {
    int linia;
    char litera;
    std::int64_t wartosc;   // with its discount
};

}  // namespace

ZgodnoscZSuma SprawdzSumeDokumentu(const TLines& m, const Wydruk& w, const WydrukiPliku& wydruki) {
    ZgodnoscZSuma z;
    const std::optional<std::int64_t> suma = w.Suma >= 0 ? KwotaNaKoncu(m[w.Suma]) : std::nullopt;
    if (!suma) return z;
    z.suma = true;

    const bool faktura = w.Faktura();
    const std::vector<int>& sprzedaz = wydruki.Sprzedaz();
    // A discount or markup line (three blanks past W) below a sale line adds
    // its amount; one whose amount is no number tells nothing.
    const auto rabat = [&m](int j) -> std::optional<std::int64_t> {
        const std::string_view l = m[j + 1];
        if (!l.ends_with("   ") || PokazZnacznikLinijki(l) != ZnacznikRabat) return 0;
        const auto kwota = KwotaNaKoncu(l);
        return kwota ? std::optional<std::int64_t>(*kwota) : std::nullopt;
    };
    // Its rows above its item-end line, each with its letter.
    const auto wiersze = [&](auto&& wiersz) {
        for (int k = w.PierwszaSprzedaz; k < w.OstatniaSprzedaz; ++k) {
            const int j = sprzedaz[static_cast<std::size_t>(k)];
            if (j >= w.KoniecPozycji) break;
            const std::string_view l = m[j];
            const auto wartosc = WartoscPozycji(l, faktura);
            const auto r = rabat(j);
            if (!wartosc || !r) return false;   // a row whose value is no number tells nothing
            char litera = 0;
            if (faktura) {
                const std::string_view t = m[Holds(m[j + 1], "PKW") ? j + 2 : j + 1];
                litera = t.size() > 4 ? t[4] : 0;
            } else {
                litera = l.size() >= 2 ? l[l.size() - 2] : 0;
            }
            wiersz(Wiersz{j, litera, *wartosc + *r});
        }
        return true;
    };
    std::int64_t razem = 0;
    if (!wiersze([&razem](const Wiersz& x) { razem += x.wartosc; })) return z;
    for (const PozycjaNiepelna& p : wydruki.Niepelne()) {
        if (p.Linia < w.Poczatek || p.Linia >= w.KoniecPozycji) continue;
        const auto wartosc = WartoscPozycji(m[p.Linia], true);
        const auto r = rabat(p.Linia);
        if (!wartosc || !r) return z;
        razem += *wartosc + *r;
    }
    if (razem == *suma) return z;
    z.zgodna = false;
    std::vector<Wiersz> v;
    wiersze([&v](const Wiersz& x) { v.push_back(x); });

    // Its tax summary, one line per letter, among its lines below its items.
    std::array<LiniaPodatku, 7> litery{};
    const int koniec = std::min(w.KoniecStopki(), m.Count());
    for (int j = std::max(w.KoniecPozycji, 0); j < koniec; ++j) {
        char tytul = 0;
        if (RolaLiniiWydruku(m[j], tytul) == RolaLinii::Podsumowanie) liniaPodsumowania(m[j], litery);
    }

    // Rows short of the sum lost a sale line: none of them is told foreign.
    const std::int64_t nadwyzka = razem - *suma;
    if (nadwyzka < 0) return z;
    // Repeated sale lines: the later copies, when they are just the excess.
    std::int64_t kopie = 0;
    for (std::size_t i = 0; i < v.size(); ++i)
        for (std::size_t k = 0; k < i; ++k)
            if (m[v[k].linia] == m[v[i].linia]) {
                z.obce.push_back(v[i].linia);
                kopie += v[i].wartosc;
                break;
            }
    if (!z.obce.empty() && kopie == nadwyzka) {
        z.zgodna = true;
        return z;
    }
    z.obce.clear();

    // One row too many: its value is the excess, and its letter's tax line
    // does not hold it.
    const auto brutto = [&](char litera) {
        std::int64_t b = 0;
        for (const Wiersz& x : v) b += x.litera == litera ? x.wartosc : 0;
        return b;
    };
    const Wiersz* obcy = nullptr;
    for (const Wiersz& x : v) {
        if (x.wartosc != nadwyzka || x.litera < 'A' || x.litera > 'G') continue;
        const LiniaPodatku& p = litery[static_cast<std::size_t>(x.litera - 'A')];
        bool poza = !p.jest;
        if (p.jest && p.setne > 0) {
            const std::int64_t b = brutto(x.litera);
            const auto pasuje = [&](std::int64_t g) {
                const std::int64_t d = podatek(g, p.setne) - p.kwota;
                return d >= -1 && d <= 1;
            };
            poza = !pasuje(b) && pasuje(b - x.wartosc);
        }
        if (!poza) continue;
        // Repeated lines are one row and its copy: the later one is the copy.
        if (obcy && m[obcy->linia] != m[x.linia]) return z;
        obcy = &x;
    }
    if (obcy) {
        z.obce.push_back(obcy->linia);
        z.zgodna = true;
        return z;
    }

    // A run of rows at the start or the end of its rows that strayed in from
    // a print next to it: their values are just the excess, and without them
    // every row's letter has its tax line and every tax line fits its letter's rows.
    const bool podsumowanie = std::any_of(litery.begin(), litery.end(), [](const LiniaPodatku& p) { return p.jest; });
    const auto pasujeBez = [&](std::size_t od, std::size_t doW) {
        std::array<std::int64_t, 7> b{};
        std::array<bool, 7> sprzedana{};
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (i >= od && i < doW) continue;
            if (v[i].litera < 'A' || v[i].litera > 'G') return false;
            const auto x = static_cast<std::size_t>(v[i].litera - 'A');
            b[x] += v[i].wartosc;
            sprzedana[x] = true;
        }
        for (std::size_t x = 0; x < 7; ++x) {
            if (sprzedana[x] && !litery[x].jest) return false;
            const std::int64_t d = podatek(b[x], litery[x].setne) - litery[x].kwota;
            if (litery[x].jest && litery[x].setne > 0 && (d < -1 || d > 1)) return false;
        }
        return true;
    };
    std::vector<std::pair<std::size_t, std::size_t>> biegi;
    std::int64_t przed = 0;
    for (std::size_t k = 1; podsumowanie && k < v.size(); ++k) {
        przed += v[k - 1].wartosc;
        if (przed == nadwyzka && pasujeBez(0, k)) biegi.push_back({0, k});
        if (razem - przed == nadwyzka && pasujeBez(k, v.size())) biegi.push_back({k, v.size()});
    }
    if (biegi.size() != 1) return z;
    for (std::size_t i = biegi.front().first; i < biegi.front().second; ++i) z.obce.push_back(v[i].linia);
    z.zgodna = true;
    return z;
}

}  // namespace kw

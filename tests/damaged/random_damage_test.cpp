// Random damage of generated cards' report files: edits of whole lines, edits
// inside a line, two or three edits in one file, edits across files and the
// first lines of a file lost or doubled. Each damaged copy is seen through the
// search and browsing windows and held to the properties of
// random_damage_checks.h against the whole copy. A fault names the card
// (preset and seed), the file or files, each edit and its lines, so the shape
// can join the seam table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/lines.h"
#include "random_damage_checks.h"
#include "random_damage_edits.h"
#include "random_damage_windows.h"

namespace kwlosowe {
namespace {

std::string Bajty(const std::string& plik) {
    std::ifstream f(plat::fs::Native(plik), std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

void Zapisz(const std::string& plik, const std::string& bajty) { ASSERT_TRUE(plat::fs::WriteWholeFile(plik, bajty)); }

// dd-mm-yyyy as yyyymmdd, to order dates.
std::string Porzadek(const std::string& d) { return d.substr(6, 4) + d.substr(3, 2) + d.substr(0, 2); }

// What one kind of damage gave: copies, copies with a fault, faults.
struct Wynik {
    int kopii = 0, uszkodzonych = 0, bledow = 0;
};

struct LosoweUszkodzenia : OknaKarty {
    std::map<std::string, std::map<std::string, Wyszukanie>> szukania;   // of the whole card, by range
    std::map<int, Przegladanie> przegladania;                             // of the whole card, by report
    std::map<int, std::string> bajty;                                     // the whole files
    std::map<int, Linie> linie;
    std::vector<std::pair<std::string, std::string>> bledy;              // kind of damage, fault
    std::map<std::string, Wynik> wyniki;

    void Nowa(const std::string& preset, std::uint64_t ziarno) {
        Karta(preset, ziarno);
        szukania.clear();
        przegladania.clear();
        bajty.clear();
        linie.clear();
    }

    const Linie& Cale(int nr) {
        auto it = linie.find(nr);
        if (it != linie.end()) return it->second;
        bajty[nr] = Bajty(Sciezka(nr));
        plat::TLines l;
        l.SetText(bajty[nr]);
        Linie v;
        for (int i = 0; i < l.Count(); ++i) v.emplace_back(l[i]);
        return linie[nr] = v;
    }

    // The windows over the days of the files touched and of the reports they
    // draw from, browsing each file touched.
    Widok Zobacz(const std::vector<int>& pliki, const std::vector<int>& raporty, bool cala) {
        std::string od = t.report(raporty.front()).date, doDnia = od;
        for (int nr : raporty) {
            const std::string& d = t.report(nr).date;
            if (Porzadek(d) < Porzadek(od)) od = d;
            if (Porzadek(d) > Porzadek(doDnia)) doDnia = d;
        }
        std::set<std::string> s;
        for (const auto& r : t.reports)
            if (r.present && r.card == t.targetCard && Porzadek(r.date) >= Porzadek(od) && Porzadek(r.date) <= Porzadek(doDnia))
                for (const auto& d : r.documents)
                    for (const auto& it : d.items) s.insert(it.rateText);
        const std::vector<std::string> stawki(s.begin(), s.end());
        Widok v;
        const std::size_t dialogi = h.dialogs.Log().size();
        const std::string zakres = od + ".." + doDnia;
        if (!cala) v.szukania = Szukania(od, doDnia, stawki);
        else if (const auto it = szukania.find(zakres); it != szukania.end()) v.szukania = it->second;
        else v.szukania = szukania[zakres] = Szukania(od, doDnia, stawki);
        for (int nr : pliki) {
            if (!cala) v.przegladanie[nr] = Przegladaj(nr);
            else if (const auto it = przegladania.find(nr); it != przegladania.end()) v.przegladanie[nr] = it->second;
            else v.przegladanie[nr] = przegladania[nr] = Przegladaj(nr);
        }
        for (std::size_t i = dialogi; i < h.dialogs.Log().size(); ++i) v.dialogi.push_back(h.dialogs.Log()[i].text);
        return v;
    }

    void Kopie(int ile, std::uint64_t ziarno, int raportow);
};

void LosoweUszkodzenia::Kopie(int ile, std::uint64_t ziarno, int raportow) {
    cardgen::Prng g(ziarno);
    std::vector<int> wszystkie, raporty;
    std::map<int, std::string> sciezki;
    for (const auto& r : t.reports)
        if (r.present && r.card == t.targetCard) {
            wszystkie.push_back(r.number);
            sciezki[r.number] = r.path;
            if (!r.documents.empty()) raporty.push_back(r.number);
        }
    ASSERT_FALSE(raporty.empty());
    // A few reports of the card, so each whole one is seen once.
    while (static_cast<int>(raporty.size()) > raportow)
        raporty.erase(raporty.begin() + g.Draw(0, static_cast<int>(raporty.size()) - 1));
    const char* wybrane = std::getenv("KW_USZKODZENIA_KOPIE");
    for (int k = 0; k < ile; ++k) {
        Wybor wybor;
        wybor.raport = raporty[static_cast<std::size_t>(g.Draw(0, static_cast<int>(raporty.size()) - 1))];
        const auto gdzie = std::find(wszystkie.begin(), wszystkie.end(), wybor.raport) - wszystkie.begin();
        for (auto i = std::max<std::ptrdiff_t>(0, gdzie - 2); i < std::min<std::ptrdiff_t>(std::ssize(wszystkie), gdzie + 3); ++i)
            if (i != gdzie) wybor.sasiedzi.push_back(wszystkie[static_cast<std::size_t>(i)]);
        wybor.linii[wybor.raport] = static_cast<int>(Cale(wybor.raport).size());
        for (int s : wybor.sasiedzi) wybor.linii[s] = static_cast<int>(Cale(s).size());
        const Uszkodzenie u = Losuj(g, wybor);
        const std::string opis = u.Opis(sciezki);
        if (wybrane && opis.find(wybrane) == std::string::npos) continue;

        // The files it changes, the reports they then hold, and the whole lines of both.
        std::vector<int> pliki = u.Pliki(), zrodla = pliki;
        for (const Edycja& e : u.edycje)
            if (e.rodzaj >= Rodzaj::ZamianaPlikow && e.rodzaj != Rodzaj::Oproznienie) zrodla.push_back(e.drugiPlik);
        std::map<int, Linie> cale;
        for (int nr : zrodla) cale[nr] = Cale(nr);
        const std::vector<PlikKopii> kopia = Zastosuj(u, cale);
        // The damaged files kept for a look, when asked for with the copies chosen.

        const Widok c = Zobacz(pliki, zrodla, true);
        for (const PlikKopii& p : kopia) Zapisz(Sciezka(p.raport), p.bajty);
        const Widok x = Zobacz(pliki, zrodla, false);
        for (int nr : pliki) Zapisz(Sciezka(nr), bajty.at(nr));
        // The damaged files and the search tables kept for a look, when asked for with the copies chosen.
        if (const char* folder = std::getenv("KW_USZKODZENIA_ZAPISZ"); folder && wybrane) {
            for (const PlikKopii& p : kopia) Zapisz(plat::fs::Join(folder, plat::Format("%d-%04d.txt", k, p.raport)), p.bajty);
            for (const auto& [klucz, s] : x.szukania) Zapisz(plat::fs::Join(folder, plat::Format("%d-%s.txt", k, klucz.c_str())), s.tabela);
        }

        const std::vector<std::string> b = Sprawdz(t, cale, kopia, c, x);
        Wynik& w = wyniki[u.rodzaj];
        ++w.kopii;
        w.uszkodzonych += !b.empty();
        w.bledow += static_cast<int>(b.size());
        for (const auto& e : b) bledy.emplace_back(u.rodzaj, karta + ", " + opis + ": " + e);
    }
}

// The cards, the copies of each and the reports they are drawn from.
struct Przebieg {
    const char* preset;
    std::uint64_t ziarno;
    int kopii, raportow;
};

// The faults by kind of damage and property, then each fault of the first copies that have one
// (of all of them when KW_USZKODZENIA_KOPIE chose the copies).
std::string Podsumowanie(const LosoweUszkodzenia& f) {
    std::ostringstream s;
    for (const auto& [rodzaj, w] : f.wyniki)
        s << "  " << rodzaj << ": " << w.bledow << " faults in " << w.uszkodzonych << " of " << w.kopii << " copies\n";
    std::map<std::string, int> ile;
    for (const auto& [rodzaj, b] : f.bledy) ++ile[rodzaj + " " + b.substr(b.find(": (") + 2, 3)];
    for (const auto& [k, n] : ile) s << "  " << k << ": " << n << "\n";
    std::string kopia;
    int kopii = 0;
    for (const auto& [rodzaj, b] : f.bledy) {
        const std::string e = b.substr(0, b.find(": ("));
        if (e != kopia && ++kopii > 30 && !std::getenv("KW_USZKODZENIA_KOPIE")) break;
        kopia = e;
        s << b << "\n";
    }
    return s.str();
}

void Przebiegi(LosoweUszkodzenia& f, std::initializer_list<Przebieg> v, std::uint64_t ziarno, int razy = 1) {
    for (const Przebieg& p : v) {
        f.Nowa(p.preset, p.ziarno);
        f.Kopie(p.kopii * razy, ziarno++, p.raportow * razy);
    }
    int kopii = 0, uszkodzonych = 0;
    for (const auto& [rodzaj, w] : f.wyniki) {
        kopii += w.kopii;
        uszkodzonych += w.uszkodzonych;
    }
    EXPECT_TRUE(f.bledy.empty()) << f.bledy.size() << " faults in " << uszkodzonych << " of " << kopii << " copies:\n"
                                 << Podsumowanie(f);
}

// A fixed seed and a few hundred copies, from cards of five presets.
TEST_F(LosoweUszkodzenia, EveryRowOfADamagedCopyIsARowOfTheWholeOneAndNothingIsLostWithoutAWord) {
    Przebiegi(*this,
              {{"standard", 3, 80, 10}, {"year", 5, 40, 4}, {"month", 2, 50, 8}, {"sevenrates", 4, 50, 8},
               {"device", 6, 40, 8}},
              33);
}

// The same over other seeds and more reports, thousands of copies: a run of
// some minutes, made only when KW_DLUGIE_USZKODZENIA is set. KW_USZKODZENIA_KOPIE
// checks only the copies whose description holds it ("0016.txt: swap lines 23-37"),
// ".txt" all of them, each fault named; KW_USZKODZENIA_ZAPISZ then names a
// folder that gets their damaged files ("<copy>-<report>.txt") and search
// tables ("<copy>-letter A.txt").
TEST_F(LosoweUszkodzenia, ThousandsOfCopies) {
    if (!std::getenv("KW_DLUGIE_USZKODZENIA")) GTEST_SKIP() << "KW_DLUGIE_USZKODZENIA not set";
    Przebiegi(*this,
              {{"standard", 7, 100, 12}, {"standard", 11, 100, 12}, {"year", 9, 60, 4}, {"month", 4, 60, 8},
               {"multicard", 6, 60, 8}, {"invoiceless", 8, 60, 8}, {"sevenrates", 12, 80, 8},
               {"device", 10, 60, 8}, {"devicesevenrates", 5, 60, 8}},
              3300, 5);
}

}  // namespace
}  // namespace kwlosowe

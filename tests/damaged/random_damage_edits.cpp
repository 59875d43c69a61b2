/*
 * Draws random damage for a card's report files and applies it to their lines. Losuj picks one to
 * three edits of the chosen report, or one edit across files, from the generator `g`. LosujWPliku
 * keeps a running line count `n`, so each later edit is drawn inside the file as the earlier edits
 * left it. Zastosuj turns each report's whole lines into entries ending in CR LF that remember
 * their source, applies the edits in order through Edytuj, and then Zapisz joins the bytes and
 * splits them again the way the program does. Opis and NazwaRodzaju render the edits as text.
 */
#include "random_damage_edits.h"

#include <algorithm>
#include <sstream>

namespace kwlosowe {

namespace {

// A line while the edits work on it: its text, its line end and where it came from.
struct Wpis {
    // Every line starts with CR LF. Only KoniecLF, KoniecCR and Zlaczenie give a line another
    // ending.
    std::string tekst, koniec = "\r\n";
    Zrodlo zrodlo;
};
using Plik = std::vector<Wpis>;

std::string Zakres(int od, int ile) {
    std::ostringstream s;
    if (ile == 1) s << "line " << od + 1;
    else s << "lines " << od + 1 << "-" << od + ile;
    return s.str();
}

// With no path known for the report, its number is printed instead.
std::string Sciezka(const std::map<int, std::string>& sciezki, int raport) {
    const auto it = sciezki.find(raport);
    return it == sciezki.end() ? std::to_string(raport) : it->second;
}

// This depends on the order of the enum: every kind declared before ZamianaPlikow edits a single
// file.
bool WJednymPliku(Rodzaj r) { return r < Rodzaj::ZamianaPlikow; }

}  // namespace

std::string Edycja::NazwaRodzaju() const {
    switch (rodzaj) {
    case Rodzaj::Usuniecie: return "delete";
    case Rodzaj::Powtorzenie: return "duplicate";
    case Rodzaj::Zamiana: return "swap";
    case Rodzaj::Uciecie: return "cut";
    case Rodzaj::Nadpisanie: return "overwrite";
    case Rodzaj::PoczatekUtracony: return "first lines lost";
    case Rodzaj::PoczatekPowtorzony: return "first lines doubled";
    case Rodzaj::Zlaczenie: return "line end lost";
    case Rodzaj::KoniecLF: return "LF line end";
    case Rodzaj::KoniecCR: return "CR line end";
    case Rodzaj::Skrocenie: return "line cut short";
    case Rodzaj::Spacje: return "trailing blanks";
    case Rodzaj::Bajt: return "stray byte";
    case Rodzaj::ZamianaPlikow: return "files swapped";
    case Rodzaj::Zastapienie: return "file replaced";
    case Rodzaj::Ogon: return "tail appended";
    case Rodzaj::Oproznienie: return "file emptied";
    }
    // Reached only when `rodzaj` holds a value that is none of the enumerators.
    return "?";
}

std::string Edycja::Opis(const std::map<int, std::string>& sciezki) const {
    std::ostringstream s;
    switch (rodzaj) {
    case Rodzaj::Usuniecie: s << "delete " << Zakres(od, ile); break;
    case Rodzaj::Powtorzenie: s << "duplicate " << Zakres(od, ile); break;
    case Rodzaj::Zamiana: s << "swap " << Zakres(od, ile) << " with " << Zakres(od + ile, drugi); break;
    case Rodzaj::Uciecie: s << "cut after line " << od; break;
    case Rodzaj::Nadpisanie: s << "overwrite line " << od + 1 << " with line " << drugi + 1; break;
    case Rodzaj::PoczatekUtracony: s << "first " << Zakres(0, ile) << " lost"; break;
    case Rodzaj::PoczatekPowtorzony: s << "first " << Zakres(0, ile) << " doubled"; break;
    case Rodzaj::Zlaczenie: s << "join line " << od + 1 << " with line " << od + 2; break;
    case Rodzaj::KoniecLF: s << "line " << od + 1 << " ends in LF"; break;
    case Rodzaj::KoniecCR: s << "line " << od + 1 << " ends in CR"; break;
    case Rodzaj::Skrocenie: s << "cut line " << od + 1 << " after " << ile << " characters"; break;
    case Rodzaj::Spacje: s << ile << " blanks after line " << od + 1; break;
    case Rodzaj::Bajt:
        // The stream switches back to decimal, or else the line number would print in hex.
        s << "byte 0x" << std::hex << std::uppercase << static_cast<int>(bajt) << std::dec << " before line " << od + 1;
        break;
    case Rodzaj::ZamianaPlikow: s << "swapped with " << Sciezka(sciezki, drugiPlik); break;
    case Rodzaj::Zastapienie: s << "replaced by " << Sciezka(sciezki, drugiPlik); break;
    // `od` is the 0-based first line taken from the other file.
    case Rodzaj::Ogon: s << "lines " << od + 1 << "- of " << Sciezka(sciezki, drugiPlik) << " appended"; break;
    case Rodzaj::Oproznienie: s << "emptied"; break;
    }
    return s.str();
}

std::string Uszkodzenie::Opis(const std::map<int, std::string>& sciezki) const {
    std::string s;
    for (std::size_t i = 0; i < edycje.size(); ++i) {
        const Edycja& e = edycje[i];
        // Consecutive edits of one file share a single path prefix, and each new file is set off
        // by "; ". For example, two edits of one report then one of another read "a: x, then y; b:
        // z".
        if (i == 0 || edycje[i - 1].plik != e.plik) s += (i ? "; " : "") + Sciezka(sciezki, e.plik) + ": ";
        else s += ", then ";
        s += e.Opis(sciezki);
    }
    return s;
}

// A swap changes both files, so the other file is added for it. Replacement and appending only
// read the other file. The list is sorted and has no repeats.
std::vector<int> Uszkodzenie::Pliki() const {
    std::vector<int> v;
    for (const Edycja& e : edycje) {
        v.push_back(e.plik);
        if (e.rodzaj == Rodzaj::ZamianaPlikow) v.push_back(e.drugiPlik);
    }
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
}

namespace {

// An edit of one file of `n` lines; n is then its line count after it.
Edycja LosujWPliku(cardgen::Prng& g, int plik, int& n, bool wLinii) {
    Edycja e;
    e.plik = plik;
    if (wLinii) {
        // This relies on the order of the enum: Draw covers both of its bounds, so the in-line
        // kinds run from Zlaczenie to Bajt.
        e.rodzaj = static_cast<Rodzaj>(g.Draw(static_cast<int>(Rodzaj::Zlaczenie), static_cast<int>(Rodzaj::Bajt)));
        e.od = g.Draw(0, n - 1);
        switch (e.rodzaj) {
        case Rodzaj::Zlaczenie:
            // `od` is redrawn so that a next line exists to join, and the join leaves one line
            // fewer.
            e.od = g.Draw(0, n - 2);
            --n;
            break;
        // Up to 45 characters are kept, and 0 empties the line.
        case Rodzaj::Skrocenie: e.ile = g.Draw(0, 45); break;
        case Rodzaj::Spacje: e.ile = g.Draw(1, 3); break;
        case Rodzaj::Bajt: e.bajt = g.Draw(0, 1) ? 0xFF : 0x00; break;
        default: break;
        }
        return e;
    }
    // The values 0..6 are the seven whole-line kinds in enum order. The default branch below is
    // the last of them.
    const int rodzaj = g.Draw(0, 6);
    e.rodzaj = static_cast<Rodzaj>(rodzaj);
    // The run has at least 1 and at most 15 lines, and never reaches all n lines. For example n=4
    // gives ile in 1..3.
    e.ile = g.Draw(1, std::min(15, n - 1));
    switch (e.rodzaj) {
    case Rodzaj::Usuniecie:
        e.od = g.Draw(0, n - e.ile);
        n -= e.ile;
        break;
    case Rodzaj::Powtorzenie:
        e.od = g.Draw(0, n - e.ile);
        n += e.ile;
        break;
    case Rodzaj::Zamiana:
        // The second run must fit after the first, keeping od+ile+drugi <= n. For example n=10
        // with ile=4 draws drugi in 1..6 and then od in 0..6-drugi.
        e.drugi = g.Draw(1, std::min(15, n - e.ile));
        e.od = g.Draw(0, n - e.ile - e.drugi);
        break;
    case Rodzaj::Uciecie:
        // At least one line is kept and at least one is cut.
        e.od = g.Draw(1, n - 1);
        n = e.od;
        break;
    case Rodzaj::Nadpisanie:
        e.od = g.Draw(0, n - 1);
        // `drugi` is redrawn until it differs from `od`. The copied text may still equal the old
        // one.
        do e.drugi = g.Draw(0, n - 1);
        while (e.drugi == e.od);
        break;
    case Rodzaj::PoczatekUtracony:
        // The first-lines kinds draw `ile` again with a smaller cap of 6.
        e.ile = g.Draw(1, std::min(6, n - 1));
        n -= e.ile;
        break;
    default:   // PoczatekPowtorzony
        e.ile = g.Draw(1, std::min(6, n - 1));
        n += e.ile;
        break;
    }
    return e;
}

}  // namespace

Uszkodzenie Losuj(cardgen::Prng& g, const Wybor& w) {
    Uszkodzenie u;
    int n = w.linii.at(w.raport);
    // 0-29 gives one whole-line edit counted under its own kind. 30-54 gives one edit inside a
    // line. 55-77, or any value when there are no neighbours, gives two or three mixed edits.
    // 78-99 gives one edit across files.
    const int los = g.Draw(0, 99);
    if (los < 30) {
        u.edycje.push_back(LosujWPliku(g, w.raport, n, false));
        u.rodzaj = u.edycje.back().NazwaRodzaju();
    } else if (los < 55) {
        u.edycje.push_back(LosujWPliku(g, w.raport, n, true));
        u.rodzaj = "inside a line";
    } else if (los < 78 || w.sasiedzi.empty()) {
        const int ile = g.Draw(2, 3);
        // The loop stops once n falls below 3, so a damage may end with fewer edits than drawn, or
        // none.
        for (int k = 0; k < ile && n >= 3; ++k) u.edycje.push_back(LosujWPliku(g, w.raport, n, g.Draw(0, 1) == 1));
        u.rodzaj = "two or three edits";
    } else {
        Edycja e;
        e.plik = w.raport;
        e.drugiPlik = w.sasiedzi[static_cast<std::size_t>(g.Draw(0, static_cast<int>(w.sasiedzi.size()) - 1))];
        // The kinds ZamianaPlikow to Oproznienie, taken in enum order.
        e.rodzaj = static_cast<Rodzaj>(g.Draw(static_cast<int>(Rodzaj::ZamianaPlikow), static_cast<int>(Rodzaj::Oproznienie)));
        // The start of the tail is drawn inside the neighbour's whole line count.
        if (e.rodzaj == Rodzaj::Ogon) e.od = g.Draw(0, w.linii.at(e.drugiPlik) - 1);
        u.edycje.push_back(e);
        u.rodzaj = "across files";
    }
    // This covers a file too short for the loop, where no edit was drawn.
    if (u.edycje.empty()) {
        u.edycje.push_back(LosujWPliku(g, w.raport, n, true));
        u.rodzaj = "inside a line";
    }
    return u;
}

namespace {

// Ranges are clamped with min(n, ...), so a run that reaches past the end is shortened rather than
// read out of range.
void Edytuj(std::map<int, Plik>& pliki, const Edycja& e) {
    Plik& v = pliki.at(e.plik);
    const auto at = [&v](int i) { return v.begin() + i; };
    const int n = static_cast<int>(v.size());
    switch (e.rodzaj) {
    case Rodzaj::Usuniecie: v.erase(at(e.od), at(std::min(n, e.od + e.ile))); break;
    case Rodzaj::Powtorzenie: {
        // The run is copied first because inserting into `v` moves its elements.
        const Plik run(at(e.od), at(std::min(n, e.od + e.ile)));
        v.insert(at(std::min(n, e.od + e.ile)), run.begin(), run.end());
        break;
    }
    // The run [od, od+ile) moves after the drugi lines that follow it. For example a b c d e with
    // od=0, ile=2, drugi=3 becomes c d e a b.
    case Rodzaj::Zamiana: std::rotate(at(e.od), at(e.od + e.ile), at(std::min(n, e.od + e.ile + e.drugi))); break;
    case Rodzaj::Uciecie: v.resize(static_cast<std::size_t>(std::min(n, e.od))); break;
    // The whole entry is copied, its source included, so the new line reports the copied line's
    // origin.
    case Rodzaj::Nadpisanie: v[static_cast<std::size_t>(e.od)] = v[static_cast<std::size_t>(e.drugi)]; break;
    case Rodzaj::PoczatekUtracony: v.erase(v.begin(), at(std::min(n, e.ile))); break;
    case Rodzaj::PoczatekPowtorzony: {
        const Plik run(v.begin(), at(std::min(n, e.ile)));
        v.insert(at(std::min(n, e.ile)), run.begin(), run.end());
        break;
    }
    case Rodzaj::Zlaczenie:
        // Skipped when earlier edits have left `od` as the last line.
        if (e.od + 1 < n) {
            Wpis& w = v[static_cast<std::size_t>(e.od)];
            w.tekst += v[static_cast<std::size_t>(e.od + 1)].tekst;
            // The joined line takes the second line's ending.
            w.koniec = v[static_cast<std::size_t>(e.od + 1)].koniec;
            v.erase(at(e.od + 1));
        }
        break;
    case Rodzaj::KoniecLF: v[static_cast<std::size_t>(e.od)].koniec = "\n"; break;
    case Rodzaj::KoniecCR: v[static_cast<std::size_t>(e.od)].koniec = "\r"; break;
    case Rodzaj::Skrocenie: {
        std::string& t = v[static_cast<std::size_t>(e.od)].tekst;
        t.resize(std::min(t.size(), static_cast<std::size_t>(e.ile)));
        break;
    }
    case Rodzaj::Spacje: v[static_cast<std::size_t>(e.od)].tekst.append(static_cast<std::size_t>(e.ile), ' '); break;
    case Rodzaj::Bajt: v[static_cast<std::size_t>(e.od)].tekst.insert(0, 1, static_cast<char>(e.bajt)); break;
    // Only the contents trade places. Each report number now holds the other report's lines, and
    // those lines keep their own sources.
    case Rodzaj::ZamianaPlikow: std::swap(v, pliki.at(e.drugiPlik)); break;
    // The other file is copied and left unchanged.
    case Rodzaj::Zastapienie: v = pliki.at(e.drugiPlik); break;
    case Rodzaj::Ogon: {
        const Plik& b = pliki.at(e.drugiPlik);
        // `od` is clamped to the other file's size. Appended entries keep their source in the
        // other report.
        v.insert(v.end(), b.begin() + std::min<std::ptrdiff_t>(e.od, static_cast<std::ptrdiff_t>(b.size())), b.end());
        break;
    }
    case Rodzaj::Oproznienie: v.clear(); break;
    }
}

// The file's bytes and its lines as the program splits them (CR, LF and CR LF
// each end a line; a last line end adds no line), each line from its first byte's line.
PlikKopii Zapisz(int raport, const Plik& v, const std::map<int, Linie>& cale) {
    PlikKopii p;
    p.raport = raport;
    std::vector<std::size_t> czyj;   // for each byte, its entry
    for (std::size_t i = 0; i < v.size(); ++i) {
        p.bajty += v[i].tekst + v[i].koniec;
        // Every byte just appended, its line end included, is mapped to entry i. For example
        // "ab"+CR LF then "c"+LF gives 0 0 0 0 1 1.
        czyj.resize(p.bajty.size(), i);
    }
    const std::string& b = p.bajty;
    std::size_t start = 0;
    const auto linia = [&](std::size_t koniec) {
        LiniaKopii l;
        l.tekst = b.substr(start, koniec - start);
        // A line joined from several entries takes the source of its first byte. An empty line
        // takes the source of its line end.
        l.zrodlo = v[czyj[start]].zrodlo;
        const Linie& c = cale.at(l.zrodlo.raport);
        // A line that only moved, still matching its source line, does not count as changed.
        l.zmieniona = l.tekst != c[static_cast<std::size_t>(l.zrodlo.linia)];
        p.linie.push_back(std::move(l));
    };
    for (std::size_t i = 0; i < b.size(); ++i) {
        if (b[i] != '\r' && b[i] != '\n') continue;
        linia(i);
        // CR LF counts as one line end, while a lone CR or LF ends a line by itself.
        if (b[i] == '\r' && i + 1 < b.size() && b[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // Trailing bytes with no line end still make a final line.
    if (start < b.size()) linia(b.size());
    return p;
}

}  // namespace

std::vector<PlikKopii> Zastosuj(const Uszkodzenie& u, const std::map<int, Linie>& cale) {
    std::map<int, Plik> pliki;
    for (const auto& [raport, linie] : cale) {
        Plik& v = pliki[raport];
        for (std::size_t i = 0; i < linie.size(); ++i) v.push_back({linie[i], "\r\n", {raport, static_cast<int>(i)}});
    }
    for (const Edycja& e : u.edycje) {
        // Single-file edits on an empty file are skipped, because their indices would point at
        // nothing.
        if (WJednymPliku(e.rodzaj) && pliki.at(e.plik).empty()) continue;
        Edytuj(pliki, e);
    }
    std::vector<PlikKopii> v;
    // Only the files that the damage changes are returned.
    for (int raport : u.Pliki()) v.push_back(Zapisz(raport, pliki.at(raport), cale));
    return v;
}

}  // namespace kwlosowe

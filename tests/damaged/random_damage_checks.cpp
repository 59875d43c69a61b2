#include "random_damage_checks.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>
#include <set>

#include "core/text.h"
#include "reader/report_files.h"
#include "sales/documents.h"
#include "sales/search_scan.h"

namespace kwlosowe {

namespace {

using K = cardgen::DocKind;
using Sprzedaz = std::pair<const cardgen::Document*, const cardgen::Item*>;

bool Faktura(const cardgen::Document& d) { return d.kind == K::Invoice; }

// A plain dash line: a cancelled receipt's below its sales, an invoice's under its head.
bool Kreska(const std::string& l) {
    return Znacznik(l) == kw::ZnacznikBrak && l.rfind("----------", 0) == 0 &&
           l.find_first_not_of("- ") == std::string::npos;
}
// A receipt's tax-summary line ("PTU 23,00% A", "PTU zw. E"): its rate before
// its letter, where an invoice's and the daily report's give the letter first.
bool PodsumowanieParagonu(const std::string& l) {
    return l.rfind("PTU ", 0) == 0 && l.size() > 4 && (std::isdigit(static_cast<unsigned char>(l[4])) || l.compare(4, 3, "zw.") == 0);
}
// The same, of a letter.
bool PodsumowanieParagonu(const std::string& l, char litera) {
    if (!PodsumowanieParagonu(l)) return false;
    const std::size_t p = l.find(std::string(" ") + litera, 4);
    return p != std::string::npos && (p + 2 == l.size() || l[p + 2] == ' ');
}

// The item's own lines: its sale line and the name line above it where the name stands apart.
std::vector<int> LinieSprzedazy(const cardgen::Document& d, const cardgen::Item& it) {
    if (Faktura(d) || it.ownLine) return {it.line - 1, it.line};
    return {it.line};
}

// What the generator wrote on each line of a report: the print it belongs
// to, the item of a sale line, and which lines are an item's own.
class Indeks {
public:
    explicit Indeks(const cardgen::Truths& t) : t_(t) {}
    const cardgen::Document* Wlasciciel(Zrodlo z) { return znajdz(raport(z.raport).wlasciciel, z.linia); }
    const cardgen::Item* Pozycja(Zrodlo z) { return znajdz(raport(z.raport).pozycja, z.linia); }
    // A sale line, an item's own name line or its discount line.
    bool Sprzedazy(Zrodlo z) { return raport(z.raport).sprzedazy.count(z.linia) > 0; }
    // A receipt's rate of a letter as the search shows it ("23,00%", "ZW."), as
    // the report's daily rate table gives it; "" when it gives none.
    std::string Stawka(int nr, char litera) {
        if (nr < 1 || nr > static_cast<int>(t_.reports.size()) || litera < 'A' || litera > 'G') return "";
        const std::string& l = t_.report(nr).rateLines[static_cast<std::size_t>(litera - 'A')];
        const std::string s = plat::Trim(l.size() > 5 ? l.substr(5) : "");
        if (s == "ZW.") return s;
        if (s.size() > 2 && s.ends_with(" %")) return s.substr(0, s.size() - 2) + "%";
        return "";
    }
    const cardgen::Truths& t() const { return t_; }

private:
    struct Raport {
        std::map<int, const cardgen::Document*> wlasciciel;
        std::map<int, const cardgen::Item*> pozycja;
        std::set<int> sprzedazy;
    };
    template <class M>
    static typename M::mapped_type znajdz(const M& m, int k) {
        const auto it = m.find(k);
        return it == m.end() ? nullptr : it->second;
    }
    const Raport& raport(int nr) {
        auto it = raporty_.find(nr);
        if (it != raporty_.end()) return it->second;
        Raport& r = raporty_[nr];
        if (nr < 1 || nr > static_cast<int>(t_.reports.size())) return r;
        for (const auto& d : t_.report(nr).documents) {
            for (int l = d.firstLine; l <= d.lastLine; ++l) r.wlasciciel[l] = &d;
            for (const auto& p : d.items) {
                r.pozycja[p.line] = &p;
                r.sprzedazy.insert(p.line);
                if (p.ownLine || Faktura(d)) r.sprzedazy.insert(p.line - 1);
                if (p.discount != 0) r.sprzedazy.insert(p.line + 1);
            }
        }
        return r;
    }
    const cardgen::Truths& t_;
    std::map<int, Raport> raporty_;
};

// A damaged file's lines with what the whole card says of them. A print of
// the damaged file is what lies between print boundaries: first lines,
// titles, closing lines, the daily report's start and the cancel word.
class Plik {
public:
    Plik(const PlikKopii& k, Indeks& ix) : k_(k), ix_(ix) {
        for (std::size_t p = 0; p < k.linie.size(); ++p)
            if (!k.linie[p].zmieniona) gdzie_[k.linie[p].zrodlo].push_back(static_cast<int>(p));
    }
    int Raport() const { return k_.raport; }
    int Rozmiar() const { return static_cast<int>(k_.linie.size()); }
    const std::string& Linia(int p) const { return k_.linie[static_cast<std::size_t>(p)].tekst; }
    const Linie Teksty() const {
        Linie v;
        for (const auto& l : k_.linie) v.push_back(l.tekst);
        return v;
    }
    Zrodlo Skad(int p) const { return k_.linie[static_cast<std::size_t>(p)].zrodlo; }
    bool Zmieniona(int p) const { return k_.linie[static_cast<std::size_t>(p)].zmieniona; }
    // The line at p is line `z` of the whole card, unchanged.
    bool Jest(int p, Zrodlo z) const { return p >= 0 && p < Rozmiar() && !Zmieniona(p) && Skad(p) == z; }
    const cardgen::Document* Wlasciciel(int p) const { return ix_.Wlasciciel(Skad(p)); }
    // Where line `z` of the whole card stands here unchanged.
    const std::vector<int>& Pozycje(Zrodlo z) const {
        static const std::vector<int> brak;
        const auto it = gdzie_.find(z);
        return it == gdzie_.end() ? brak : it->second;
    }

    // A print's lines from its first through its closing line, together and in order.
    bool Caly(const cardgen::Document& d, int raport) const {
        for (int p : Pozycje({raport, d.firstLine})) {
            int k = 0;
            while (d.firstLine + k <= d.closingLine && Jest(p + k, {raport, d.firstLine + k})) ++k;
            if (d.firstLine + k > d.closingLine) return true;
        }
        return false;
    }
    // The name of the sale line at p stands where it was printed.
    bool Nazwa(const cardgen::Document& d, const cardgen::Item& it, int raport, int p) const {
        if (!Faktura(d) && !it.ownLine) return true;
        return Jest(p - 1, {raport, it.line - 1});
    }
    // The line the search reads an invoice sale line's letter and rate from
    // (the line below it, or below its PKWiU line), when it begins "PTU"
    // and a letter: that letter, the item whose rate line it is (null when
    // none, or changed), and whether it is a rate line ("PTU A 23,00 %",
    // "PTU E ZWOL.") or one the edit changed. Letter 0 for any other line.
    struct StawkaFaktury_ {
        char litera = 0;
        const cardgen::Item* pozycja = nullptr;
        bool stawki = false;
    };
    StawkaFaktury_ StawkaFaktury(int p) const {
        StawkaFaktury_ v;
        int q = p + 1;
        if (q < Rozmiar() && Linia(q).find("PKW") != std::string::npos) ++q;
        if (q >= Rozmiar()) return v;
        const std::string& l = Linia(q);
        if (l.size() < 6 || l.rfind("PTU ", 0) != 0 || l[4] < 'A' || l[4] > 'G' || l[5] != ' ') return v;
        v.litera = l[4];
        const std::size_t k = l.find_first_of("%.", 6);
        v.stawki = Zmieniona(q) || (k != std::string::npos && l.find_first_not_of(' ', k + 1) == std::string::npos);
        const cardgen::Document* d = Wlasciciel(q);
        if (Zmieniona(q) || !d || !Faktura(*d)) return v;
        for (const auto& it : d->items)
            if (it.line + (it.pkw ? 2 : 1) == Skad(q).linia) v.pozycja = &it;
        return v;
    }
    // The sale line at p with its name line right above it where the name
    // stands apart, and an invoice item's own rate line where the search reads it.
    bool Razem(const cardgen::Document& d, const cardgen::Item& it, int raport, int p) const {
        return Nazwa(d, it, raport, p) && (!Faktura(d) || StawkaFaktury(p).pozycja == &it);
    }

    // A daily report's start line, followed by its report-number line: a copy
    // of the marked line alone among a document's lines starts no print.
    bool StartRaportu(int i) const {
        return Znacznik(Linia(i)) == kw::ZnacznikRaportDobowy && i + 1 < Rozmiar() &&
               Linia(i + 1).find("Nr rap") != std::string::npos;
    }

    // Where a sale line at p leads, down to its print's closing line.
    struct Droga {
        int zamkniecie = -1;        // the closing line reached, if any
        int koniec = 0;             // the line after the last one walked
        bool anulowana = false;     // a cancel word below it before any closing line
        bool dobowy = false;        // in the daily report's print
        bool konca = false;         // an item-end line met
        bool kreska = false;        // a plain dash line met before any item-end line
        bool podsumowanie = false;  // a receipt's tax-summary line met
        bool koniecPliku = false;   // cut below its sales at the file's end: no footer line below it
    };
    Droga Dalej(int p) const {
        Droga r;
        // Below the daily report's start line the print is the daily report.
        for (int i = p; i-- > 0;) {
            const std::string& l = Linia(i);
            if (StartRaportu(i)) {
                r.dobowy = true;
                return r;
            }
            if (Zamykajaca(l) || Anulujaca(l) || Tytul(l) || Znacznik(l) == kw::ZnacznikPoczatekWydruku) break;
        }
        bool przedKoncem = false, stopka = false;
        for (int i = p + 1; i < Rozmiar(); ++i) {
            r.koniec = i;
            const std::string& l = Linia(i);
            if (Zamykajaca(l)) {
                r.zamkniecie = i;
                r.koniec = i + 1;
                return r;
            }
            // a cancel word below an item-end line is another print's
            if (Anulujaca(l)) {
                r.anulowana = !przedKoncem;
                return r;
            }
            const int z = Znacznik(l);
            if (z == kw::ZnacznikPoczatekWydruku || StartRaportu(i) || z == kw::ZnacznikKoniecWydruku || Tytul(l)) return r;
            const bool koniec = kw::ZnacznikKoncaPozycji(z);
            const bool sprzedaz = z == kw::ZnacznikPozycjaParagonu || z == kw::ZnacznikPozycjaFaktury;
            // a sale line below an item-end line begins another print
            if (przedKoncem && sprzedaz) return r;
            przedKoncem |= koniec;
            r.konca |= koniec;
            r.kreska |= !r.konca && Kreska(l);
            r.podsumowanie |= PodsumowanieParagonu(l);
            stopka |= Kreska(l) || l.rfind("PTU ", 0) == 0 || l.rfind("Suma PTU", 0) == 0 || l.find("S U M A") != std::string::npos;
        }
        // cut below its sales: an interrupted copy's last receipt
        r.koniec = Rozmiar();
        r.koniecPliku = !r.konca && !stopka;
        return r;
    }
    bool Sprzedazy(int i) const { return !Zmieniona(i) && ix_.Sprzedazy(Skad(i)); }
    // A print's first line the edit changed (it may have lost its marker).
    bool PierwszaZmieniona(int i) const {
        const cardgen::Document* d = Wlasciciel(i);
        return Zmieniona(i) && d && d->firstLine == Skad(i).linia;
    }
    // The file's header as the file shows it: its lines above the first that
    // only a print holds (a marked line, a title, a cancel word, a sum, a tax
    // line, a plain dash line, a print's first line by its date).
    void Naglowek(std::set<std::string>& v) const {
        for (int i = 0; i < Rozmiar() && !Drukowana(Linia(i)); ++i) v.insert(Linia(i));
    }
    static bool Drukowana(const std::string& l) {
        const auto cyfra = [&l](std::size_t i) { return std::isdigit(static_cast<unsigned char>(l[i])) != 0; };
        const bool data = l.size() >= 10 && l[2] == '-' && l[5] == '-' && cyfra(0) && cyfra(1) && cyfra(3) && cyfra(4) &&
                          cyfra(6) && cyfra(7) && cyfra(8) && cyfra(9);
        return data || Znacznik(l) != kw::ZnacznikBrak || Tytul(l) || Anulujaca(l) || Kreska(l) ||
               l.find("S U M A") != std::string::npos || l.find("D O   Z A P") != std::string::npos ||
               l.rfind("PTU ", 0) == 0 || l.rfind("Suma PTU", 0) == 0;
    }

    // The cancelled receipts the file's daily report counts that no cancel
    // word in the file accounts for; nullopt when its count line was lost.
    std::optional<int> AnulowaneBezSlowa() const {
        std::optional<int> n;
        int slow = 0;
        for (int i = 0; i < Rozmiar(); ++i) {
            const std::string& l = Linia(i);
            slow += Anulujaca(l);
            const std::size_t k = l.find("ANULOWANYCH ");
            if (k == std::string::npos || Zmieniona(i)) continue;
            if (n) return std::nullopt;   // two daily reports: whose count is it?
            n = Liczba(plat::Trim(l.substr(k + 12, l.find(' ', k + 12) - k - 12)), -1);
            if (*n < 0) return std::nullopt;
        }
        if (n) *n = std::max(0, *n - slow);
        return n;
    }

    // Whether the file tells the print a sale line at p leads into (with no
    // cancel word below it) as a receipt or an invoice: it reaches an item-end
    // line with no plain dash line above it, or a receipt's tax summary without
    // such a dash line, or it is cut below its sales at the file's end; or else
    // the day has no cancelled receipt its cancel words do not account for.
    // Otherwise it may be a cancelled receipt that lost its cancel word.
    bool Jasny(const Droga& dr) const {
        if (!dr.kreska && (dr.konca || dr.podsumowanie)) return true;
        if (dr.koniecPliku) return true;
        const auto n = AnulowaneBezSlowa();
        return n && *n == 0;
    }

    // The damaged file's prints of a number (and report, when not -1), as
    // line positions: from the boundary above a closing line of that number
    // down to it, then its trailer.
    std::vector<std::vector<int>> Wydruki(int numer, int raport = -1) const {
        std::vector<std::vector<int>> v;
        for (int q = 0; q < Rozmiar(); ++q) {
            const std::string& lq = Linia(q);
            if (!Zamykajaca(lq) || NumerZamkniecia(lq) != numer || (raport >= 0 && RaportZamkniecia(lq) != raport))
                continue;
            std::vector<int> w;
            for (int i = q; i-- > 0;) {
                const std::string& l = Linia(i);
                if (Zamykajaca(l) || StartRaportu(i) || Anulujaca(l)) break;
                w.push_back(i);
                if (Znacznik(l) == kw::ZnacznikPoczatekWydruku) break;
                if (Tytul(l)) {
                    if (i > 0 && (Znacznik(Linia(i - 1)) == kw::ZnacznikPoczatekWydruku || PierwszaZmieniona(i - 1)))
                        w.push_back(i - 1);
                    break;
                }
            }
            w.push_back(q);
            // its trailer: the unique number, the control number, a blank line
            for (int i = q + 1; i < std::min(Rozmiar(), q + 5); ++i) {
                const std::string& l = Linia(i);
                const int z = Znacznik(l);
                if (z == kw::ZnacznikKoniecWydruku || z == kw::ZnacznikPoczatekWydruku || z == kw::ZnacznikRaportDobowy ||
                    Zamykajaca(l) || Tytul(l) || Anulujaca(l))
                    break;
                w.push_back(i);
            }
            v.push_back(w);
        }
        return v;
    }
    void Teksty(const std::vector<std::vector<int>>& wydruki, std::set<std::string>& v) const {
        for (const auto& w : wydruki)
            for (int i : w) v.insert(Linia(i));
    }
    // The print a closing line of the number here came from.
    const cardgen::Document* DokumentNumeru(int numer) const {
        for (int q = 0; q < Rozmiar(); ++q)
            if (Zamykajaca(Linia(q)) && NumerZamkniecia(Linia(q)) == numer) return Wlasciciel(q);
        return nullptr;
    }

    // A print of the number that is of the kind: a receipt holds a sale line,
    // the receipt title or its item-end line, an invoice the same of its own
    // (a print the edit made of two kinds is either); neither holds a cancelled
    // print's sale lines or cancel word, nor the daily report's start. A
    // cancelled receipt's own dash line ends what lies above it: no print
    // holds sale lines below such a line.
    bool Rodzaju(int numer, bool faktura) const {
        const auto swoje = [faktura](const std::string& l) {
            const int z = Znacznik(l);
            return faktura ? z == kw::ZnacznikPozycjaFaktury || z == kw::ZnacznikKoniecPozycjiFaktury ||
                                 l.find("F A K T U R A") != std::string::npos
                           : z == kw::ZnacznikPozycjaParagonu || z == kw::ZnacznikKoniecPozycjiParagonu ||
                                 l.find("P A R A G O N") != std::string::npos;
        };
        for (auto w : Wydruki(numer)) {
            bool jest = false, obcy = false;
            const int q = *std::find_if(w.begin(), w.end(), [this](int i) { return Zamykajaca(Linia(i)); });
            std::sort(w.begin(), w.end());
            for (int i : w) {
                if (i > q) continue;
                const std::string& l = Linia(i);
                const cardgen::Document* d = Wlasciciel(i);
                if (d && d->kind == K::Cancelled && Kreska(l)) {
                    jest = obcy = false;
                    continue;
                }
                jest |= swoje(l);
                obcy |= Anulujaca(l) || StartRaportu(i) || Anulowanej(i);
            }
            if (jest && !obcy) return true;
        }
        return false;
    }
    // A sale line of a cancelled print followed, here, by that print's own tail.
    bool Anulowanej(int p) const {
        const cardgen::Document* d = Wlasciciel(p);
        return d && d->kind == K::Cancelled && Sprzedazy(p) && Dalej(p).anulowana;
    }

    // Whether the print whose closing line is at q kept its own sum line and
    // every line of its tax summary (among its lines up to the boundary above
    // it): a row it holds must then be one of its sales.
    bool ZachowalSume(int q, const std::map<int, Linie>& cale) const {
        const cardgen::Document* n = Wlasciciel(q);
        if (!n || Zmieniona(q) || n->endLine < 0 || !(n->kind == K::Receipt || Faktura(*n))) return false;
        const auto c = cale.find(Skad(q).raport);
        if (c == cale.end()) return false;
        std::set<Zrodlo> wydruk;
        for (int i = q; i-- > 0;) {
            const std::string& l = Linia(i);
            if (Zamykajaca(l) || StartRaportu(i) || Anulujaca(l)) break;
            if (!Zmieniona(i)) wydruk.insert(Skad(i));
            if (Znacznik(l) == kw::ZnacznikPoczatekWydruku || Tytul(l)) break;
        }
        for (int l = n->endLine + 1; l < n->closingLine; ++l) {
            const std::string& t = c->second[static_cast<std::size_t>(l)];
            const bool suma = t.rfind("PTU ", 0) == 0 || t.find("S U M A") != std::string::npos ||
                              t.find("D O   Z A P") != std::string::npos;
            if (suma && !wydruk.count({Skad(q).raport, l})) return false;
        }
        return true;
    }

private:
    const PlikKopii& k_;
    Indeks& ix_;
    std::map<Zrodlo, std::vector<int>> gdzie_;
};

// The daily report's own lines in a damaged file: from its start line up to
// its title or first line (nothing above when another print's title comes
// first) and down to its closing line and the line after it.
std::set<std::string> Dobowy(const Linie& l) {
    std::set<std::string> v;
    for (std::size_t q = 0; q < l.size(); ++q) {
        if (Znacznik(l[q]) != kw::ZnacznikRaportDobowy) continue;
        std::set<std::string> nad;
        for (std::size_t i = q; i-- > 0;) {
            if (Zamykajaca(l[i]) || Anulujaca(l[i])) break;
            if (Tytul(l[i]) && l[i].find("R A P O R T") == std::string::npos) {
                nad.clear();
                break;
            }
            nad.insert(l[i]);
            if (Znacznik(l[i]) == kw::ZnacznikPoczatekWydruku) break;
            if (Tytul(l[i])) {
                if (i > 0 && Znacznik(l[i - 1]) == kw::ZnacznikPoczatekWydruku) nad.insert(l[i - 1]);
                break;
            }
        }
        v.insert(nad.begin(), nad.end());
        std::size_t i = q;
        for (; i < l.size() && !Zamykajaca(l[i]); ++i) v.insert(l[i]);
        for (std::size_t k = i; k < std::min(l.size(), i + 2); ++k) v.insert(l[k]);
    }
    return v;
}

// --- rows and the sale lines they stand for ---------------------------------------------------

// What a row may stand for: a sale line of a damaged file (`pozycja` null
// when the edit changed its bytes: it may read as any sale), or a row of a
// report whose file is whole. Stands that are one sale (copies of one
// print, or a sale line repeated in a print that kept its sum) share a `klucz`.
struct Stojaca {
    int plik = -1, p = -1;   // the damaged file (index) and line
    const cardgen::Document* dokument = nullptr;
    const cardgen::Item* pozycja = nullptr;
    int raport = 0;          // the report the sale line came from
    std::string wiersz;      // of a whole file: the row's key
    std::string klucz;
};

// Why a row cannot stand for a sale line, from the first test it fails to the last.
enum class Powod { Wartosc, Litera, Stawka, Nazwa, Dobowy, Anulowana, Numer, Suma, Tak };

struct Sprawdzenie {
    const cardgen::Truths& t;
    const std::map<int, Linie>& cale;
    Indeks ix;
    std::vector<Plik> pliki;
    std::set<int> uszkodzone;    // the reports whose files were changed
    std::vector<std::string> bledy;
    std::map<std::pair<int, int>, Plik::Droga> drogi;

    Sprawdzenie(const cardgen::Truths& tt, const std::map<int, Linie>& c, const std::vector<PlikKopii>& k) : t(tt), cale(c), ix(tt) {
        for (const auto& p : k) {
            pliki.emplace_back(p, ix);
            uszkodzone.insert(p.raport);
        }
    }
    void blad(const std::string& wlasnosc, const std::string& co) { bledy.push_back("(" + wlasnosc + ") " + co); }

    const Plik::Droga& Dalej(int f, int p) {
        const auto k = std::make_pair(f, p);
        auto it = drogi.find(k);
        if (it == drogi.end()) it = drogi.emplace(k, pliki[static_cast<std::size_t>(f)].Dalej(p)).first;
        return it->second;
    }

    // The document of a row of the whole copy, by its number and report.
    const cardgen::Document* Dokument(const Wiersz& w) const {
        const int nr = Liczba(w.Raport());
        if (nr < 1 || nr > static_cast<int>(t.reports.size())) return nullptr;
        for (const auto& d : t.report(nr).documents)
            if ((d.kind == K::Receipt || Faktura(d)) && d.nrDokumentu == w.numer) return &d;
        return nullptr;
    }

    Powod Zgodny(const Wiersz& w, const Stojaca& s);
    std::vector<Stojaca> Stojace(const Widok& c);
    bool Wymagany(const Wyszukanie& sx, bool stawki, const Wiersz& w, int k);
    void Sam(const Linie& pokazane, int numer, int raport, int plik, const std::string& co);
    std::set<std::string> naglowek;
    void Wiersze(const Widok& c, const Widok& x);
    void Znalezione(const Widok& c, const Widok& x);
    void Pokazane(const Widok& c, const Widok& x);
};

Powod Sprawdzenie::Zgodny(const Wiersz& w, const Stojaca& s) {
    // A row of a whole file: as it was, under its group.
    if (!s.wiersz.empty())
        return w.klucz() == s.wiersz ? Powod::Tak
               : s.wiersz.ends_with(w.klucz().substr(w.grupa.size())) ? Powod::Numer
                                                                        : Powod::Wartosc;
    const Plik& f = pliki[static_cast<std::size_t>(s.plik)];
    const auto wlasna = [](const cardgen::Item& i) { return plat::Trim(i.stawka.size() > 1 ? i.stawka.substr(1) : ""); };
    if (s.pozycja) {
        const cardgen::Document& d = *s.dokument;
        const cardgen::Item& it = *s.pozycja;
        if (w.wartosc != it.valueText) return Powod::Wartosc;
        // An invoice item's letter and rate are read from the rate line below it.
        if (Faktura(d)) {
            // Another line of the invoice's (its tax summary) gives no item its letter but by chance.
            const auto st = f.StawkaFaktury(s.p);
            if (w.litera != st.litera || (!st.stawki && w.litera != it.letter)) return Powod::Litera;
            if (st.pozycja && w.stawka != wlasna(*st.pozycja)) return Powod::Stawka;
        } else {
            if (w.litera != it.letter) return Powod::Litera;
            // A receipt's rate: its own, or its letter's in its file, or none that can be told.
            if (!w.stawka.empty() && w.stawka != wlasna(it) && w.stawka != ix.Stawka(s.raport, w.litera) &&
                w.stawka != ix.Stawka(f.Raport(), w.litera))
                return Powod::Stawka;
        }
        if (w.nazwa != plat::Trim(it.nazwa) && f.Nazwa(d, it, s.raport, s.p)) return Powod::Nazwa;
    }
    const Plik::Droga& dr = Dalej(s.plik, s.p);
    if (dr.dobowy) return Powod::Dobowy;
    // A cancelled receipt's sale line is no sale where a cancel word follows
    // it, or where the file cannot tell its print from a cancelled one.
    if (s.pozycja && s.dokument->kind == K::Cancelled && (dr.anulowana || !f.Jasny(dr))) return Powod::Anulowana;
    if (w.numer.empty()) return Powod::Tak;
    // Its print's closing line names it, with its time and report.
    if (dr.zamkniecie < 0) return Powod::Numer;
    const std::string& z = f.Linia(dr.zamkniecie);
    if (NumerZamkniecia(z) != NumerDokumentu(w.numer) || z.find(w.czas) == std::string::npos ||
        RaportZamkniecia(z) != Liczba(w.Raport()))
        return Powod::Numer;
    // A print that kept its sum counts only its own sales.
    if (f.ZachowalSume(dr.zamkniecie, cale) && (!s.pozycja || f.Wlasciciel(dr.zamkniecie) != s.dokument))
        return Powod::Suma;
    return Powod::Tak;
}

std::vector<Stojaca> Sprawdzenie::Stojace(const Widok& c) {
    std::vector<Stojaca> v;
    // The rows of the reports whose files are whole, each its own sale: the
    // k-th row of a sale in its document is the document's k-th such item.
    std::map<std::string, int> ktory;
    for (const auto& [klucz, s] : c.szukania) {
        if (klucz[0] != 'l') continue;
        for (const Wiersz& w : s.wiersze) {
            if (uszkodzone.count(Liczba(w.Raport()))) continue;
            Stojaca st;
            st.wiersz = w.klucz();
            st.klucz = "whole " + w.klucz() + "|" + std::to_string(ktory[w.klucz()]);
            if (const cardgen::Document* d = Dokument(w)) {
                int k = ktory[w.klucz()];
                for (std::size_t i = 0; i < d->items.size(); ++i) {
                    const cardgen::Item& it = d->items[i];
                    if (plat::Trim(it.nazwa) == w.nazwa && it.letter == w.litera && it.valueText == w.wartosc && k-- == 0)
                        st.klucz = std::to_string(Liczba(w.Raport())) + "|" + d->nrDokumentu + "|" + std::to_string(i);
                }
            }
            ++ktory[w.klucz()];
            v.push_back(st);
        }
    }
    // How many times each print (number and report) stands in the copy.
    std::map<std::pair<int, int>, int> wydrukow;
    for (const auto& [klucz, s] : c.szukania)
        if (klucz[0] == 'l')
            for (const Wiersz& w : s.wiersze)
                if (!uszkodzone.count(Liczba(w.Raport()))) wydrukow[{NumerDokumentu(w.numer), Liczba(w.Raport())}] = 1;
    for (const Plik& f : pliki)
        for (int q = 0; q < f.Rozmiar(); ++q)
            if (Zamykajaca(f.Linia(q))) ++wydrukow[{NumerZamkniecia(f.Linia(q)), RaportZamkniecia(f.Linia(q))}];
    // The sale lines of the damaged files.
    for (std::size_t fi = 0; fi < pliki.size(); ++fi) {
        const Plik& f = pliki[fi];
        for (int p = 0; p < f.Rozmiar(); ++p) {
            const int z = Znacznik(f.Linia(p));
            if (z != kw::ZnacznikPozycjaParagonu && z != kw::ZnacznikPozycjaFaktury) continue;
            Stojaca st;
            st.plik = static_cast<int>(fi);
            st.p = p;
            st.raport = f.Skad(p).raport;
            st.dokument = f.Wlasciciel(p);
            st.pozycja = f.Zmieniona(p) ? nullptr : ix.Pozycja(f.Skad(p));
            st.klucz = std::to_string(fi) + ":" + std::to_string(p);
            if (st.pozycja) {
                // One sale where it stands in copies of its print, or repeated in its print that kept its sum.
                const Plik::Droga& dr = Dalej(st.plik, p);
                if (dr.zamkniecie >= 0 && f.Wlasciciel(dr.zamkniecie) == st.dokument) {
                    const std::string& zl = f.Linia(dr.zamkniecie);
                    const int numer = NumerZamkniecia(zl), raport = RaportZamkniecia(zl);
                    const std::string jedna = std::to_string(raport) + "|" + st.dokument->nrDokumentu + "|" +
                                              std::to_string(st.pozycja - st.dokument->items.data());
                    if (wydrukow[{numer, raport}] > 1) st.klucz = jedna;
                    else if (f.ZachowalSume(dr.zamkniecie, cale)) st.klucz = std::to_string(fi) + ":" + jedna;
                }
            }
            v.push_back(st);
        }
    }
    return v;
}

// The search says the rows it showed of the row's document do not add up to
// the document's sum: rows beyond its sales are then said.
bool NiezgodnaSuma(const Wyszukanie& s, const Wiersz& w) {
    const std::string dokument = (w.numer.empty() ? "(bez numeru)" : w.numer) + "/" + w.Raport();
    const std::string poczatek = kw::TekstNiezgodnychSum;
    for (const auto& u : s.uwagiTabeli) {
        if (u.rfind(poczatek, 0) != 0) continue;
        const std::string lista = ", " + u.substr(poczatek.size(), u.size() - poczatek.size() - 5) + ", ";
        if (lista.find(", " + dokument + ", ") != std::string::npos) return true;
    }
    return false;
}

void Sprawdzenie::Wiersze(const Widok& c, const Widok& x) {
    std::set<std::string> grupy;
    for (const auto& [k, s] : c.szukania)
        for (const Wiersz& w : s.wiersze) grupy.insert(w.grupa);
    std::vector<std::pair<const Wiersz*, std::string>> wiersze;   // the letter searches' rows
    for (const auto& [klucz, s] : x.szukania)
        for (const Wiersz& w : s.wiersze) {
            if (!grupy.count(w.grupa)) blad("a", klucz + " group header not of the whole copy: " + w.grupa);
            if (klucz[0] != 'l') continue;
            if (w.litera != klucz.back()) blad("a", klucz + " shows a row of another letter: " + w.tekst);
            wiersze.emplace_back(&w, klucz);
        }

    // Each row stands for a sale of its own: rows matched to sales, one to one.
    const std::vector<Stojaca> st = Stojace(c);
    std::map<std::string, int> wezly;
    std::multimap<std::string, std::size_t> poWierszu, poWartosci;
    std::vector<std::size_t> zmienione;
    std::vector<int> wezel;
    for (std::size_t i = 0; i < st.size(); ++i) {
        wezel.push_back(wezly.emplace(st[i].klucz, static_cast<int>(wezly.size())).first->second);
        if (!st[i].wiersz.empty()) poWierszu.emplace(st[i].wiersz.substr(st[i].wiersz.find('|')), i);
        else if (st[i].pozycja) poWartosci.emplace(st[i].pozycja->valueText, i);
        else zmienione.push_back(i);
    }
    std::vector<std::vector<int>> mozliwe(wiersze.size());
    for (std::size_t r = 0; r < wiersze.size(); ++r) {
        const Wiersz& w = *wiersze[r].first;
        Powod najblizszy = Powod::Wartosc;
        const cardgen::Document* jaki = nullptr;
        const auto sprawdz = [&](std::size_t i) {
            const Powod p = Zgodny(w, st[i]);
            if (p == Powod::Tak) mozliwe[r].push_back(wezel[i]);
            else if (p >= najblizszy) {
                najblizszy = p;
                jaki = st[i].dokument;
            }
        };
        for (auto [a, b] = poWierszu.equal_range(w.klucz().substr(w.grupa.size())); a != b; ++a) sprawdz(a->second);
        for (auto [a, b] = poWartosci.equal_range(w.wartosc); a != b; ++a) sprawdz(a->second);
        for (std::size_t i : zmienione) sprawdz(i);
        if (!mozliwe[r].empty()) continue;
        const std::string& k = wiersze[r].second;
        if (najblizszy == Powod::Suma && NiezgodnaSuma(x.szukania.at(k), w)) continue;
        switch (najblizszy) {
        case Powod::Wartosc: blad("a", k + " row of no sale line: " + w.tekst); break;
        case Powod::Litera: blad("a", k + " row with a letter not its sale's: " + w.tekst); break;
        case Powod::Nazwa: blad("a", k + " row with a name not its sale's: " + w.tekst); break;
        case Powod::Dobowy: blad("a", k + " row of a sale line amid the daily report: " + w.tekst); break;
        case Powod::Anulowana: blad("d", k + " cancelled sale shown: " + w.tekst); break;
        case Powod::Stawka: blad("a", k + " row with a rate not its letter's: " + w.tekst); break;
        case Powod::Numer: blad("a", k + " row not of the whole copy: " + w.tekst + " [" + w.grupa + "]"); break;
        case Powod::Suma:
            blad("a", k + " row counted in a print whose sum it does not fit: " + w.tekst +
                          (jaki ? " (a sale of " + jaki->nrDokumentu + ")" : ""));
            break;
        case Powod::Tak: break;
        }
    }
    std::vector<int> para(wezly.size(), -1);
    std::vector<int> odwiedzony(wezly.size(), -1);
    const std::function<bool(std::size_t, int)> dopasuj = [&](std::size_t r, int runda) {
        for (int n : mozliwe[r]) {
            if (odwiedzony[static_cast<std::size_t>(n)] == runda) continue;
            odwiedzony[static_cast<std::size_t>(n)] = runda;
            int& p = para[static_cast<std::size_t>(n)];
            if (p < 0 || dopasuj(static_cast<std::size_t>(p), runda)) {
                p = static_cast<int>(r);
                return true;
            }
        }
        return false;
    };
    for (std::size_t r = 0; r < wiersze.size(); ++r)
        if (!mozliwe[r].empty() && !dopasuj(r, static_cast<int>(r)) &&
            !NiezgodnaSuma(x.szukania.at(wiersze[r].second), *wiersze[r].first))
            blad("a", wiersze[r].second + " row counted more often than its sale stands in the file: " + wiersze[r].first->tekst);

    // The letter and rate searches find the same rows.
    std::set<Wiersz> litery, stawki, stawkiC;
    for (const auto& [klucz, s] : x.szukania) (klucz[0] == 'l' ? litery : stawki).insert(s.wiersze.begin(), s.wiersze.end());
    for (const auto& [klucz, s] : c.szukania)
        if (klucz[0] == 'r') stawkiC.insert(s.wiersze.begin(), s.wiersze.end());
    // (a row whose rate was not found has nothing a rate search could match)
    for (const Wiersz& w : litery)
        if (stawkiC.count(w) && !stawki.count(w) && w.stawka.find_first_of("0123456789Z") != std::string::npos)
            blad("b", "a rate search drops a row the letter search keeps: " + w.tekst);
    for (const Wiersz& w : stawki)
        if (!litery.count(w)) blad("a", "a rate search finds a row no letter search finds: " + w.tekst);
}

// Whether the whole copy's row w (its k-th of its sale in its document) must
// still be found: its file is whole, or its sale line stands with its own
// name and rate lines outside a cancelled print and the daily report, and the
// search does not say it left out rows of that kind.
bool Sprawdzenie::Wymagany(const Wyszukanie& sx, bool stawki, const Wiersz& w, int k) {
    const int raport = Liczba(w.Raport());
    if (!uszkodzone.count(raport)) return true;
    const cardgen::Document* d = Dokument(w);
    if (!d) return false;
    const cardgen::Item* it = nullptr;
    for (const auto& i : d->items)
        if (plat::Trim(i.nazwa) == w.nazwa && i.letter == w.litera && i.valueText == w.wartosc && k-- == 0) it = &i;
    if (!it) return false;
    for (std::size_t fi = 0; fi < pliki.size(); ++fi) {
        const Plik& f = pliki[fi];
        bool wszystkie = true;
        for (int l : LinieSprzedazy(*d, *it)) wszystkie &= !f.Pozycje({raport, l}).empty();
        if (!wszystkie) continue;
        for (int p : f.Pozycje({raport, it->line})) {
            if (!f.Razem(*d, *it, raport, p)) continue;
            const Plik::Droga& dr = Dalej(static_cast<int>(fi), p);
            if (dr.anulowana || dr.dobowy) continue;
            // Said left out: a print the file cannot tell from a cancelled one's.
            if (sx.Mowi(kw::TekstPozycjiNieustalonych) && !f.Jasny(dr)) continue;
            // Said left out: a sale line in another document's print that kept its sum and tax summary.
            if (sx.Mowi(kw::TekstPozycjiObcych) && dr.zamkniecie >= 0 && f.Wlasciciel(dr.zamkniecie) != d &&
                f.ZachowalSume(dr.zamkniecie, cale))
                continue;
            // Said left out by a rate search: a receipt item whose print lost its letter's tax-summary line.
            if (stawki && !Faktura(*d) && sx.Mowi(kw::TekstPozycjiBezStawki)) {
                bool stawka = false;
                for (int i = p + 1; i < dr.koniec; ++i) stawka |= PodsumowanieParagonu(f.Linia(i), it->letter);
                if (!stawka) continue;
            }
            return true;
        }
    }
    return false;
}

void Sprawdzenie::Znalezione(const Widok& c, const Widok& x) {
    for (const auto& [klucz, sx] : x.szukania) {
        const Wyszukanie& sc = c.szukania.at(klucz);
        // Each row of the whole copy that must be found, against the rows of its sale here.
        std::map<std::string, int> znalezione, ktory;
        for (const Wiersz& w : sx.wiersze) ++znalezione[w.ogon()];
        for (const Wiersz& w : sc.wiersze) {
            const int k = ktory[w.klucz()]++;
            if (!Wymagany(sx, klucz[0] == 'r', w, k)) continue;
            if (znalezione[w.ogon()]-- <= 0) blad("b", klucz + " row lost without a word: " + w.tekst + " [" + w.grupa + "]");
        }
        // The list: each document of the whole copy's list that is whole here.
        const std::set<std::string> lista(sx.lista.begin(), sx.lista.end());
        for (const auto& p : sc.lista) {
            if (lista.count(p)) continue;
            const int raport = Liczba(p.substr(p.find('/') + 1));
            const std::string numer = plat::Trim(p.substr(0, p.find('/')));
            bool caly = !uszkodzone.count(raport);
            if (raport >= 1 && raport <= static_cast<int>(t.reports.size()))
                for (const auto& d : t.report(raport).documents)
                    if ((d.kind == K::Receipt || Faktura(d)) && d.nrDokumentu == numer)
                        for (const Plik& f : pliki) caly |= f.Caly(d, raport);
            if (caly) blad("b", klucz + " whole document not listed: " + p);
        }
        // Only documents the table finds under their numbers.
        std::set<std::string> numery;
        for (const Wiersz& w : sx.wiersze) numery.insert(w.numer);
        for (const auto& p : sx.lista)
            if (!numery.count(plat::Trim(p.substr(0, p.find('/')))))
                blad("a", klucz + " listed with no row of its number in the table: " + p);
    }
}

// A print shown alone: lines of a damaged file's print of its number and
// report (of file `plik` only, when not -1; of any report when `raport` is
// -1), the header, the separator and blank lines besides; closing lines of
// that number only; no cancelled print.
void Sprawdzenie::Sam(const Linie& pokazane, int numer, int raport, int plik, const std::string& co) {
    std::set<std::string> wlasne, anulowane;
    for (std::size_t fi = 0; fi < pliki.size(); ++fi) {
        if (plik >= 0 && static_cast<int>(fi) != plik) continue;
        const Plik& f = pliki[fi];
        f.Teksty(f.Wydruki(numer, raport), wlasne);
        for (int i = 0; i < f.Rozmiar(); ++i) {
            const cardgen::Document* d = f.Wlasciciel(i);
            if (d && d->printNumber == numer && (raport < 0 || f.Skad(i).raport == raport) &&
                Znacznik(f.Linia(i)) == kw::ZnacznikPozycjaParagonu && f.Anulowanej(i))
                anulowane.insert(f.Linia(i));
        }
    }
    int zamkniec = 0, obcych = 0;
    std::string obca;
    for (const auto& l : pokazane) {
        if (Zamykajaca(l) && (NumerZamkniecia(l) != numer || (raport >= 0 && RaportZamkniecia(l) != raport)))
            blad("c", co + " shows another print's closing line: " + l);
        else if (Zamykajaca(l)) ++zamkniec;
        else if (Anulujaca(l)) blad("d", co + " shows a cancelled print");
        else if (anulowane.count(l)) blad("d", co + " shows a cancelled print's sale line: " + l);
        else if (!wlasne.count(l) && !naglowek.count(l) && l.find_first_not_of(" \t") != std::string::npos &&
                 Znacznik(l) != kw::ZnacznikKoniecWydruku && !obcych++)
            obca = l;
    }
    if (obcych) blad("c", co + " shows " + std::to_string(obcych) + " lines not its own: " + obca);
    if (zamkniec == 0) blad("c", co + " shown without its closing line");
}

void Sprawdzenie::Pokazane(const Widok& c, const Widok& x) {
    // A heading holds header lines only: the whole files', and what a damaged
    // file holds above its first print's lines.
    for (const auto& [nr, p] : c.przegladanie) naglowek.insert(p.naglowek.begin(), p.naglowek.end());
    for (const Plik& f : pliki) f.Naglowek(naglowek);
    // A click shows the document its item names, from the file it lies in;
    // one of a whole report shows what it showed.
    for (const auto& [klucz, s] : x.szukania) {
        const Wyszukanie& sc = c.szukania.at(klucz);
        for (const auto& [p, kopia] : s.kopie) {
            const int raport = Liczba(p.substr(p.find('/') + 1));
            const auto cala = sc.kopie.find(p);
            if (!uszkodzone.count(raport) && cala != sc.kopie.end() && cala->second == kopia) continue;
            Sam(kwlosowe::Wiersze(kopia), NumerDokumentu(p.substr(0, p.find('/'))), raport, -1, klucz + " click on " + p);
        }
    }
    // Browsing each damaged file: the ranges begin and end at prints of their
    // kind in the file; each print shown alone; the daily report from its own lines.
    for (std::size_t fi = 0; fi < pliki.size(); ++fi) {
        const Plik& f = pliki[fi];
        const auto it = x.przegladanie.find(f.Raport());
        if (it == x.przegladanie.end()) continue;
        const Przegladanie& p = it->second;
        const std::string plik = "browsing " + plat::Format("%04d", f.Raport()) + ": ";
        const auto zakres = [&](const Linie& z, bool faktury) {
            const std::string co = faktury ? "invoice" : "receipt";
            for (const std::string* n : {z.empty() ? nullptr : &z.front(), z.empty() ? nullptr : &z.back()}) {
                if (!n || f.Rodzaju(Liczba(*n), faktury)) continue;
                const cardgen::Document* d = f.DokumentNumeru(Liczba(*n));
                blad(d && d->kind == K::Cancelled ? "d" : "c", plik + co + " range offers " + *n + ", no " + co + " in the file");
            }
        };
        zakres(p.zakresParagonow, false);
        zakres(p.zakresFaktur, true);
        // A block's number and report, from its closing line.
        const auto zamkniecie = [](const Linie& b) {
            for (const auto& l : b)
                if (Zamykajaca(l)) return std::make_pair(NumerZamkniecia(l), RaportZamkniecia(l));
            return std::make_pair(-1, -1);
        };
        for (const auto* bloki : {&p.paragony, &p.faktury})
            for (const auto& b : *bloki) {
                const auto [numer, raport] = zamkniecie(b);
                Sam(b, numer, raport, static_cast<int>(fi),
                    plik + (bloki == &p.paragony ? "receipt " : "invoice ") + std::to_string(numer));
            }
        const std::set<std::string> dobowy = Dobowy(f.Teksty());
        for (std::size_t i = p.naglowekRaportu; i < p.raport.size(); ++i)
            if (!dobowy.count(p.raport[i]) && p.raport[i].find_first_not_of(" \t") != std::string::npos)
                blad("c", plik + "the daily report alone shows a line not its own: " + p.raport[i]);
        for (const auto& l : p.naglowek)
            if (!naglowek.count(l) && l.find_first_not_of(" \t") != std::string::npos) blad("c", plik + "the header holds a line of a print: " + l);
    }
    for (const auto& d : x.dialogi) blad("c", "a message box: " + d);
}

}  // namespace

std::vector<std::string> Sprawdz(const cardgen::Truths& t, const std::map<int, Linie>& cale,
                                 const std::vector<PlikKopii>& pliki, const Widok& c, const Widok& x) {
    Sprawdzenie s(t, cale, pliki);
    s.Wiersze(c, x);
    s.Znalezione(c, x);
    s.Pokazane(c, x);
    return s.bledy;
}

}  // namespace kwlosowe

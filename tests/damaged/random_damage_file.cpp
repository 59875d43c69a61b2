/*
 * Reads the lines of a damaged report file the way the damage checks need. Small helpers classify
 * lines, such as rule lines, date-shaped lines and tax summaries. Indeks maps the generator's
 * documents and items onto the card's lines per report. Plik works on the lines of the damaged
 * copy, combining each line's source and changed flag with marker tests to trace prints. It does
 * this upward to a print's start or daily report, and downward through Dalej to a closing line or
 * cancel word. On top of these it builds Wydruki and the checks on sums and sales that use them.
 * Dobowy does the same for daily reports on plain lines.
 */
#include "random_damage_file.h"

#include <algorithm>
#include <cctype>

#include "core/text.h"
#include "random_damage_windows.h"
#include "reader/report_files.h"
#include "sales/documents.h"

namespace kwlosowe {

bool Faktura(const cardgen::Document& d) { return d.kind == K::Invoice; }

// A rule line has no marker, starts with ten dashes, and holds nothing but dashes and blanks.
bool Kreska(const std::string& l) {
    return Znacznik(l) == kw::ZnacznikBrak && l.rfind("----------", 0) == 0 &&
           l.find_first_not_of("- ") == std::string::npos;
}

// The line must begin two digits, dash, two digits, dash, four digits.
bool ZData(const std::string& l) {
    const auto cyfra = [&l](std::size_t i) { return std::isdigit(static_cast<unsigned char>(l[i])) != 0; };
    return l.size() >= 10 && l[2] == '-' && l[5] == '-' && cyfra(0) && cyfra(1) && cyfra(3) && cyfra(4) && cyfra(6) &&
           cyfra(7) && cyfra(8) && cyfra(9);
}

// The line starts "PTU " followed by a digit or "zw.".
bool PodsumowanieParagonu(const std::string& l) {
    return l.rfind("PTU ", 0) == 0 && l.size() > 4 && (std::isdigit(static_cast<unsigned char>(l[4])) || l.compare(4, 3, "zw.") == 0);
}

// The letter must stand alone after a blank, at the end of the line or before a blank.
bool PodsumowanieParagonu(const std::string& l, char litera) {
    if (!PodsumowanieParagonu(l)) return false;
    const std::size_t p = l.find(std::string(" ") + litera, 4);
    // Two tax-summary lines run together rate neither letter.
    return p != std::string::npos && (p + 2 == l.size() || l[p + 2] == ' ') && l.find("PTU", p) == std::string::npos;
}

// Invoice sales and own-line sales take two lines, the line above the item's line and the item's
// line. Any other sale is its item line alone.
std::vector<int> LinieSprzedazy(const cardgen::Document& d, const cardgen::Item& it) {
    if (Faktura(d) || it.ownLine) return {it.line - 1, it.line};
    return {it.line};
}

std::string Indeks::Stawka(int nr, char litera) {
    // Report numbers out of range, or letters outside A-G, give "".
    if (nr < 1 || nr > static_cast<int>(t_.reports.size()) || litera < 'A' || litera > 'G') return "";
    const std::string& l = t_.report(nr).rateLines[static_cast<std::size_t>(litera - 'A')];
    // The text after the first five characters is trimmed. A tail such as "8 %" becomes "8%",
    // "ZW." is kept, and anything else gives "".
    const std::string s = plat::Trim(l.size() > 5 ? l.substr(5) : "");
    if (s == "ZW.") return s;
    if (s.size() > 2 && s.ends_with(" %")) return s.substr(0, s.size() - 2) + "%";
    return "";
}

// Results are cached by report number. The returned reference stays valid because later inserts
// into a std::map do not move its elements.
const Indeks::Raport& Indeks::raport(int nr) {
    auto it = raporty_.find(nr);
    if (it != raporty_.end()) return it->second;
    Raport& r = raporty_[nr];
    // Out-of-range numbers cache an empty entry.
    if (nr < 1 || nr > static_cast<int>(t_.reports.size())) return r;
    for (const auto& d : t_.report(nr).documents) {
        for (int l = d.firstLine; l <= d.lastLine; ++l) r.wlasciciel[l] = &d;
        for (const auto& p : d.items) {
            r.pozycja[p.line] = &p;
            r.sprzedazy.insert(p.line);
            if (p.ownLine || Faktura(d)) r.sprzedazy.insert(p.line - 1);
            // The sale lines of an item are its own line, the line above it when it is own-line or
            // on an invoice, and the line below when it has a discount.
            if (p.discount != 0) r.sprzedazy.insert(p.line + 1);
        }
    }
    return r;
}

Linie Plik::Teksty() const {
    Linie v;
    for (const auto& l : k_.linie) v.push_back(l.tekst);
    return v;
}

// At each position showing the document's first line, the following lines must match the
// document's lines in order through its closing line.
bool Plik::Caly(const cardgen::Document& d, int raport) const {
    for (int p : Pozycje({raport, d.firstLine})) {
        int k = 0;
        while (d.firstLine + k <= d.closingLine && Jest(p + k, {raport, d.firstLine + k})) ++k;
        if (d.firstLine + k > d.closingLine) return true;
    }
    return false;
}

bool Plik::Nazwa(const cardgen::Document& d, const cardgen::Item& it, int raport, int p) const {
    // A one-line sale needs nothing else. Any other sale needs its name line right above it at
    // p-1.
    if (!Faktura(d) && !it.ownLine) return true;
    return Jest(p - 1, {raport, it.line - 1});
}

Plik::StawkaFaktury_ Plik::StawkaFaktury(int p) const {
    StawkaFaktury_ v;
    int q = p + 1;
    // One line holding "PKW" may sit between the sale and its "PTU X " line.
    if (q < Rozmiar() && Linia(q).find("PKW") != std::string::npos) ++q;
    if (q >= Rozmiar()) return v;
    const std::string& l = Linia(q);
    if (l.size() < 6 || l.rfind("PTU ", 0) != 0 || l[4] < 'A' || l[4] > 'G' || l[5] != ' ') return v;
    v.litera = l[4];
    const std::size_t k = l.find_first_of("%.", 6);
    // `stawki` is set when the rate line changed, or when nothing follows the first '%' or '.'
    // after column 6.
    v.stawki = Zmieniona(q) || (k != std::string::npos && l.find_first_not_of(' ', k + 1) == std::string::npos);
    const cardgen::Document* d = Wlasciciel(q);
    if (Zmieniona(q) || !d || !Faktura(*d)) return v;
    for (const auto& it : d->items)
        if (it.line + (it.pkw ? 2 : 1) == Skad(q).linia) v.pozycja = &it;
    return v;
}

bool Plik::Razem(const cardgen::Document& d, const cardgen::Item& it, int raport, int p) const {
    // An invoice sale also needs the rate line below it to belong to this very item.
    return Nazwa(d, it, raport, p) && (!Faktura(d) || StawkaFaktury(p).pozycja == &it);
}

// A daily report marker followed by a line containing "Nr rap".
bool Plik::StartRaportu(int i) const {
    return Znacznik(Linia(i)) == kw::ZnacznikRaportDobowy && i + 1 < Rozmiar() &&
           Linia(i + 1).find("Nr rap") != std::string::npos;
}

Plik::Droga Plik::Dalej(int p) const {
    Droga r;
    // Below the daily report's start line the print is the daily report.
    for (int i = p; i-- > 0;) {
        const std::string& l = Linia(i);
        if (StartRaportu(i)) {
            r.dobowy = true;
            return r;
        }
        // The upward search stops at any print boundary, so a daily report start above another
        // print does not count.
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
            // `anulowana` is left false when an item-end line came first, as that cancel word is
            // another print's.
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
        // Only rule lines above the first item-end line count here.
        r.kreska |= !r.konca && Kreska(l);
        r.podsumowanie |= PodsumowanieParagonu(l);
        stopka |= Kreska(l) || l.rfind("PTU ", 0) == 0 || l.rfind("Suma PTU", 0) == 0 || l.find("S U M A") != std::string::npos;
    }
    // cut below its sales: an interrupted copy's last receipt
    r.koniec = Rozmiar();
    // Reached when no boundary was found. The print counts as cut by the file's end only if no
    // item-end line and no footer-like line appeared.
    r.koniecPliku = !r.konca && !stopka;
    return r;
}

bool Plik::PierwszaZmieniona(int i) const {
    const cardgen::Document* d = Wlasciciel(i);
    // A changed line whose source is the first line of its document. Wydruki uses it to keep a
    // damaged start line above a title.
    return Zmieniona(i) && d && d->firstLine == Skad(i).linia;
}

void Plik::Naglowek(std::set<std::string>& v) const {
    // Collects the lines above the first one that looks printed.
    for (int i = 0; i < Rozmiar() && !Drukowana(Linia(i)); ++i) v.insert(Linia(i));
}

bool Plik::Drukowana(const std::string& l) {
    return ZData(l) || Znacznik(l) != kw::ZnacznikBrak || Tytul(l) || Anulujaca(l) || Kreska(l) ||
           l.find("S U M A") != std::string::npos || l.find("D O   Z A P") != std::string::npos ||
           l.rfind("PTU ", 0) == 0 || l.rfind("Suma PTU", 0) == 0;
}

// Takes the count after "ANULOWANYCH " on the single unchanged line holding it, minus the cancel
// words in the file, floored at 0. For example 3 with one cancel word gives 2. No such line, two
// of them, or an unreadable count all give nullopt.
std::optional<int> Plik::AnulowaneBezSlowa() const {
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

bool Plik::Jasny(const Droga& dr) const {
    // The print's end is clear when no rule line came before its item ends and it has item ends or
    // a tax summary, when the file cut it, or when the daily report leaves no cancelled receipt
    // without its word.
    if (!dr.kreska && (dr.konca || dr.podsumowanie)) return true;
    if (dr.koniecPliku) return true;
    const auto n = AnulowaneBezSlowa();
    return n && *n == 0;
}

std::vector<std::vector<int>> Plik::Wydruki(int numer, int raport) const {
    std::vector<std::vector<int>> v;
    for (int q = 0; q < Rozmiar(); ++q) {
        const std::string& lq = Linia(q);
        // A negative `raport` accepts a closing line of any report.
        if (!Zamykajaca(lq) || NumerZamkniecia(lq) != numer || (raport >= 0 && RaportZamkniecia(lq) != raport))
            continue;
        std::vector<int> w;
        // The print is gathered upward in descending order, stopping at another closing line, a
        // daily report start or a cancel word. A start marker is kept, and a title ends the print.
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

void Plik::Teksty(const std::vector<std::vector<int>>& wydruki, std::set<std::string>& v) const {
    for (const auto& w : wydruki)
        for (int i : w) v.insert(Linia(i));
}

const cardgen::Document* Plik::DokumentNumeru(int numer) const {
    // The owner of the first closing line with this number, of any report.
    for (int q = 0; q < Rozmiar(); ++q)
        if (Zamykajaca(Linia(q)) && NumerZamkniecia(Linia(q)) == numer) return Wlasciciel(q);
    return nullptr;
}

bool Plik::Rodzaju(int numer, bool faktura) const {
    const auto swoje = [faktura](const std::string& l) {
        const int z = Znacznik(l);
        return faktura ? z == kw::ZnacznikPozycjaFaktury || z == kw::ZnacznikKoniecPozycjiFaktury ||
                             l.find("F A K T U R A") != std::string::npos
                       : z == kw::ZnacznikPozycjaParagonu || z == kw::ZnacznikKoniecPozycjiParagonu ||
                             l.find("P A R A G O N") != std::string::npos;
    };
    // True when some print closed under `numer` shows a line of the wanted kind above its closing
    // line and nothing foreign.
    for (auto w : Wydruki(numer)) {
        bool jest = false, obcy = false;
        // This is always found, because Wydruki puts the closing line in every print.
        const int q = *std::find_if(w.begin(), w.end(), [this](int i) { return Zamykajaca(Linia(i)); });
        std::sort(w.begin(), w.end());
        for (int i : w) {
            if (i > q) continue;
            const std::string& l = Linia(i);
            const cardgen::Document* d = Wlasciciel(i);
            if (d && d->kind == K::Cancelled && Kreska(l)) {
                // A rule line of a cancelled document resets both flags, so only the lines below
                // it are judged.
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

bool Plik::Anulowanej(int p) const {
    const cardgen::Document* d = Wlasciciel(p);
    // A sale line of a cancelled document whose way down meets a cancel word.
    return d && d->kind == K::Cancelled && Sprzedazy(p) && Dalej(p).anulowana;
}

std::vector<int> Plik::WydrukDo(int q) const {
    // The same upward walk as in Wydruki, in descending order, except that a title ends it without
    // taking the line above.
    std::vector<int> v;
    for (int i = q; i-- > 0;) {
        const std::string& l = Linia(i);
        if (Zamykajaca(l) || StartRaportu(i) || Anulujaca(l)) break;
        v.push_back(i);
        if (Znacznik(l) == kw::ZnacznikPoczatekWydruku || Tytul(l)) break;
    }
    return v;
}

bool Plik::ZachowalSume(int q, const std::map<int, Linie>& cale) const {
    const cardgen::Document* n = Wlasciciel(q);
    // Only an unchanged closing line owned by a receipt or invoice that has an item-end line
    // qualifies.
    if (!n || Zmieniona(q) || n->endLine < 0 || !(n->kind == K::Receipt || Faktura(*n))) return false;
    const auto c = cale.find(Skad(q).raport);
    if (c == cale.end()) return false;
    std::set<Zrodlo> wydruk;
    for (int i : WydrukDo(q))
        if (!Zmieniona(i)) wydruk.insert(Skad(i));
    // Every sum line (PTU, S U M A, D O   Z A P) between the document's end line and its closing
    // line must appear unchanged in the print.
    for (int l = n->endLine + 1; l < n->closingLine; ++l) {
        const std::string& t = c->second[static_cast<std::size_t>(l)];
        const bool suma = t.rfind("PTU ", 0) == 0 || t.find("S U M A") != std::string::npos ||
                          t.find("D O   Z A P") != std::string::npos;
        if (suma && !wydruk.count({Skad(q).raport, l})) return false;
    }
    return true;
}

bool Plik::SprzedazWlasna(int q) const {
    const cardgen::Document* n = Wlasciciel(q);
    if (!n) return false;
    std::map<int, int> razy;
    for (int i : WydrukDo(q)) {
        // Changed lines whose source was a sale line are checked too, so a garbled sale still
        // belongs to the print.
        if (!Sprzedazy(i) && !(Zmieniona(i) && ix_.Sprzedazy(Skad(i)))) continue;
        if (Zmieniona(i) || Wlasciciel(i) != n || Skad(i).raport != Skad(q).raport) return false;
        ++razy[Skad(i).linia];
    }
    // Each item line must appear exactly once. An item line that was duplicated counts 2 and
    // fails.
    for (const auto& it : n->items)
        if (razy[it.line] != 1) return false;
    return true;
}

int Plik::Zamkniecia(int numer, int raport) const {
    int n = 0;
    for (int q = 0; q < Rozmiar(); ++q)
        n += Zamykajaca(Linia(q)) && NumerZamkniecia(Linia(q)) == numer && RaportZamkniecia(Linia(q)) == raport;
    return n;
}

std::set<std::string> Dobowy(const Linie& l) {
    std::set<std::string> v;
    for (std::size_t q = 0; q < l.size(); ++q) {
        if (Znacznik(l[q]) != kw::ZnacznikRaportDobowy) continue;
        std::set<std::string> nad;
        // The lines above each daily report marker are gathered up to its start. A title that is
        // not the report's own means those lines belong to another print, so none of them are
        // kept.
        for (std::size_t i = q; i-- > 0;) {
            if (Zamykajaca(l[i]) || Anulujaca(l[i])) break;
            if (Tytul(l[i]) && l[i].find("R A P O R T") == std::string::npos) {
                nad.clear();
                break;
            }
            nad.insert(l[i]);
            if (Znacznik(l[i]) == kw::ZnacznikPoczatekWydruku) break;
            if (Tytul(l[i])) {
                // its first line, though a damaged marker
                if (i > 0 && (Znacznik(l[i - 1]) == kw::ZnacznikPoczatekWydruku || ZData(l[i - 1]))) nad.insert(l[i - 1]);
                break;
            }
        }
        v.insert(nad.begin(), nad.end());
        std::size_t i = q;
        // From the marker down to the closing line, then the closing line and the line after it.
        // When no closing line exists, nothing past the end is added.
        for (; i < l.size() && !Zamykajaca(l[i]); ++i) v.insert(l[i]);
        for (std::size_t k = i; k < std::min(l.size(), i + 2); ++k) v.insert(l[k]);
    }
    // A daily report whose start line was damaged is told by its title: from
    // its first line to the next print's or its closing line.
    for (std::size_t q = 0; q < l.size(); ++q) {
        if (!Tytul(l[q]) || l[q].find("R A P O R T") == std::string::npos) continue;
        if (q > 0 && (Znacznik(l[q - 1]) == kw::ZnacznikPoczatekWydruku || ZData(l[q - 1]))) v.insert(l[q - 1]);
        std::size_t i = q;
        // Stops at the next print's start or title when no closing line comes first. Only a real
        // closing line adds its two trailer lines.
        for (; i < l.size() && !Zamykajaca(l[i]); ++i) {
            if (i > q && (Znacznik(l[i]) == kw::ZnacznikPoczatekWydruku || Tytul(l[i]))) break;
            v.insert(l[i]);
        }
        if (i < l.size() && Zamykajaca(l[i]))
            for (std::size_t k = i; k < std::min(l.size(), i + 2); ++k) v.insert(l[k]);
    }
    return v;
}

}  // namespace kwlosowe

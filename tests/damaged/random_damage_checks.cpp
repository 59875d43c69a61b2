#include "random_damage_checks.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>
#include <set>

#include "core/text.h"
#include "damaged_support.h"
#include "random_damage_file.h"
#include "reader/report_files.h"
#include "sales/documents.h"
#include "sales/search_scan.h"

namespace kwlosowe {

namespace {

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

// A notice of the search beginning `poczatek` names the document ("00004/0045", "FV 00002/0045").
bool Wymienia(const Wyszukanie& s, const std::string& poczatek, const std::string& dokument) {
    for (const auto& u : s.uwagiTabeli) {
        if (u.rfind(poczatek, 0) != 0) continue;
        const std::string lista = ", " + u.substr(poczatek.size(), u.size() - poczatek.size() - 5) + ", ";
        if (lista.find(", " + dokument + ", ") != std::string::npos) return true;
    }
    return false;
}

// The search says the rows it showed of the row's document do not add up to
// the document's sum: rows beyond its sales are then said.
bool NiezgodnaSuma(const Wyszukanie& s, const Wiersz& w) {
    return Wymienia(s, kw::TekstNiezgodnychSum, (w.numer.empty() ? "(bez numeru)" : w.numer) + "/" + w.Raport());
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
            // Said left out, naming the print's document: a sale line of a print that
            // kept its sum and tax summary but not its own sale lines alone, each
            // once: which row does not fit the sum the file cannot always tell.
            if (dr.zamkniecie >= 0 && f.ZachowalSume(dr.zamkniecie, cale) &&
                (f.Wlasciciel(dr.zamkniecie) != d || !f.SprzedazWlasna(dr.zamkniecie))) {
                const std::string& z = f.Linia(dr.zamkniecie);
                const std::string nazwa = (Faktura(*f.Wlasciciel(dr.zamkniecie)) ? "FV " : "") +
                                          plat::Trim(z.substr(0, z.find('/'))) + "/" +
                                          plat::Format("%04d", RaportZamkniecia(z));
                if (Wymienia(sx, kw::TekstPozycjiObcych, nazwa)) continue;
            }
            // Said left out: the rows of a document whose closing line the file holds twice.
            if (Wymienia(sx, kw::TekstPowtorzonych, d->nrDokumentu + "/" + w.Raport()) &&
                f.Zamkniecia(NumerDokumentu(d->nrDokumentu), raport) > 1)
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
            Sam(kwtest::Wiersze(kopia), NumerDokumentu(p.substr(0, p.find('/'))), raport, -1, klucz + " click on " + p);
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

// Damaged copies through the browsing and search windows, each against the
// whole copy: each sale line is read once under its own document, report and
// date; a document that lost its closing line carries no other document's
// number or time and stays in its report's group, whatever print follows it
// (receipt, invoice, non-fiscal print, daily report); a cancelled receipt that
// lost its closing line lends the next print no sale line; one that lost its
// first line takes its report's date, begins at its title and is no part of
// the file's header; one that lost its item-end line is found under its own
// number; a cancelled receipt is never a sale, whatever it lost or wherever
// its lines moved; a receipt cut or left without its footer keeps its rows
// without a number, and the windows say what they cannot offer or test; an
// invoice is dated by its own date line; the daily report is shown from its
// own lines, never from a receipt holding a copy of its start line; one oversized
// number hides nothing after it and is never listed; a report that cannot be
// read leaves no numbers of another; a range too wide for the lists is said,
// and a search over a thousand years visits only the folders the card holds.
// The card tree is never written to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "../sales/browse_fixture.h"
#include "../sales/search_fixture.h"
#include "case_names.h"
#include "damaged_support.h"
#include "core/lines.h"
#include "reader/report_files.h"
#include "reader/loop_progress.h"
#include "sales/browse_window.h"
#include "sales/documents.h"

namespace {

using Linie = std::vector<std::string>;
using namespace kwtest;

constexpr int Raport = 2;   // the report each case damages, between two whole ones
const std::string Sep(47, ' ');

// Receipts, invoices, cancelled receipts and non-fiscal prints in mixed order.
cardgen::Options Karta(std::uint64_t ziarno = 0) {
    cardgen::Options o = kwbrowse::MalaKartaSprzedazy();
    o.days = 3;
    o.discountEvery = 0;   // each table line is a sale line
    if (ziarno != 0) o.seed = ziarno;
    return o;
}

std::string Sciezka(const cardgen::Truths& t, int nr) { return plat::fs::Join(t.outputFolder, t.report(nr).path); }

Linie Czytaj(const std::string& plik) {
    plat::TLines l;
    l.LoadFromFile(plik);
    Linie v;
    for (int i = 0; i < l.Count(); ++i) v.emplace_back(l[i]);
    return v;
}

void Zapisz(const std::string& plik, const Linie& linie) {
    std::string bajty;
    for (const auto& s : linie) bajty += s + "\r\n";
    ASSERT_TRUE(plat::fs::WriteWholeFile(plik, bajty));
}

// A report's receipts in file order.
std::vector<const cardgen::Document*> Paragony(const cardgen::Report& r) {
    std::vector<const cardgen::Document*> v;
    for (const auto& d : r.documents)
        if (d.kind == cardgen::DocKind::Receipt) v.push_back(&d);
    return v;
}

std::string NumerRaportu() { return plat::Format("%04d", Raport); }

// A closing line carrying another document number, its time and marker kept.
std::string ZNumerem(const std::string& zamkniecie, const std::string& numer) {
    const std::string poczatek = numer + zamkniecie.substr(zamkniecie.find('/'), 5);
    const std::string ogon = zamkniecie.substr(zamkniecie.size() - 10);   // hh:mm:ss and the marker
    return poczatek + std::string(zamkniecie.size() - poczatek.size() - ogon.size(), ' ') + ogon;
}

// --- the windows, as a user works them ---------------------------------------------------

using Uszkodzenie = std::function<void(Linie&, const cardgen::Report&)>;

struct OknaSprzedazy : kwsearch::OknoWyszukiwania {
    // A fresh copy of the card, the damaged report's lines changed by `uszkodz`,
    // made the chosen folder.
    cardgen::Truths Kopia(const Uszkodzenie& uszkodz, std::uint64_t ziarno = 0) {
        cardgen::Truths k = cardgen::Generate(Karta(ziarno), TempDir() + "/out");
        if (uszkodz) {
            Linie l = Czytaj(Sciezka(k, Raport));
            uszkodz(l, k.report(Raport));
            Zapisz(Sciezka(k, Raport), l);
        }
        kw::FolderKopiiElektronicznej = plat::fs::IncludeTrailingSep(k.targetFolder());
        return k;
    }
    void OtworzSzukanie() {
        w = std::make_unique<kw::TWyszukiwanieSprzedazy>();
        w->Show();
    }

    // The whole texts of the table searches by the letters A to E (every
    // receipt item has one of them), their document lists, and what a click
    // on each listed document shows.
    struct Wyniki {
        std::vector<Linie> tabele;
        Linie lista;
        std::map<std::string, std::string> kopie;
    };
    Wyniki SzukajLiterami() {
        Wyniki x;
        for (int litera = 0; litera < 5; ++litera) {
            Szukaj(kw::WgSymbolu, "", litera, "", false);
            Linie tabela;
            for (int i = 0; i < w->Memo1.Lines.Count(); ++i) tabela.emplace_back(w->Memo1.Lines[i]);
            x.tabele.push_back(tabela);
            Szukaj(kw::WgSymbolu, "", litera, "", true);
            for (const auto& p : w->ListBox_Paragony.Items().Items()) x.lista.push_back(p);
            // Each listed document opens (an error would reach the dialog log).
            for (int i = 0; i < w->ListBox_Paragony.Count(); ++i) {
                w->ListBox_Paragony.Choose(i);
                x.kopie[w->ListBox_Paragony.Items()[i]] = w->Memo1.Lines.Text();
            }
        }
        return x;
    }

    // What the scan gives each sale item of the last search's lines, in order:
    // its name, date, number, report number and time.
    Linie Pozycje() {
        struct Zapis final : kw::KrokiPozycji {
            kw::StructAnalizowanaLinijka& r;
            const plat::TLines& m;
            Linie v;
            Zapis(kw::StructAnalizowanaLinijka& x, const plat::TLines& l) : r(x), m(l) {}
            void dodaj() { v.push_back(r.Nazwa + "|" + r.Data + "|" + r.NrDokumentu + "|" + r.NumerRaportu + "|" + r.Godzina); }
            bool PozycjaParagonu(int i, kw::Dokument& d) override {
                std::string linijka = m.Strings(i), nazwa;
                kw::PobierzDaneZLinijkiParagonu(r, linijka, m, i, nazwa);
                d.StopkaParagonu(r);
                dodaj();
                return false;
            }
            void PozycjaFaktury(int i, kw::Dokument& d) override {
                kw::AnalizujPozycjeFaktury(r, m, i);
                d.StopkaFaktury(i, r, true);
                dodaj();
            }
        };
        kw::StructAnalizowanaLinijka r;
        int zmiana = 0;
        Zapis z(r, w->UkryteMemo);
        kw::raport::PostepPetli postep(nullptr, nullptr, false);
        EXPECT_TRUE(kw::SkanujDokumenty(w->UkryteMemo, w->PlikiWczytane, r, zmiana, postep, z));
        return z.v;
    }

    // The browsing window on the damaged report: its receipt and invoice
    // ranges, "Pokaż" of each kind from `od` to `doNr` (the whole range when
    // empty), and "Pokaż tylko raport".
    struct Przegladanie {
        Linie zakres, pokazane, naglowek, zakresFaktur, faktury, raport;
        std::string od, doNr;
    };
    Przegladanie Przegladaj(const std::string& od = "", const std::string& doNr = "") {
        Przegladanie p;
        kw::TPrzegladanieSprzedazy b;
        b.Show();
        plat::Application.Guard([&b] { b.ComboBox1.Choose(b.ComboBox1.IndexOf(plat::IntToStr(Raport))); });
        const auto pokaz = [&b] {
            plat::Application.Guard([&b] { b.BitBtn9.Click(); });
            Linie v;
            for (int i = 0; i < b.Memo1.Lines.Count(); ++i) v.emplace_back(b.Memo1.Lines[i]);
            return v;
        };
        p.zakresFaktur = b.ComboBox4.Items().Items();
        if (!p.zakresFaktur.empty()) {
            b.CheckBox_Faktury.SetChecked(true);
            p.faktury = pokaz();
            b.CheckBox_Paragony.SetChecked(true);
        }
        b.CheckBox1.SetChecked(true);
        p.raport = pokaz();
        b.CheckBox1.SetChecked(false);
        p.zakres = b.ComboBox2.Items().Items();
        if (p.zakres.empty()) return p;
        p.od = od.empty() ? p.zakres.front() : od;
        p.doNr = doNr.empty() ? p.zakres.back() : doNr;
        b.ComboBox2.Choose(b.ComboBox2.IndexOf(p.od));
        b.ComboBox3.Choose(b.ComboBox3.IndexOf(p.doNr));
        p.pokazane = pokaz();
        for (int i = 0; i < b.MemoNaglowek.Count(); ++i) p.naglowek.emplace_back(b.MemoNaglowek[i]);
        return p;
    }
};

// The documents shown from a whole copy as the damaged copy must show them:
// the blocks of the documents in `bezNumeru` left out, the first line of those
// in `bezPierwszej` and the item-end line of those in `bezKoncaPozycji`. The
// first `naglowek` lines are the file's header.
struct Skutki {
    std::set<std::string> bezNumeru, bezPierwszej, bezKoncaPozycji;   // document numbers (nrDokumentu)
    bool raportBezPierwszej = false;   // the daily report lost its first line
    // Receipts that lost their tax summary with their closing line: their rows
    // take the rate the file's other receipts or its daily report print for
    // their letter, if any (`litery`), else give the letter alone.
    std::set<std::string> bezPodsumowania;
    std::string litery;
    // Receipts whose run of sale lines and item-end line is repeated: the rows
    // of the upper run come first, as those of a receipt without its closing line.
    std::set<std::string> powtorzone;
    // Documents whose sale lines are all lost: no row, no list item, no block.
    std::set<std::string> utracone;
    // The letters whose searches end saying they left out sale lines of a
    // print of no known kind (such a print's documents are in `utracone`).
    std::string pominiete;
    int nieustalone = 0;   // such prints, which browsing's "Pokaż" of receipts counts
    // An invoice item line without its name or rate line: every letter's search says it left it out.
    bool niepelne = false;
    // Other lines below the results of the searches of some letters: (letters, line).
    std::vector<std::pair<std::string, std::string>> uwagi;
    // Documents printed into the file twice: browsing shows both prints, a click the first.
    std::set<std::string> dwaRazy;
    // How "Pokaż tylko raport" shows otherwise, from the whole copy's display.
    std::function<void(Linie&)> raport;
    bool bezRaportu = false;   // the daily report was cut off with the file's end
    // How the block of a document (by number) shows otherwise, from its whole block.
    std::map<std::string, std::function<void(Linie&)>> blok;
};

// What browsing's "Pokaż" of receipts (or invoices) says below them of those
// of the damaged report it cannot offer: whose sale lines lost their closing line.
Linie Uwaga(const Skutki& s, bool faktury) {
    int ile = 0;
    for (const std::set<std::string>* z : {&s.bezNumeru, &s.powtorzone})
        for (const auto& n : *z) ile += (n.rfind("FV ", 0) == 0) == faktury;
    Linie v;
    if (ile > 0)
        v.push_back(std::string(" --- ") + (faktury ? "Faktury" : "Paragony") +
                    " bez linii zamknięcia (bez numeru), których nie można pokazać: " + plat::IntToStr(ile) + " --- ");
    // and the prints that may be receipts or cancelled ones
    if (!faktury && s.nieustalone > 0)
        v.push_back(" --- Wydruki, o których nie wiadomo, czy to paragony, czy paragony anulowane, których nie można "
                    "pokazać: " + plat::IntToStr(s.nieustalone) + " --- ");
    return v;
}

bool Dotyczy(const std::set<std::string>& z, const std::string& numer) { return z.count(numer) || z.count("FV " + numer); }

Linie JakUszkodzone(const Linie& pokazane, int naglowek, const Skutki& s) {
    Linie v(pokazane.begin(), pokazane.begin() + std::min<std::ptrdiff_t>(naglowek, pokazane.size())), blok;
    for (auto it = pokazane.begin() + static_cast<std::ptrdiff_t>(v.size()); it != pokazane.end(); ++it) {
        blok.push_back(*it);
        if (*it != Sep) continue;
        std::string numer;
        for (const auto& l : blok)
            if (kw::PokazZnacznikLinijki(l) == kw::ZnacznikZamkniecieDokumentu) numer = l.substr(0, l.find('/'));
        for (const std::string& n : {numer, "FV " + numer})
            if (s.blok.count(n)) s.blok.at(n)(blok);
        if (Dotyczy(s.bezPierwszej, numer)) blok.erase(blok.begin());
        if (Dotyczy(s.bezKoncaPozycji, numer))
            std::erase_if(blok, [](const std::string& l) {
                return kw::ZnacznikKoncaPozycji(kw::PokazZnacznikLinijki(l));
            });
        if (!Dotyczy(s.bezNumeru, numer) && !Dotyczy(s.utracone, numer))
            for (int razy = Dotyczy(s.dwaRazy, numer) ? 2 : 1; razy > 0; --razy) v.insert(v.end(), blok.begin(), blok.end());
        blok.clear();
    }
    return v;
}

// The lines of a copy that carry the given markers.
Linie Znaczone(const std::string& tekst, std::initializer_list<int> znaczniki) {
    Linie v;
    for (const std::string& l : Wiersze(tekst))
        for (int z : znaczniki)
            if (kw::PokazZnacznikLinijki(l) == z) v.push_back(l);
    return v;
}

// The table of a whole copy as the damaged copy must give it: the lines of a
// document of the damaged report that lost its closing line keep their place
// and group, with number and time blank at their widths; a repeated run's
// upper rows come first so; a lost document's rows are gone. The sum line is
// left out when rows were added or lost.
Linie TabelaJakUszkodzona(const Linie& tabela, const Skutki& s) {
    const auto bezNumeru = [](const std::string& l) { return std::string(20, ' ') + l.substr(20); };
    const auto litera = [](std::string l) { return l.replace(67, 8, l.substr(67, 1) + std::string(7, ' ')); };
    const bool suma = s.powtorzone.empty() && s.utracone.empty();
    Linie v;
    std::string raport, powtorzony;
    for (std::size_t i = 0; i < tabela.size(); ++i) {
        const std::string& l = tabela[i];
        if (l.rfind("Data: ", 0) == 0) raport = l.substr(l.size() - 4);
        if (!suma && l.rfind("Suma:", 0) == 0) continue;
        const bool wiersz = l.size() > 20 && l[4] == ':' && l[7] == ':';
        const std::string numer = wiersz && raport == NumerRaportu() ? plat::Trim(l.substr(12, 8)) : "";
        if (numer.empty()) {
            v.push_back(l);
            continue;
        }
        if (s.utracone.count(numer)) continue;
        if (s.powtorzone.count(numer) && numer != powtorzony) {
            powtorzony = numer;
            for (std::size_t k = i; k < tabela.size() && tabela[k].size() > 20 && plat::Trim(tabela[k].substr(12, 8)) == numer; ++k)
                v.push_back(bezNumeru(tabela[k]));
        }
        std::string w = l;
        if (s.bezPodsumowania.count(numer) && s.litery.find(l[67]) == std::string::npos) w = litera(w);
        v.push_back(s.bezNumeru.count(numer) ? bezNumeru(w) : w);
    }
    // A group whose rows were all lost has no header either.
    for (std::size_t i = 0; i + 3 < v.size(); ++i)
        if (v[i + 1].rfind("Data: ", 0) == 0 && (i + 4 == v.size() || v[i + 4].empty()))
            v.erase(v.begin() + static_cast<std::ptrdiff_t>(i), v.begin() + static_cast<std::ptrdiff_t>(i) + 4);
    return v;
}

// The scan's record of each sale item on a whole copy as the damaged one must give it.
Linie PozycjeJakUszkodzone(const Linie& pozycje, const Skutki& s) {
    Linie v;
    std::string powtorzony;
    const auto pola = [](const std::string& p) {
        std::vector<std::string> v;
        for (std::size_t a = 0, b;; a = b + 1) {
            b = p.find('|', a);
            v.push_back(p.substr(a, b - a));
            if (b == std::string::npos) break;
        }
        return v;
    };
    const auto bezNumeru = [](const std::vector<std::string>& p) {
        return p[0] + "|" + p[1] + "||" + p[3] + "|" + std::string(8, ' ');
    };
    for (std::size_t i = 0; i < pozycje.size(); ++i) {
        const auto p = pola(pozycje[i]);
        const std::string numer = p[3] == NumerRaportu() ? p[2] : "";
        if (s.utracone.count(numer)) continue;
        if (s.powtorzone.count(numer) && numer != powtorzony) {
            powtorzony = numer;
            for (std::size_t k = i; k < pozycje.size() && pola(pozycje[k])[2] == numer; ++k)
                v.push_back(bezNumeru(pola(pozycje[k])));
        }
        v.push_back(s.bezNumeru.count(numer) ? bezNumeru(p) : pozycje[i]);
    }
    return v;
}

// --- documents that lost their first or closing lines ----------------------------------------

struct Przypadek {
    const char* nazwa;
    // The lines the case takes from the damaged report (line indexes), and what
    // that does to its documents.
    std::function<std::set<int>(const cardgen::Report&, Skutki&)> usun;
    std::uint64_t ziarno = 0;   // of the card, when not the usual one
    // Or any other edit of the report's lines, and what it does.
    std::function<void(Linie&, const cardgen::Report&, Skutki&)> zmien = {};
};

void PrintTo(const Przypadek& p, std::ostream* os) { *os << p.nazwa; }

bool Paragon(const cardgen::Document& d) { return d.kind == cardgen::DocKind::Receipt; }
bool Faktura(const cardgen::Document& d) { return d.kind == cardgen::DocKind::Invoice; }

// The first line of the receipts `ktore` (index among the receipts), the first
// print of the file left whole, and the closing line of the receipts `bez`.
std::set<int> Paragonow(const cardgen::Report& r, Skutki& s, const std::function<bool(int)>& pierwsza,
                        const std::function<bool(int)>& zamkniecie) {
    std::set<int> usun;
    const auto par = Paragony(r);
    for (std::size_t i = 0; i < par.size(); ++i) {
        const cardgen::Document& d = *par[i];
        if (pierwsza(static_cast<int>(i)) && &d != &r.documents.front()) {
            usun.insert(d.firstLine);
            s.bezPierwszej.insert(d.nrDokumentu);
        }
        if (zamkniecie(static_cast<int>(i))) {
            usun.insert(d.closingLine);
            s.bezNumeru.insert(d.nrDokumentu);
        }
    }
    return usun;
}

// The lines from print a's closing line through the first line of the print
// after it (b, or the daily report when a is the last): a has no number, and
// b begins at its title.
std::set<int> Szew(const cardgen::Document& a, const cardgen::Document* b, Skutki& s) {
    std::set<int> usun;
    for (int k = a.closingLine; k <= a.lastLine + 2; ++k) usun.insert(k);
    if (Paragon(a) || Faktura(a)) s.bezNumeru.insert(a.nrDokumentu);
    if (!b) s.raportBezPierwszej = true;
    else if (Paragon(*b) || Faktura(*b)) s.bezPierwszej.insert(b->nrDokumentu);
    return usun;
}

// The first seam between a print of kind `a` and the next one of kind `b`
// (none: the daily report).
Przypadek Szwy(const char* nazwa, cardgen::DocKind a, std::optional<cardgen::DocKind> b, std::uint64_t ziarno) {
    return {nazwa,
            [a, b](const cardgen::Report& r, Skutki& s) {
                const auto& d = r.documents;
                for (std::size_t i = 0; i < d.size(); ++i) {
                    const cardgen::Document* nastepny = i + 1 < d.size() ? &d[i + 1] : nullptr;
                    if (d[i].kind == a && (b ? nastepny && nastepny->kind == *b : !nastepny))
                        return Szew(d[i], nastepny, s);
                }
                return std::set<int>{};
            },
            ziarno};
}

using K = cardgen::DocKind;

// The letters of the receipts of a report other than `bez`, whose tax summaries print their rates.
std::string Litery(const cardgen::Report& r, const cardgen::Document* bez) {
    std::string v;
    for (const auto& d : r.documents)
        if (d.kind == K::Receipt && &d != bez)
            for (const auto& it : d.items) v += it.letter;
    return v;
}

// The first print of kind `a` followed by one of kind `b`, and that one.
std::pair<const cardgen::Document*, const cardgen::Document*> Para(const cardgen::Report& r, K a, K b) {
    const auto& d = r.documents;
    for (std::size_t i = 0; i + 1 < d.size(); ++i)
        if (d[i].kind == a && d[i + 1].kind == b) return {&d[i], &d[i + 1]};
    ADD_FAILURE() << "no such pair of prints";
    return {&d.front(), &d.front()};
}

const cardgen::Document& Pierwszy(const cardgen::Report& r, K k) {
    for (const auto& d : r.documents)
        if (d.kind == k) return d;
    ADD_FAILURE() << "no such print";
    return r.documents.front();
}

// The cancelled receipt's lines: ..., its unmarked dash line, the cancel word, its sum, its closing line.
int SlowoAnulowania(const cardgen::Document& d) { return d.closingLine - 2; }

// Lines [a, b) and [b, c) swapped.
void Zamien(Linie& l, int a, int b, int c) { std::rotate(l.begin() + a, l.begin() + b, l.begin() + c); }

// A receipt's or invoice's whole block with line `linia` of the file (of its print) changed by `f`.
std::function<void(Linie&)> WBloku(const cardgen::Document& d, int linia, std::function<void(Linie&, std::size_t)> f) {
    const auto k = static_cast<std::size_t>(linia - d.firstLine);
    return [k, f](Linie& b) { f(b, k); };
}

// A document's item-end line without its marker: a plain dash line.
void KoniecBezZnacznika(Linie& l, const cardgen::Document& d, Skutki& s) {
    std::string& koniec = l[static_cast<std::size_t>(d.endLine)];
    koniec.resize(42);
    s.blok[d.nrDokumentu] = WBloku(d, d.endLine, [kreska = koniec](Linie& b, std::size_t i) { b[i] = kreska; });
}

// The letters of a document's items.
std::string LiteryDokumentu(const cardgen::Document& d) {
    std::string v;
    for (const auto& it : d.items) v += it.letter;
    return v;
}

// A document's lines [a, b] of the file, lost: its sale lines are left out, and the searches say so.
std::set<int> Nieustalony(const cardgen::Document& d, int a, int b, Skutki& s) {
    std::set<int> usun;
    for (int k = a; k <= b; ++k) usun.insert(k);
    s.utracone.insert(d.nrDokumentu);
    s.pominiete += LiteryDokumentu(d);
    ++s.nieustalone;
    return usun;
}

// Seeds whose second report holds the seam: 2 prints I N C I R R R R N R R,
// 13 R N R C R R I R N R I.
const Przypadek Przypadki[] = {
    {"receipts without their first lines",
     [](const cardgen::Report& r, Skutki& s) {
         return Paragonow(r, s, [](int) { return true; }, [](int) { return false; });
     }},
    {"every other receipt without its closing line",
     [](const cardgen::Report& r, Skutki& s) {
         return Paragonow(r, s, [](int) { return false; }, [](int i) { return i % 2 == 1; });
     }},
    {"receipts without first and closing lines",
     [](const cardgen::Report& r, Skutki& s) {
         return Paragonow(r, s, [](int) { return true; }, [](int) { return true; });
     }},
    // Its date is its daily report's, never "----------".
    {"invoices without their first lines",
     [](const cardgen::Report& r, Skutki& s) {
         std::set<int> usun;
         for (const auto& d : r.documents)
             if (Faktura(d)) {
                 usun.insert(d.firstLine);
                 s.bezPierwszej.insert(d.nrDokumentu);
             }
         return usun;
     }},
    // Not part of the file's header, and dated by its own daily report, not by the report before.
    {"the file's first receipt without its first line",
     [](const cardgen::Report& r, Skutki& s) {
         const cardgen::Document& d = r.documents.front();
         s.bezPierwszej.insert(d.nrDokumentu);
         return std::set<int>{d.firstLine};
     }},
    // From a document's closing line to the next one's first line, every third
    // print: the first has no number (never the next one's), the next starts
    // at its title.
    {"lines lost between a receipt or invoice and the next document",
     [](const cardgen::Report& r, Skutki& s) {
         std::set<int> usun;
         for (std::size_t i = 0; i + 1 < r.documents.size(); i += 3) {
             const cardgen::Document &a = r.documents[i], &b = r.documents[i + 1];
             if (!(Paragon(a) || Faktura(a)) || b.kind == cardgen::DocKind::NonFiscal) continue;
             const auto szew = Szew(a, &b, s);
             usun.insert(szew.begin(), szew.end());
         }
         return usun;
     }},
    // The seams where a walk used to reach into the next print.
    Szwy("a receipt into a non-fiscal print", K::Receipt, K::NonFiscal, 2),
    Szwy("an invoice into a non-fiscal print", K::Invoice, K::NonFiscal, 2),
    Szwy("a receipt into the daily report", K::Receipt, std::nullopt, 2),
    Szwy("an invoice into the daily report", K::Invoice, std::nullopt, 13),
    Szwy("a cancelled receipt into a receipt", K::Cancelled, K::Receipt, 13),
    Szwy("a cancelled receipt into an invoice", K::Cancelled, K::Invoice, 2),
    Szwy("a receipt into an invoice", K::Receipt, K::Invoice, 13),
    Szwy("an invoice into a receipt", K::Invoice, K::Receipt, 13),
    // A cancelled print is never a sale, whatever it lost: the next receipt
    // begins at its sale lines, below the cancel word.
    {"a cancelled receipt's closing line through the next receipt's title",
     [](const cardgen::Report& r, Skutki& s) {
         const auto [c, p] = Para(r, K::Cancelled, K::Receipt);
         auto usun = Szew(*c, p, s);
         usun.insert(p->firstLine + 1);
         s.blok[p->nrDokumentu] = WBloku(*p, p->firstLine + 1, [](Linie& b, std::size_t k) { b.erase(b.begin() + k); });
         return usun;
     },
     13},
    // The receipt keeps its sale lines and item-end line, without its footer:
    // its rows have no number or time, their rates the file's; the cancel word
    // below them is another print's.
    {"a cancelled receipt's cancel word and closing line below the next receipt's item-end line", {}, 13,
     [](Linie& l, const cardgen::Report& r, Skutki& s) {
         const auto [c, p] = Para(r, K::Cancelled, K::Receipt);
         Zamien(l, SlowoAnulowania(*c), p->firstLine, p->endLine + 1);
         s.bezNumeru.insert(p->nrDokumentu);
         s.bezPodsumowania.insert(p->nrDokumentu);
         s.litery = "ABCDEFG";   // the daily report's rate table gives each
     }},
    // Told by its unmarked dash line and no tax summary.
    {"a cancelled receipt without its cancel word",
     [](const cardgen::Report& r, Skutki&) { return std::set<int>{SlowoAnulowania(Pierwszy(r, K::Cancelled))}; }, 13},
    {"a cancelled receipt's closing line above its cancel word", {}, 13,
     [](Linie& l, const cardgen::Report& r, Skutki&) {
         const int a = SlowoAnulowania(Pierwszy(r, K::Cancelled));
         Zamien(l, a, a + 1, a + 3);
     }},
    // An interrupted copy: the last receipt's sale lines are rows without
    // number or time, their rates the file's, and browsing says it cannot offer it.
    {"the file cut below the last receipt's sale lines", {}, 2,
     [](Linie& l, const cardgen::Report& r, Skutki& s) {
         const cardgen::Document& d = r.documents.back();
         ASSERT_TRUE(Paragon(d));
         l.resize(static_cast<std::size_t>(d.items.back().line + 1));
         s.bezNumeru.insert(d.nrDokumentu);
         s.bezPodsumowania.insert(d.nrDokumentu);
         s.litery = Litery(r, &d);
         s.bezRaportu = true;
     }},
    // The receipt is shown from its repeated run, which its closing line follows.
    {"a receipt's run of sale lines and item-end line repeated", {}, 0,
     [](Linie& l, const cardgen::Report& r, Skutki& s) {
         for (const auto& d : r.documents)
             if (Paragon(d) && !d.items.front().ownLine) {
                 const int a = d.items.front().line;
                 l.insert(l.begin() + d.endLine + 1, l.begin() + a, l.begin() + d.endLine + 1);
                 s.powtorzone.insert(d.nrDokumentu);
                 s.blok[d.nrDokumentu] = [](Linie& b) { b.erase(b.begin(), b.begin() + 2); };
                 return;
             }
         FAIL() << "no receipt with its first name on its sale line";
     }},
    // The receipt keeps its own footer; the next one's footer is no part of it
    // and names no document.
    {"a receipt's closing line through the next receipt's item-end line",
     [](const cardgen::Report& r, Skutki& s) {
         const auto [a, b] = Para(r, K::Receipt, K::Receipt);
         std::set<int> usun;
         for (int k = a->closingLine; k <= b->endLine; ++k) usun.insert(k);
         s.bezNumeru.insert(a->nrDokumentu);
         s.utracone.insert(b->nrDokumentu);
         return usun;
     },
     13},
    // A second sum begins another print: the receipt keeps no other receipt's
    // number, and the next one's sum and closing line hold no sale.
    {"a receipt's closing line through the next receipt's tax summary",
     [](const cardgen::Report& r, Skutki& s) {
         const auto [a, b] = Para(r, K::Receipt, K::Receipt);
         std::set<int> usun;
         for (int k = a->closingLine; k < b->closingLine - 1; ++k) usun.insert(k);   // b's "S U M A" stays
         s.bezNumeru.insert(a->nrDokumentu);
         s.utracone.insert(b->nrDokumentu);
         return usun;
     },
     13},
    // An invoice is dated by its own date line wherever it stands.
    {"an invoice without its second line",
     [](const cardgen::Report& r, Skutki& s) {
         const cardgen::Document& f = Pierwszy(r, K::Invoice);
         s.blok[f.nrDokumentu] = WBloku(f, f.firstLine + 2, [](Linie& b, std::size_t k) { b.erase(b.begin() + k); });
         return std::set<int>{f.firstLine + 2};
     },
     2},
    {"an invoice's second line doubled", {}, 2,
     [](Linie& l, const cardgen::Report& r, Skutki& s) {
         const cardgen::Document& f = Pierwszy(r, K::Invoice);
         const auto k = static_cast<std::size_t>(f.firstLine + 2);
         l.insert(l.begin() + k + 1, l[k]);
         s.blok[f.nrDokumentu] = WBloku(f, f.firstLine + 2, [](Linie& b, std::size_t k) { b.insert(b.begin() + k, b[k]); });
     }},
    // "Pokaż tylko raport" shows the daily report's own print, not the receipt
    // that holds a copy of its start line.
    {"the daily report's start line over a receipt's tax summary", {}, 0,
     [](Linie& l, const cardgen::Report& r, Skutki& s) {
         const cardgen::Document& d = Pierwszy(r, K::Receipt);
         const int k = d.closingLine - 2;   // "Suma PTU"
         const std::string start = l[static_cast<std::size_t>(r.startLine)];
         l[static_cast<std::size_t>(k)] = start;
         s.blok[d.nrDokumentu] = WBloku(d, k, [start](Linie& b, std::size_t i) { b[i] = start; });
     }},
    // Its sum and closing line are any receipt's, a cancelled one's too; but
    // the day's cancelled receipt kept its cancel word, and the daily report
    // counts no other: a receipt, under its own number.
    {"a receipt without its item-end line, tax summary and sum",
     [](const cardgen::Report& r, Skutki& s) {
         const cardgen::Document& d = Pierwszy(r, K::Receipt);
         std::set<int> usun;
         for (int k = d.endLine; k < d.closingLine; ++k) usun.insert(k);
         const auto a = d.endLine - d.firstLine, b = d.closingLine - d.firstLine;
         s.blok[d.nrDokumentu] = [a, b](Linie& x) { x.erase(x.begin() + a, x.begin() + b); };
         return usun;
     }},
    // With the cancelled receipt's cancel word and sum lost too, the day has
    // one cancelled receipt to account for, which the one its dash line tells
    // may be or not: nothing tells the receipt from a cancelled one, it is of
    // no known kind.
    {"that receipt where the day's cancelled receipt lost its cancel word and sum",
     [](const cardgen::Report& r, Skutki& s) {
         const cardgen::Document& d = Pierwszy(r, K::Receipt);
         auto usun = Nieustalony(d, d.endLine, d.closingLine - 1, s);
         const int c = SlowoAnulowania(Pierwszy(r, K::Cancelled));
         usun.insert({c, c + 1});
         return usun;
     }},
    // The invoice's head lines, its dash line too, may lie between the
    // receipt's sale lines and the invoice's; the day's cancelled receipt kept
    // its cancel word, so the receipt is one, without its footer: its rows have
    // no number, their rates the file's. The invoice begins at its first sale
    // line, its name line still right above it.
    {"a receipt's item-end line through the next invoice's title",
     [](const cardgen::Report& r, Skutki& s) {
         const auto [p, f] = Para(r, K::Receipt, K::Invoice);
         const int k = f->items.front().line - f->firstLine;
         s.blok[f->nrDokumentu] = [k](Linie& b) { b.erase(b.begin(), b.begin() + k); };
         s.bezNumeru.insert(p->nrDokumentu);
         s.bezPodsumowania.insert(p->nrDokumentu);
         s.litery = "ABCDEFG";   // the daily report's rate table gives each
         std::set<int> usun;
         for (int j = p->endLine; j <= f->firstLine + 1; ++j) usun.insert(j);
         return usun;
     },
     13},
    // A cancelled receipt's dash line and another receipt's tax summary below
    // the same sale lines tell both kinds: they are of neither.
    {"a cancelled receipt's cancel word through the next receipt's item-end line",
     [](const cardgen::Report& r, Skutki& s) {
         const auto [c, p] = Para(r, K::Cancelled, K::Receipt);
         auto usun = Nieustalony(*p, SlowoAnulowania(*c), p->endLine, s);
         s.pominiete = LiteryDokumentu(*c);
         return usun;
     },
     13},
    // A receipt item's rate comes from a receipt's tax summary (its rate
    // before its letter), here the file's other receipts'.
    {"a receipt's tax-summary line overwritten by the daily report's rate line of its letter", {}, 0,
     [](Linie& l, const cardgen::Report& r, Skutki& s) {
         const cardgen::Document& d = Pierwszy(r, K::Receipt);
         const char litera = d.items.front().letter;
         int k = d.endLine + 1;
         while (l[static_cast<std::size_t>(k)].rfind("PTU ", 0) != 0 ||
                l[static_cast<std::size_t>(k)].find(std::string(" ") + litera) == std::string::npos)
             ++k;
         int z = r.startLine + 2;
         while (l[static_cast<std::size_t>(z)].rfind(std::string("PTU ") + litera, 0) != 0) ++z;
         const std::string stawka = l[static_cast<std::size_t>(z)];
         l[static_cast<std::size_t>(k)] = stawka;
         s.blok[d.nrDokumentu] = WBloku(d, k, [stawka](Linie& b, std::size_t i) { b[i] = stawka; });
     }},
    // A daily report holds no sale: a sale line among its lines is left out,
    // and said so.
    {"a receipt's sale line overwriting a line of the daily report's rate table", {}, 0,
     [](Linie& l, const cardgen::Report& r, Skutki& s) {
         const cardgen::Document& d = Pierwszy(r, K::Receipt);
         const cardgen::Item* it = &d.items.front();
         for (const auto& x : d.items)
             if (!x.ownLine && x.letter <= 'E') {
                 it = &x;
                 break;
             }
         const auto z = static_cast<std::size_t>(r.startLine + 2);
         const std::string byla = l[z], sprzedaz = l[static_cast<std::size_t>(it->line)];
         l[z] = sprzedaz;
         s.pominiete = std::string(1, it->letter);
         s.raport = [byla, sprzedaz](Linie& v) { std::replace(v.begin(), v.end(), byla, sprzedaz); };
     }},
    // Below its closing line a print holds its own trailer once: the copy
    // below begins a print of no kind.
    {"a receipt's unique and control number lines repeated", {}, 0,
     [](Linie& l, const cardgen::Report& r, Skutki& s) {
         const cardgen::Document& d = Pierwszy(r, K::Receipt);
         const auto a = l.begin() + d.closingLine + 1;
         const Linie stopka(a, a + 2);
         l.insert(a + 2, stopka.begin(), stopka.end());
         s.blok[d.nrDokumentu] = WBloku(d, d.closingLine + 3, [](Linie& b, std::size_t i) { b.erase(b.begin() + i); });
     }},
    // A receipt that lost its item-end line is told by its tax summary, an
    // exempt letter's "PTU zw." line alone too: its rows keep its number. The
    // daily report lost its count of cancelled receipts, which would tell it too.
    {"a receipt without its item-end line, all its tax-summary lines but the exempt one and the day's count of cancelled receipts",
     {}, 0,
     [](Linie& l, const cardgen::Report& r, Skutki& s) {
         const auto licznik = [](const std::string& x) { return x.find("ANULOWANYCH") != std::string::npos; };
         const auto stawka = [](const std::string& x) {
             return kw::ZnacznikKoncaPozycji(kw::PokazZnacznikLinijki(x)) ||
                    (x.rfind("PTU ", 0) == 0 && x.size() > 4 && std::isdigit(static_cast<unsigned char>(x[4])));
         };
         for (const auto& d : r.documents)
             if (Paragon(d) && LiteryDokumentu(d).find('E') != std::string::npos) {
                 l.erase(std::remove_if(l.begin() + r.startLine, l.end(), licznik), l.end());
                 l.erase(std::remove_if(l.begin() + d.endLine, l.begin() + d.closingLine, stawka), l.begin() + d.closingLine);
                 s.blok[d.nrDokumentu] = [stawka](Linie& b) { std::erase_if(b, stawka); };
                 s.raport = [licznik](Linie& v) { std::erase_if(v, licznik); };
                 return;
             }
         FAIL() << "no receipt with an exempt sale";
     }},
    // A plain dash line below a receipt's sale line is no cancelled receipt's
    // where the day's cancelled receipt kept its cancel word: the receipt is
    // whole, under its own number.
    {"a dash line among a receipt's sale lines", {}, 0,
     [](Linie& l, const cardgen::Report& r, Skutki& s) {
         for (const auto& d : r.documents)
             if (Paragon(d) && d.items.size() >= 2) {
                 const int k = d.items.front().line + 1;
                 const std::string kreska(42, '-');
                 l.insert(l.begin() + k, kreska);
                 s.blok[d.nrDokumentu] = WBloku(d, k, [kreska](Linie& b, std::size_t i) { b.insert(b.begin() + i, kreska); });
                 return;
             }
         FAIL() << "no receipt of two sale lines";
     }},
    // Its item-end line without its marker is a plain dash line, and without
    // its tax summary it has the shape of a cancelled receipt that lost its
    // cancel word; but the day's cancelled receipt kept its own: a receipt,
    // under its own number, its rates the file's.
    {"a receipt without its tax summary and its item-end line's marker", {}, 0,
     [](Linie& l, const cardgen::Report& r, Skutki& s) {
         const cardgen::Document& d = Pierwszy(r, K::Receipt);
         std::string& koniec = l[static_cast<std::size_t>(d.endLine)];
         koniec.resize(42);
         l.erase(l.begin() + d.endLine + 1, l.begin() + d.closingLine - 1);
         const std::string kreska = koniec;
         const auto a = d.endLine - d.firstLine, b = d.closingLine - 1 - d.firstLine;
         s.blok[d.nrDokumentu] = [a, b, kreska](Linie& x) {
             x[static_cast<std::size_t>(a)] = kreska;
             x.erase(x.begin() + a + 1, x.begin() + b);
         };
     }},
    // A receipt of one letter whose item-end line was cut and joined to its
    // tax-summary line keeps nothing that tells it from a cancelled receipt
    // but its sum and closing line; the day's cancelled receipt kept its
    // cancel word, so it is a receipt, under its own number, its rate the file's.
    {"a receipt's item-end line cut and joined to the line below it", {}, 0,
     [](Linie& l, const cardgen::Report& r, Skutki& s) {
         const auto jednaLitera = [](const cardgen::Document& d) {
             return LiteryDokumentu(d).find_first_not_of(LiteryDokumentu(d)[0]) == std::string::npos;
         };
         const auto it = std::find_if(r.documents.begin(), r.documents.end(),
                                      [&](const cardgen::Document& d) { return Paragon(d) && jednaLitera(d); });
         ASSERT_NE(it, r.documents.end()) << "no receipt of one letter";
         const cardgen::Document& d = *it;
         const auto k = static_cast<std::size_t>(d.endLine);
         const std::string zlaczona = l[k].substr(0, 19) + l[k + 1];
         l[k] = zlaczona;
         l.erase(l.begin() + static_cast<std::ptrdiff_t>(k) + 1);
         s.blok[d.nrDokumentu] = WBloku(d, d.endLine, [zlaczona](Linie& b, std::size_t i) {
             b[i] = zlaczona;
             b.erase(b.begin() + static_cast<std::ptrdiff_t>(i) + 1);
         });
     }},
    // An invoice item line over a receipt's unique-number line names and rates
    // nothing: no row, in no letter (each letter's search says it left out an
    // invoice item it cannot read); the receipt's print ends above it.
    {"an invoice item line over a receipt's unique-number line", {}, 0,
     [](Linie& l, const cardgen::Report& r, Skutki& s) {
         const cardgen::Document& d = Pierwszy(r, K::Receipt);
         l[static_cast<std::size_t>(d.closingLine + 1)] = l[static_cast<std::size_t>(Pierwszy(r, K::Invoice).items.front().line)];
         const auto k = d.closingLine + 1 - d.firstLine;
         s.blok[d.nrDokumentu] = [k](Linie& b) { b.erase(b.begin() + k, b.end() - 1); };
         s.niepelne = true;
     }},
    // The receipt's sum and its letter's tax line hold the sale once: the
    // copy is no row of it, and its letter's search says it left it out.
    {"a receipt's sale line repeated", {}, 0,
     [](Linie& l, const cardgen::Report& r, Skutki& s) {
         for (const auto& d : r.documents)
             for (const auto& it : d.items)
                 if (Paragon(d) && !it.ownLine && it.discount == 0 && it.rateText != "ZW" && it.rateText != "0") {
                     const std::string linia = l[static_cast<std::size_t>(it.line)];
                     l.insert(l.begin() + it.line + 1, linia);
                     s.blok[d.nrDokumentu] = WBloku(d, it.line, [linia](Linie& b, std::size_t i) { b.insert(b.begin() + i, linia); });
                     s.uwagi.push_back({std::string(1, it.letter), kw::TekstPozycjiObcych + d.nrDokumentu + "/" + NumerRaportu() + " --- "});
                     return;
                 }
         FAIL() << "no taxed sale on a line of its own name";
     }},
    // Two tax-summary lines run together name two letters: the line gives the
    // rate of neither, which comes from the file's other lines.
    {"a receipt's two tax-summary lines joined", {}, 0,
     [](Linie& l, const cardgen::Report& r, Skutki& s) {
         for (const auto& d : r.documents) {
             const auto k = static_cast<std::size_t>(d.endLine + 1);
             if (!Paragon(d) || l[k].rfind("PTU ", 0) != 0 || l[k + 1].rfind("PTU ", 0) != 0) continue;
             const std::string zlaczona = l[k] + l[k + 1];
             l[k] = zlaczona;
             l.erase(l.begin() + static_cast<std::ptrdiff_t>(k) + 1);
             s.blok[d.nrDokumentu] = WBloku(d, d.endLine + 1, [zlaczona](Linie& b, std::size_t i) {
                 b[i] = zlaczona;
                 b.erase(b.begin() + static_cast<std::ptrdiff_t>(i) + 1);
             });
             return;
         }
         FAIL() << "no receipt of two tax-summary lines";
     }},
    // The file's first print's first line without its marker still begins
    // that print (its date at its start), and is no line of the header.
    {"the file's first print's first line without its marker", {}, 0,
     [](Linie& l, const cardgen::Report& r, Skutki& s) {
         const cardgen::Document& d = r.documents.front();
         std::string& pierwsza = l[static_cast<std::size_t>(d.firstLine)];
         pierwsza.resize(42);
         const std::string bez = pierwsza;
         s.blok[d.nrDokumentu] = [bez](Linie& b) { b.front() = bez; };
     }},
    // A receipt printed into its file twice: its sales are counted once, and
    // the searches of its letters say they left out the copy; browsing shows both.
    {"a receipt's print repeated", {}, 0,
     [](Linie& l, const cardgen::Report& r, Skutki& s) {
         const cardgen::Document& d = Pierwszy(r, K::Receipt);
         const Linie wydruk(l.begin() + d.firstLine, l.begin() + d.lastLine + 2);
         l.insert(l.begin() + d.lastLine + 2, wydruk.begin(), wydruk.end());
         s.dwaRazy.insert(d.nrDokumentu);
         s.uwagi.push_back({LiteryDokumentu(d), kw::TekstPowtorzonych + d.nrDokumentu + "/" + NumerRaportu() + " --- "});
     }},
    // An invoice's head and first item printed twice where the day's count of
    // cancelled receipts overflowed: the copy breaks off at the repeated
    // head's dash line, without closing line or sum, and the invoice below
    // adds up to its sum without it. The copy is left out, its letter's search
    // says so, and browsing counts it among no unshown invoices; the invoice
    // is shown from its repeated first item's line.
    {"an invoice's head and first item printed twice", {}, 13,
     [](Linie& l, const cardgen::Report& r, Skutki& s) {
         const auto licznik = std::find_if(l.begin() + r.startLine, l.end(), [](const std::string& x) {
             return x.find("ANULOWANYCH") != std::string::npos;
         });
         ASSERT_NE(licznik, l.end());
         const std::string byl = *licznik, przepelnienie = "PARAGONÓW ANULOWANYCH        PRZEPEŁNIENIE";
         *licznik = przepelnienie;
         s.raport = [byl, przepelnienie](Linie& v) { std::replace(v.begin(), v.end(), byl, przepelnienie); };
         const cardgen::Document& f = Pierwszy(r, K::Invoice);
         const cardgen::Item& it = f.items.front();
         // "ORYGINAŁ" through the item's rate line
         const Linie glowa(l.begin() + f.firstLine + 2, l.begin() + it.line + (it.pkw ? 3 : 2));
         l.insert(l.begin() + it.line + (it.pkw ? 3 : 2), glowa.begin(), glowa.end());
         const auto k = it.line - f.firstLine;
         s.blok[f.nrDokumentu] = [k](Linie& b) { b.erase(b.begin(), b.begin() + k); };
         s.uwagi.push_back({std::string(1, it.letter), kw::TekstPowtorzonych + f.nrDokumentu + "/" + NumerRaportu() + " --- "});
     }},
    // Found by their sale lines and closing lines, under their own numbers.
    {"the first receipt and invoice without their item-end lines",
     [](const cardgen::Report& r, Skutki& s) {
         std::set<int> usun;
         for (const bool faktura : {false, true})
             for (const auto& d : r.documents)
                 if (faktura ? Faktura(d) : Paragon(d)) {
                     usun.insert(d.endLine);
                     s.bezKoncaPozycji.insert(d.nrDokumentu);
                     break;
                 }
         return usun;
     }},
    // A receipt's item-end line without its marker and its tax summary below
    // it tell both kinds; the daily report's count decides though its start
    // line lost its marker too (its title tells the daily report), and the
    // day's cancelled receipt kept its cancel word: a receipt, under its own number.
    {"a receipt's item-end line and the daily report's start line without their markers", {}, 0,
     [](Linie& l, const cardgen::Report& r, Skutki& s) {
         KoniecBezZnacznika(l, Pierwszy(r, K::Receipt), s);
         std::string& start = l[static_cast<std::size_t>(r.startLine)];
         const std::string byl = start;
         start.resize(42);
         const std::string bez = start;
         // "Pokaż tylko raport" shows the print its title tells.
         s.raport = [byl, bez](Linie& v) { std::replace(v.begin(), v.end(), byl, bez); };
     }},
    // The same receipt where the daily report's head, first line through rate
    // table, is printed twice: the count of cancelled receipts stands in the
    // second print, and it decides. "Pokaż tylko raport" shows the first.
    {"that receipt where the daily report's head is printed twice", {}, 0,
     [](Linie& l, const cardgen::Report& r, Skutki& s) {
         KoniecBezZnacznika(l, Pierwszy(r, K::Receipt), s);
         const Linie glowa(l.begin() + r.startLine - 4, l.begin() + r.startLine + 9);
         l.insert(l.begin() + r.startLine + 9, glowa.begin(), glowa.end());
         const std::string tabela = glowa.back();
         s.raport = [tabela](Linie& v) { v.erase(std::find(v.begin(), v.end(), tabela) + 1, v.end()); };
     }},
    // Below a closing line only the unique number, a control number of one
    // word and blank lines are the print's: an invoice item's name line right
    // below a receipt's unique number begins the invoice, its item whole.
    {"a receipt's control number through the next invoice's head", {}, 13,
     [](Linie& l, const cardgen::Report& r, Skutki& s) {
         const auto [p, f] = Para(r, K::Receipt, K::Invoice);
         const int nazwa = f->items.front().line - 1;
         l.erase(l.begin() + p->closingLine + 2, l.begin() + nazwa);
         const auto k = p->closingLine + 2 - p->firstLine;
         s.blok[p->nrDokumentu] = [k](Linie& b) { b.erase(b.begin() + k, b.end() - 1); };
         const auto g = nazwa - f->firstLine;
         s.blok[f->nrDokumentu] = [g](Linie& b) { b.erase(b.begin(), b.begin() + g); };
     }},
};

struct UszkodzoneDokumenty : OknaSprzedazy, ::testing::WithParamInterface<Przypadek> {};

TEST_P(UszkodzoneDokumenty, EachSaleLineOnceUnderItsOwnDocumentReportAndDate) {
    const Przypadek& p = GetParam();

    // The damaged copy, as the user meets it.
    Skutki s;
    std::vector<int> numery, faktury;   // of the receipts and invoices that kept their closing lines
    t = Kopia(
        [&](Linie& l, const cardgen::Report& r) {
            if (p.zmien) {
                const Linie cale = l;
                p.zmien(l, r, s);
                ASSERT_NE(l, cale);
            } else {
                const std::set<int> usun = p.usun(r, s);
                ASSERT_FALSE(usun.empty());
                Linie v;
                for (std::size_t i = 0; i < l.size(); ++i)
                    if (!usun.count(static_cast<int>(i))) v.push_back(l[i]);
                l = v;
            }
            for (const auto& d : r.documents)
                if ((Paragon(d) || Faktura(d)) && !s.bezNumeru.count(d.nrDokumentu) && !s.utracone.count(d.nrDokumentu))
                    (Paragon(d) ? numery : faktury).push_back(d.printNumber);
        },
        p.ziarno);
    const auto przed = Drzewo(t.outputFolder);
    OtworzSzukanie();
    const Wyniki u = SzukajLiterami();
    const Linie pozycjeU = Pozycje();
    w.reset();
    const Przegladanie pu = Przegladaj();
    EXPECT_EQ(Drzewo(t.outputFolder), przed) << "the card tree changed";
    EXPECT_TRUE(h.dialogs.Log().empty()) << h.dialogs.Log().front().text;

    // The whole copy.
    const cardgen::Truths cala = Kopia({}, p.ziarno);
    OtworzSzukanie();
    const Wyniki c = SzukajLiterami();
    const Linie pozycjeC = Pozycje();
    w.reset();
    const Przegladanie pc = Przegladaj(pu.od, pu.doNr);
    ASSERT_FALSE(c.tabele.front().empty());

    // Every sale item once (as many as on the whole copy), under its own
    // document's number, report number, date and time; one whose document
    // lost its closing line with its file's report number and no number or time.
    EXPECT_EQ(pozycjeU, PozycjeJakUszkodzone(pozycjeC, s));
    // Search: the same lines, groups and totals as on the whole copy, the
    // number and time of a document without its closing line blank.
    for (std::size_t i = 0; i < c.tabele.size(); ++i) {
        Linie tabela = u.tabele[i];
        if (!s.powtorzone.empty() || !s.utracone.empty())
            std::erase_if(tabela, [](const std::string& l) { return l.rfind("Suma:", 0) == 0; });
        Linie oczekiwana = TabelaJakUszkodzona(c.tabele[i], s);
        if (s.pominiete.find(static_cast<char>('A' + i)) != std::string::npos)
            oczekiwana.push_back(kw::TekstPozycjiNieustalonych);
        if (s.niepelne) oczekiwana.push_back(kw::TekstPozycjiNiepelnych);
        for (const auto& [litery, uwaga] : s.uwagi)
            if (litery.find(static_cast<char>('A' + i)) != std::string::npos) oczekiwana.push_back(uwaga);
        EXPECT_EQ(tabela, oczekiwana) << "letter " << i;
    }
    // The list: each document once; one without its closing line has no item.
    Linie lista;
    for (const auto& x : c.lista) {
        std::string numer = x.substr(0, x.find('/'));
        if (numer.rfind("   ", 0) == 0) numer.erase(0, 3);
        if (x.substr(x.find('/') + 1) != NumerRaportu() || !(s.bezNumeru.count(numer) || s.utracone.count(numer)))
            lista.push_back(x);
    }
    EXPECT_EQ(u.lista, lista);
    // A click shows the document's own copy: a damaged one holds its own sale
    // lines and closing line and nothing of another print's.
    const int naglowek = cala.report(Raport).documents.front().firstLine;
    for (const auto& [pozycja, kopia] : u.kopie) {
        SCOPED_TRACE(pozycja);
        ASSERT_TRUE(c.kopie.count(pozycja));
        const std::string& cala = c.kopie.at(pozycja);
        std::string numer = plat::Trim(pozycja.substr(0, pozycja.find('/')));
        const bool uszkodzony = pozycja.substr(pozycja.find('/') + 1) == NumerRaportu() &&
                                (s.bezPierwszej.count(numer) || s.bezKoncaPozycji.count(numer) ||
                                 s.powtorzone.count(numer) || s.blok.count(numer));
        if (!uszkodzony) {
            EXPECT_EQ(kopia, cala);
            continue;
        }
        const std::initializer_list<int> sprzedaz{kw::ZnacznikPozycjaParagonu, kw::ZnacznikPozycjaFaktury,
                                                  kw::ZnacznikZamkniecieDokumentu};
        // A receipt's copy is its block as browsing shows it, below the header.
        std::string jakUszkodzona = cala;
        if (s.blok.count(numer) && pozycja.find("FV") == std::string::npos) {
            Linie v = Wiersze(cala), blok(v.begin() + naglowek, v.end());
            s.blok.at(numer)(blok);
            v.erase(v.begin() + naglowek, v.end());
            jakUszkodzona.clear();
            for (const auto& l : kwbrowse::operator+(v, blok)) jakUszkodzona += l + "\r\n";
        }
        EXPECT_EQ(Znaczone(kopia, sprzedaz), Znaczone(jakUszkodzona, sprzedaz));
        for (const char* obcy : {"A N U L O W A N Y", "# NIEFISKALNY #", "R A P O R T"})
            EXPECT_EQ(kopia.find(obcy), std::string::npos) << obcy;
    }

    // Browsing: the receipts and invoices that kept their numbers, each shown
    // once, under a header that holds no line of a print; the daily report from
    // its own lines.
    Linie raport = pc.raport;
    if (s.raportBezPierwszej) raport.erase(raport.begin() + naglowek);
    if (s.bezRaportu) raport.clear();
    if (s.raport) s.raport(raport);
    EXPECT_EQ(pu.raport, raport);
    const auto zakres = [](const std::vector<int>& n) {
        Linie v;
        for (int k = n.empty() ? 1 : n.front(); !n.empty() && k <= n.back(); ++k) v.push_back(plat::IntToStr(k));
        return v;
    };
    EXPECT_EQ(pu.zakresFaktur, zakres(faktury));
    // Those it cannot offer are said below the others.
    Linie pokazaneFaktury = JakUszkodzone(pc.faktury, naglowek, s);
    if (!pokazaneFaktury.empty()) pokazaneFaktury = kwbrowse::operator+(pokazaneFaktury, Uwaga(s, true));
    EXPECT_EQ(pu.faktury, pokazaneFaktury);
    for (const auto& l : pu.naglowek) {
        EXPECT_EQ(kw::PokazZnacznikLinijki(l), kw::ZnacznikBrak) << l;
        EXPECT_FALSE(kw::CzyTytulWydruku(l)) << l;
    }
    EXPECT_EQ(pu.zakres, zakres(numery));
    if (numery.empty()) return;
    EXPECT_EQ(pu.pokazane, kwbrowse::operator+(JakUszkodzone(pc.pokazane, naglowek, s), Uwaga(s, false)));
}

INSTANTIATE_TEST_SUITE_P(Sprzedaz, UszkodzoneDokumenty, ::testing::ValuesIn(Przypadki),
                         [](const auto& i) { return kwtest::NazwaPrzypadku(i.index, i.param.nazwa); });

// --- one closing line's number, the lists' range, the search's range ------------------------

// A closing line "2147483648/0002" among the receipts: browsing passes it over
// as a number without a document, and shows the receipts after it; the search
// shows a receipt found after it.
TEST_F(OknaSprzedazy, AnOversizedDocumentNumberHidesNothingAfterIt) {
    std::string numer, nastepny;
    int naglowek = 0;
    t = Kopia([&](Linie& l, const cardgen::Report& r) {
        const auto par = Paragony(r);
        ASSERT_GE(par.size(), 5u);
        numer = par[2]->nrDokumentu;
        nastepny = par[3]->nrDokumentu;
        naglowek = r.documents.front().firstLine;
        std::string& z = l[static_cast<std::size_t>(par[2]->closingLine)];
        z = ZNumerem(z, "2147483648");
    });
    const auto przed = Drzewo(t.outputFolder);
    const Przegladanie pu = Przegladaj();
    OtworzSzukanie();
    // The lists pass the document over; every item listed opens.
    const Wyniki u = SzukajLiterami();
    Szukaj(kw::WgSymbolu, "", 0, "", true);
    plat::Application.Guard([&] { w->PokazParagon(NumerRaportu(), nastepny); });
    const std::string znaleziony = w->Memo1.Lines.Text();
    EXPECT_TRUE(h.dialogs.Log().empty()) << h.dialogs.Log().front().text;
    EXPECT_EQ(Drzewo(t.outputFolder), przed);

    Kopia({});
    const Przegladanie pc = Przegladaj(pu.od, pu.doNr);
    EXPECT_EQ(pu.zakres, pc.zakres);
    EXPECT_EQ(pu.pokazane, JakUszkodzone(pc.pokazane, naglowek, Skutki{{numer}, {}, {}, false}));
    OtworzSzukanie();
    const Wyniki c = SzukajLiterami();
    Linie lista;
    for (const auto& x : c.lista)
        if (x != "   " + numer + "/" + NumerRaportu()) lista.push_back(x);
    ASSERT_LT(lista.size(), c.lista.size());   // the document holds a sale of one of the letters
    EXPECT_EQ(u.lista, lista);
    Szukaj(kw::WgSymbolu, "", 0, "", true);
    w->PokazParagon(NumerRaportu(), nastepny);
    EXPECT_EQ(znaleziony, w->Memo1.Lines.Text());
    EXPECT_NE(znaleziony.find(nastepny + "/" + NumerRaportu()), std::string::npos);
}

// What a search leaves out it says below its results: sale lines of a print
// that lost all below them amid the file (a receipt's or a cancelled one's,
// which cannot be told while the day has a cancelled receipt to account
// for), items whose rate no line of their file gives, and,
// in a list that found other documents, sales in a document without a number.
TEST_F(OknaSprzedazy, WhatASearchLeavesOutIsSaidBelowItsResults) {
    const auto ostatnia = [this] { return std::string(w->Memo1.Lines[w->Memo1.Lines.Count() - 1]); };
    const auto litera = [](char l) { return l - 'A'; };
    const auto wierszeBezNumeru = [this] {
        int n = 0;
        for (int i = 0; i < w->Memo1.Lines.Count(); ++i) {
            const std::string l(w->Memo1.Lines[i]);
            n += l.size() > 23 && l.find_first_not_of(' ') == 23;
        }
        return n;
    };

    // A receipt amid the file left with its sale lines alone, where the day
    // has a cancelled receipt to account for (one that lost its cancel word
    // and sum, so nothing tells which is cancelled); another without its closing line.
    char bezKonca = 0, bezZamkniecia = 0;
    t = Kopia([&](Linie& l, const cardgen::Report& r) {
        const auto par = Paragony(r);
        ASSERT_GE(par.size(), 3u);
        bezKonca = par[0]->items.front().letter;
        bezZamkniecia = par[2]->items.front().letter;
        const int c = SlowoAnulowania(Pierwszy(r, K::Cancelled));
        std::set<int> usun{par[2]->closingLine, c, c + 1};
        for (int k = par[0]->endLine; k <= par[0]->lastLine; ++k) usun.insert(k);
        for (auto it = usun.rbegin(); it != usun.rend(); ++it) l.erase(l.begin() + *it);
    });
    OtworzSzukanie();
    for (const bool lista : {false, true}) {
        Szukaj(kw::WgSymbolu, "", litera(bezKonca), "", lista);
        EXPECT_EQ(ostatnia(), kw::TekstPozycjiNieustalonych) << lista;
    }
    Szukaj(kw::WgSymbolu, "", litera(bezZamkniecia), "", true);
    ASSERT_GT(w->ListBox_Paragony.Count(), 0);
    EXPECT_NE(w->Memo1.Lines.Text().find("Część sprzedaży znaleziono w dokumentach bez numeru"), std::string::npos);
    Szukaj(kw::WgSymbolu, "", litera(bezZamkniecia), "", false);
    EXPECT_GT(wierszeBezNumeru(), 0);   // the table shows them

    // An interrupted copy whose last receipt holds a letter no other print of its file rates.
    std::string stawka;
    t = Kopia(
        [&](Linie& l, const cardgen::Report& r) {
            const cardgen::Document& d = r.documents.back();
            ASSERT_TRUE(Paragon(d));
            l.resize(static_cast<std::size_t>(d.items.back().line + 1));
            for (const auto& it : d.items)
                if (Litery(r, &d).find(it.letter) == std::string::npos) stawka = it.rateText;
        },
        2);
    ASSERT_FALSE(stawka.empty());
    OtworzSzukanie();
    for (const bool lista : {false, true}) {
        Szukaj(kw::WgStawki, "", 0, stawka, lista);
        EXPECT_EQ(ostatnia(), kw::TekstPozycjiBezStawki) << lista;
    }
    EXPECT_TRUE(h.dialogs.Log().empty()) << h.dialogs.Log().front().text;
}

// The table lines of a search's text (time, number and name columns on),
// sorted, and the lines after its rows, its sum line left out.
Linie Wiersze(const Linie& tabela) {
    Linie v;
    for (const auto& l : tabela)
        if (l.size() > 20 && l[4] == ':' && l[7] == ':') v.push_back(l);
    std::sort(v.begin(), v.end());
    return v;
}
Linie Uwagi(const Linie& tekst) {
    Linie v;
    for (const auto& l : tekst)
        if (l.rfind(" --- ", 0) == 0) v.push_back(l);
    return v;
}

// A stray byte before the file's first line makes it one of W+1 characters
// ending in a blank, the form of a sale line but for its PTU letter: it stays
// in the header, and no search says it left out a sale.
TEST_F(OknaSprzedazy, AStrayByteBeforeTheFirstLineIsNoSale) {
    for (const char bajt : {'\0', '\xFF'}) {
        SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(bajt)));
        std::string pierwsza;
        t = Kopia([&](Linie& l, const cardgen::Report&) {
            l.front().insert(0, 1, bajt);
            pierwsza = l.front();
        });
        OtworzSzukanie();
        const Wyniki u = SzukajLiterami();
        w.reset();
        const Przegladanie pu = Przegladaj();
        Kopia({});
        OtworzSzukanie();
        const Wyniki c = SzukajLiterami();
        w.reset();
        const Przegladanie pc = Przegladaj();
        EXPECT_EQ(u.tabele, c.tabele);
        EXPECT_EQ(u.lista, c.lista);
        ASSERT_FALSE(pu.naglowek.empty());
        EXPECT_EQ(pu.naglowek.front(), pierwsza);
        EXPECT_EQ(Linie(pu.naglowek.begin() + 1, pu.naglowek.end()), Linie(pc.naglowek.begin() + 1, pc.naglowek.end()));
        EXPECT_EQ(pu.zakres, pc.zakres);
        EXPECT_EQ(pu.pokazane.size(), pc.pokazane.size());
        EXPECT_TRUE(h.dialogs.Log().empty()) << h.dialogs.Log().front().text;
    }
}

// An invoice item whose PTU line was lost has no letter or rate: it is no row
// of any letter's table, and each says it left out an invoice item; the
// invoice's other items keep their rows. So too the last item when its
// invoice's tax summary ("PTU A 23,00 %   0,23") came to stand below it: an
// amount after the rate makes no item's rate line.
TEST_F(OknaSprzedazy, AnInvoiceItemWithoutItsRateLineIsLeftOutAndSaid) {
    for (const bool ostatnia : {false, true}) {
        SCOPED_TRACE(ostatnia ? "the last item, its tax summary below it" : "the first item");
        std::string wiersz;
        char litera = 0;
        t = Kopia([&](Linie& l, const cardgen::Report& r) {
            for (const auto& d : r.documents)
                if (Faktura(d) && d.items.size() >= 2) {
                    const cardgen::Item& it = ostatnia ? d.items.back() : d.items.front();
                    litera = it.letter;
                    wiersz = plat::Trim(it.nazwa);
                    const int stawka = it.line + (it.pkw ? 2 : 1);
                    if (ostatnia) l.erase(l.begin() + d.endLine);   // the item-end line below it
                    l.erase(l.begin() + stawka);
                    return;
                }
            FAIL() << "no invoice of two items";
        });
        OtworzSzukanie();
        const Wyniki u = SzukajLiterami();
        Kopia({});
        OtworzSzukanie();
        const Wyniki c = SzukajLiterami();
        for (std::size_t i = 0; i < c.tabele.size(); ++i) {
            SCOPED_TRACE(i);
            Linie oczekiwane = Wiersze(c.tabele[i]);
            if (static_cast<char>('A' + i) == litera) {
                const auto it = std::find_if(oczekiwane.begin(), oczekiwane.end(), [&](const std::string& l) {
                    return l.find("FV ") != std::string::npos && l.find(wiersz) != std::string::npos;
                });
                ASSERT_NE(it, oczekiwane.end());
                oczekiwane.erase(it);
            }
            EXPECT_EQ(Wiersze(u.tabele[i]), oczekiwane);
            EXPECT_EQ(Uwagi(u.tabele[i]), Linie{kw::TekstPozycjiNiepelnych});
        }
    }
    EXPECT_TRUE(h.dialogs.Log().empty()) << h.dialogs.Log().front().text;
}

// A receipt's sale line that strayed below an invoice's sum, above its
// closing line: nothing tells whose that closing line is, so neither the row
// nor the invoice takes its number; the row keeps its report's group.
TEST_F(OknaSprzedazy, ASaleLineBelowAnotherPrintsSumTakesNoNumber) {
    std::string nazwa, wartosc, faktura;
    t = Kopia([&](Linie& l, const cardgen::Report& r) {
        const auto [f, p] = Para(r, K::Invoice, K::Receipt);
        const cardgen::Item& it = p->items.back();
        ASSERT_FALSE(it.ownLine);
        nazwa = plat::Trim(it.nazwa);
        wartosc = it.valueText;
        faktura = f->nrDokumentu + "/" + NumerRaportu();
        const std::string linia = l[static_cast<std::size_t>(it.line)];
        l.erase(l.begin() + it.line);
        l.insert(l.begin() + f->closingLine, linia);
    }, 13);
    OtworzSzukanie();
    const Wyniki u = SzukajLiterami();
    int wierszy = 0;
    for (const Linie& tabela : u.tabele) {
        std::string grupa;
        for (const auto& l : tabela) {
            if (l.rfind("Data: ", 0) == 0) grupa = l.substr(l.size() - 4);
            if (grupa != NumerRaportu() || l.size() < 108 || l.find(nazwa) == std::string::npos ||
                plat::Trim(l.substr(99, 9)) != wartosc)
                continue;
            ++wierszy;
            EXPECT_EQ(plat::Trim(l.substr(12, 8)), "") << l;
        }
    }
    EXPECT_EQ(wierszy, 1);
    for (const auto& p : u.lista) EXPECT_NE(p, faktura) << p;
    EXPECT_TRUE(h.dialogs.Log().empty()) << h.dialogs.Log().front().text;
}

// Report files in the wrong place: two days' files swapped, or one replaced by
// a copy of another. Each report is counted once, each document shown from the
// file it was found in, and the search names each file that holds another
// report than its name says.
TEST_F(OknaSprzedazy, FilesInTheWrongPlaceAreNamedAndEachReportCountedOnce) {
    const auto sciezka = [this](int nr) { return plat::fs::Join(t.outputFolder, t.report(nr).path); };
    const auto czytaj = [&](int nr, std::string& bajty) {
        std::optional<std::string> b = plat::fs::ReadPrefix(sciezka(nr), plat::fs::WholeFileLimit);
        if (b) bajty = std::move(*b);
        return b.has_value();
    };
    const auto zamien = [&](int a, int b) {
        std::string x, y;
        ASSERT_TRUE(czytaj(a, x));
        ASSERT_TRUE(czytaj(b, y));
        ASSERT_TRUE(plat::fs::WriteWholeFile(sciezka(a), y));
        ASSERT_TRUE(plat::fs::WriteWholeFile(sciezka(b), x));
    };
    t = Kopia({});
    // A file as the search names it: its path below the card folder.
    const auto plik = [this](int nr) {
        const std::string& p = t.report(nr).path;
        return p.substr(p.find('/') + 1);
    };
    OtworzSzukanie();
    const Wyniki c = SzukajLiterami();

    // Two days' files swapped: the same rows, each list item's copy the same.
    zamien(1, 2);
    OtworzSzukanie();
    const Wyniki u = SzukajLiterami();
    const Linie uwagi{" --- Plik " + plik(1) + " zawiera raport nr 0002 --- ",
                      " --- Plik " + plik(2) + " zawiera raport nr 0001 --- "};
    for (std::size_t i = 0; i < c.tabele.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Wiersze(u.tabele[i]), Wiersze(c.tabele[i]));
        EXPECT_EQ(Uwagi(u.tabele[i]), uwagi);
    }
    EXPECT_EQ(std::multiset<std::string>(u.lista.begin(), u.lista.end()),
              std::multiset<std::string>(c.lista.begin(), c.lista.end()));
    EXPECT_EQ(u.kopie, c.kopie);
    zamien(1, 2);

    // Report 3's file replaced by a copy of report 2's: report 2 is counted
    // once, from its own file, and report 3's sales are not there to count.
    std::string kopia;
    ASSERT_TRUE(czytaj(2, kopia));
    ASSERT_TRUE(plat::fs::WriteWholeFile(sciezka(3), kopia));
    OtworzSzukanie();
    const Wyniki z = SzukajLiterami();
    for (std::size_t i = 0; i < c.tabele.size(); ++i) {
        SCOPED_TRACE(i);
        Linie oczekiwane;
        std::string grupa;
        for (const auto& l : c.tabele[i]) {
            if (l.rfind("Data: ", 0) == 0) grupa = l.substr(l.size() - 4);
            if (grupa != "0003") oczekiwane.push_back(l);
        }
        EXPECT_EQ(Wiersze(z.tabele[i]), Wiersze(oczekiwane));
        EXPECT_EQ(Uwagi(z.tabele[i]), Linie{" --- Plik " + plik(3) + " powtarza raport nr 0002 z pliku " + plik(2) +
                                            ": jego sprzedaży nie policzono --- "});
    }
    for (const auto& p : z.lista) EXPECT_FALSE(p.ends_with("/0003")) << p;
    t = Kopia({});

    // Report 3's prints appended to report 2's file: counted with report 3,
    // from its own file, and named; browsing report 2 offers and shows its own.
    std::string dwa, trzy;
    ASSERT_TRUE(czytaj(2, dwa));
    ASSERT_TRUE(czytaj(3, trzy));
    const Przegladanie pc = Przegladaj();
    const int naglowek = t.report(3).documents.front().firstLine;
    std::size_t a = 0;
    for (int i = 0; i < naglowek; ++i) a = trzy.find("\r\n", a) + 2;
    ASSERT_TRUE(plat::fs::WriteWholeFile(sciezka(2), dwa + trzy.substr(a)));
    OtworzSzukanie();
    const Wyniki d = SzukajLiterami();
    for (std::size_t i = 0; i < c.tabele.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Wiersze(d.tabele[i]), Wiersze(c.tabele[i]));
        const Linie uwagi = Uwagi(d.tabele[i]);
        EXPECT_TRUE(uwagi.empty() || uwagi == Linie{kw::TekstInnychRaportow + plik(2) +
                                                    " (0003) --- "});
    }
    EXPECT_EQ(d.lista, c.lista);
    EXPECT_EQ(d.kopie, c.kopie);
    w.reset();
    const Przegladanie pd = Przegladaj();
    EXPECT_EQ(pd.zakres, pc.zakres);
    EXPECT_EQ(pd.zakresFaktur, pc.zakresFaktur);
    int paragonow = 0;
    for (const auto& x : t.report(3).documents) paragonow += Paragon(x);
    EXPECT_EQ(pd.pokazane, kwbrowse::operator+(pc.pokazane, Linie{" --- Paragony innych raportów w pliku raportu nr 0002, "
                                                                  "których nie pokazano: " + plat::IntToStr(paragonow) + " --- "}));
    EXPECT_TRUE(h.dialogs.Log().empty()) << h.dialogs.Log().front().text;
}

// Every receipt and invoice of a day lost its closing line or carries a number
// past the integer range: the table finds their sales, and the list, which
// cannot show them, says so instead of saying there were none.
TEST_F(OknaSprzedazy, SalesOnlyInDocumentsWithoutANumberAreSaidToBeUnshowable) {
    t = Kopia([&](Linie& l, const cardgen::Report& r) {
        std::set<int> usun;
        bool zakres = false;
        for (const auto& d : r.documents) {
            if (!(Paragon(d) || Faktura(d))) continue;
            std::string& z = l[static_cast<std::size_t>(d.closingLine)];
            if ((zakres = !zakres)) z = ZNumerem(z, "99999999999");
            else usun.insert(d.closingLine);
        }
        Linie v;
        for (std::size_t i = 0; i < l.size(); ++i)
            if (!usun.count(static_cast<int>(i))) v.push_back(l[i]);
        l = v;
    });
    OtworzSzukanie();
    const std::string data = t.report(Raport).date;
    const plat::TDateTime dzien = plat::EncodeDate(plat::StrToInt(data.substr(6, 4)), plat::StrToInt(data.substr(3, 2)),
                                                   plat::StrToInt(data.substr(0, 2)));
    w->DateTimePicker1.Choose(dzien);
    w->DateTimePicker2.Choose(dzien);
    Szukaj(kw::WgSymbolu, "", 0, "", false);
    EXPECT_NE(w->Memo1.Lines.Text().find("Suma:"), std::string::npos);
    for (const bool bezNumeru : {true, false}) {
        // Letter G is sold nowhere: that list has nothing to show.
        Szukaj(kw::WgSymbolu, "", bezNumeru ? 0 : 6, "", true);
        EXPECT_EQ(w->ListBox_Paragony.Count(), 0);
        EXPECT_EQ(w->Memo1.Lines[w->Memo1.Lines.Count() - 1],
                  bezNumeru ? " --- Sprzedaż według wybranych kryteriów znaleziono tylko w dokumentach bez numeru, "
                              "których nie można pokazać --- "
                            : " --- Brak sprzedaży według wybranych kryteriów --- ");
    }
    EXPECT_TRUE(h.dialogs.Log().empty()) << h.dialogs.Log().front().text;
}

// A report file that cannot be read, or one past the load limit, chosen after
// a whole one: its message, and no number of the report chosen before is
// offered (nor shown by "Pokaż").
TEST_F(OknaSprzedazy, AReportThatCannotBeReadEmptiesTheNumberLists) {
    struct Sposob {
        const char* nazwa;
        std::function<bool(const std::string&)> uszkodz;   // false: cannot be made here
    };
    const Sposob sposoby[] = {
        {"cannot be opened",
         [](const std::string& plik) {
             const std::string zakazany = plat::fs::Native(plik);
             plat::fs::SetAccessHookForTests([zakazany](const std::string& n) { return n != zakazany; });
             return true;
         }},
        {"past the load limit",
         [](const std::string& plik) { return RozszerzRzadko(plik, plat::fs::WholeFileLimit + 1); }},
    };
    for (const Sposob& s : sposoby) {
        SCOPED_TRACE(s.nazwa);
        t = Kopia({});
        kw::TPrzegladanieSprzedazy b;
        b.Show();
        plat::Application.Guard([&b] { b.ComboBox1.Choose(b.ComboBox1.IndexOf(plat::IntToStr(Raport))); });
        ASSERT_GT(b.ComboBox2.Count(), 0);
        ASSERT_GT(b.ComboBox4.Count(), 0);
        const std::string plik = Sciezka(t, Raport + 1);
        if (!s.uszkodz(plik)) {
            plat::fs::SetAccessHookForTests({});
            continue;
        }
        const auto przed = h.dialogs.Log().size();
        plat::Application.Guard([&b] { b.ComboBox1.Choose(b.ComboBox1.IndexOf(plat::IntToStr(Raport + 1))); });
        plat::fs::SetAccessHookForTests({});
        ASSERT_EQ(h.dialogs.Log().size(), przed + 1);
        EXPECT_NE(h.dialogs.Log().back().text.find(plat::Format("%04d.txt", Raport + 1)), std::string::npos)
            << h.dialogs.Log().back().text;
        for (const plat::TComboBox* c : {&b.ComboBox2, &b.ComboBox3, &b.ComboBox4, &b.ComboBox5}) {
            EXPECT_EQ(c->Count(), 0) << c->Name();
            EXPECT_FALSE(c->Enabled()) << c->Name();
        }
        EXPECT_FALSE(b.Busy());
    }
}

// More than 100,000 receipt numbers: the lists stay empty, and the user is told why.
TEST_F(OknaSprzedazy, ARangeTooWideForTheListsIsSaid) {
    int pierwszy = 0;
    t = Kopia([&](Linie& l, const cardgen::Report& r) {
        const auto par = Paragony(r);
        pierwszy = par.front()->printNumber;
        std::string& z = l[static_cast<std::size_t>(par.back()->closingLine)];
        z = ZNumerem(z, "200000");
    });
    const auto przed = Drzewo(t.outputFolder);
    kw::TPrzegladanieSprzedazy b;
    b.Show();
    EXPECT_TRUE(h.dialogs.Log().empty());   // the card's last report is whole
    plat::Application.Guard([&b] { b.ComboBox1.Choose(b.ComboBox1.IndexOf(plat::IntToStr(Raport))); });
    EXPECT_EQ(h.dialogs.Texts(), Linie{"Zakres numerów paragonów od " + plat::IntToStr(pierwszy) +
                                       " do 200000 przekracza 100000 numerów.\r\nLista paragonów pozostaje pusta."});
    EXPECT_EQ(b.ComboBox2.Count(), 0);
    EXPECT_FALSE(b.ComboBox3.Enabled());
    EXPECT_GT(b.ComboBox4.Count(), 0);
    // "Pokaż" of receipts then shows the daily report alone.
    b.BitBtn9.Click();
    const std::string pokazane = b.Memo1.Lines.Text();
    EXPECT_NE(pokazane.find("Nr rap"), std::string::npos);
    EXPECT_EQ(pokazane.find(Sep), std::string::npos);
    EXPECT_EQ(h.dialogs.Log().size(), 1u);
    EXPECT_EQ(Drzewo(t.outputFolder), przed);
}

// A search from 01-01-1900 to 31-12-2999 on a card of three reports lists the
// same folders as one over the card's own days, and Esc stops it as it stops
// the loading.
TEST_F(OknaSprzedazy, AThousandYearsVisitOnlyTheFoldersOnTheCard) {
    t = Kopia({});
    const auto przed = Drzewo(t.outputFolder);
    OtworzSzukanie();
    // Every folder looked into, there or not (a report file read is not counted).
    long folderow = 0;
    bool wolna = false;   // each folder as slow to list as the walk's wait between passes of events
    plat::fs::SetAccessHookForTests([&folderow, &wolna](const std::string& n) {
        if (!std::filesystem::is_regular_file(n)) ++folderow;
        if (wolna) std::this_thread::sleep_for(kw::raport::OdstepPostepu);
        return true;
    });
    plat::ScopeGuard bezHaka([] { plat::fs::SetAccessHookForTests({}); });
    Szukaj(kw::WgSymbolu, "", 0, "", false);
    const long dniKarty = folderow;
    const std::string wynik = w->Memo1.Lines.Text();
    // The card folder, 2014, 2014/03 and the three day folders.
    EXPECT_EQ(dniKarty, 6);

    w->DateTimePicker1.Choose(plat::EncodeDate(1900, 1, 1));
    w->DateTimePicker2.Choose(plat::EncodeDate(2999, 12, 31));
    folderow = 0;
    Szukaj(kw::WgSymbolu, "", 0, "", false);
    EXPECT_EQ(folderow, dniKarty);
    EXPECT_EQ(w->Memo1.Lines.Text(), wynik);
    EXPECT_EQ(w->UkrytyListBox.Count(), 3);

    // Esc before the first day folder: No goes on to the whole result, Yes stops with nothing.
    for (const bool tak : {false, true}) {
        h.dialogs.OnPump(h.dialogs.pumps + 1, [this] { w->PressKey(27, 0); });
        h.dialogs.Answer(tak);
        folderow = 0;
        Szukaj(kw::WgSymbolu, "", 0, "", false);
        EXPECT_TRUE(h.dialogs.Saw("Czy przerwać operację?"));
        EXPECT_EQ(w->Memo1.Lines.Text(), tak ? std::string() : wynik);
        EXPECT_EQ(w->UkrytyListBox.Count(), tak ? 0 : 3);
        EXPECT_LE(folderow, dniKarty);
        EXPECT_TRUE(w->BitBtn9.Enabled());
    }
    // Esc between day folders of a slow card is heard before the next one: Yes
    // stops with the first day's files sought and nothing shown.
    wolna = true;
    h.dialogs.OnPump(h.dialogs.pumps + 2, [this] { w->PressKey(27, 0); });
    h.dialogs.Answer(true);
    folderow = 0;
    Szukaj(kw::WgSymbolu, "", 0, "", false);
    EXPECT_TRUE(h.dialogs.Saw("Czy przerwać operację?"));
    EXPECT_EQ(w->Memo1.Lines.Text(), std::string());
    EXPECT_LT(folderow, dniKarty);
    EXPECT_EQ(Drzewo(t.outputFolder), przed);
}

}  // namespace

// Damaged copies through the browsing and search windows, each against the
// whole copy: each sale line is read once under its own document, report and
// date; a document that lost its closing line carries no other document's
// number or time and stays in its report's group; one that lost its first line
// takes its report's date and is no part of the file's header; one oversized
// number hides nothing after it and is never listed; a report that cannot be
// read leaves no numbers of another; a range too wide for the lists is said,
// and a search over a thousand years visits only the folders the card holds.
// The card tree is never written to.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../sales/browse_fixture.h"
#include "../sales/search_fixture.h"
#include "case_names.h"
#include "damaged_support.h"
#include "core/lines.h"
#include "reader/report_files.h"
#include "reader/loop_progress.h"
#include "sales/browse_window.h"

namespace {

using Linie = std::vector<std::string>;
using namespace kwtest;

constexpr int Raport = 2;   // the report each case damages, between two whole ones
const std::string Sep(47, ' ');

// Receipts, invoices, cancelled receipts and non-fiscal prints in mixed order.
cardgen::Options Karta() {
    cardgen::Options o = kwbrowse::MalaKartaSprzedazy();
    o.days = 3;
    o.discountEvery = 0;   // each table line is a sale line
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
    cardgen::Truths Kopia(const Uszkodzenie& uszkodz) {
        cardgen::Truths k = cardgen::Generate(Karta(), TempDir() + "/out");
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
    // receipt item has one of them) and their document lists.
    struct Wyniki {
        std::vector<Linie> tabele;
        Linie lista;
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
            for (int i = 0; i < w->ListBox_Paragony.Count(); ++i) w->ListBox_Paragony.Choose(i);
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

    // The browsing window on the damaged report: its receipt range, and "Pokaż"
    // of the receipts from `od` to `doNr` (the whole range when empty).
    struct Przegladanie {
        Linie zakres, pokazane, naglowek;
        std::string od, doNr;
    };
    Przegladanie Przegladaj(const std::string& od = "", const std::string& doNr = "") {
        Przegladanie p;
        kw::TPrzegladanieSprzedazy b;
        b.Show();
        plat::Application.Guard([&b] { b.ComboBox1.Choose(b.ComboBox1.IndexOf(plat::IntToStr(Raport))); });
        p.zakres = b.ComboBox2.Items().Items();
        if (p.zakres.empty()) return p;
        p.od = od.empty() ? p.zakres.front() : od;
        p.doNr = doNr.empty() ? p.zakres.back() : doNr;
        b.ComboBox2.Choose(b.ComboBox2.IndexOf(p.od));
        b.ComboBox3.Choose(b.ComboBox3.IndexOf(p.doNr));
        plat::Application.Guard([&b] { b.BitBtn9.Click(); });
        for (int i = 0; i < b.Memo1.Lines.Count(); ++i) p.pokazane.emplace_back(b.Memo1.Lines[i]);
        for (int i = 0; i < b.MemoNaglowek.Count(); ++i) p.naglowek.emplace_back(b.MemoNaglowek[i]);
        return p;
    }
};

// The receipts shown from a whole copy as the damaged copy must show them: the
// blocks of the receipts in `bezNumeru` left out, the first line of those in
// `bezPierwszej`, and of those in `odZnaczonej` every line above their first
// marked one below it. The first `naglowek` lines are the file's header.
struct Skutki {
    std::set<std::string> bezNumeru, bezPierwszej, odZnaczonej;   // document numbers (nrDokumentu)
};

Linie JakUszkodzone(const Linie& pokazane, int naglowek, const Skutki& s) {
    Linie v(pokazane.begin(), pokazane.begin() + naglowek), blok;
    for (auto it = pokazane.begin() + naglowek; it != pokazane.end(); ++it) {
        blok.push_back(*it);
        if (*it != Sep) continue;
        std::string numer;
        for (const auto& l : blok)
            if (kw::PokazZnacznikLinijki(l) == kw::ZnacznikZamkniecieDokumentu) numer = l.substr(0, l.find('/'));
        auto od = blok.begin();
        if (s.bezPierwszej.count(numer) || s.odZnaczonej.count(numer)) ++od;
        if (s.odZnaczonej.count(numer))
            while (kw::PokazZnacznikLinijki(*od) == kw::ZnacznikBrak) ++od;
        if (!s.bezNumeru.count(numer)) v.insert(v.end(), od, blok.end());
        blok.clear();
    }
    return v;
}

// The table of a whole copy as the damaged copy must give it: the lines of a
// document of the damaged report that lost its closing line keep their place
// and group, with number and time blank at their widths.
Linie TabelaJakUszkodzona(const Linie& tabela, const std::set<std::string>& bezNumeru) {
    Linie v;
    std::string raport;
    for (const std::string& l : tabela) {
        if (l.rfind("Data: ", 0) == 0) raport = l.substr(l.size() - 4);
        const bool wiersz = l.size() > 20 && l[4] == ':' && l[7] == ':';
        v.push_back(wiersz && raport == NumerRaportu() && bezNumeru.count(plat::Trim(l.substr(12, 8)))
                        ? std::string(20, ' ') + l.substr(20)
                        : l);
    }
    return v;
}

// The scan's record of each sale item on a whole copy as the damaged one must give it.
Linie PozycjeJakUszkodzone(const Linie& pozycje, const std::set<std::string>& bezNumeru) {
    Linie v;
    for (const std::string& p : pozycje) {
        std::vector<std::string> pola;
        for (std::size_t a = 0, b;; a = b + 1) {
            b = p.find('|', a);
            pola.push_back(p.substr(a, b - a));
            if (b == std::string::npos) break;
        }
        if (pola[3] == NumerRaportu() && bezNumeru.count(pola[2]))
            v.push_back(pola[0] + "|" + pola[1] + "||" + pola[3] + "|" + std::string(8, ' '));
        else
            v.push_back(p);
    }
    return v;
}

// --- documents that lost their first or closing lines ----------------------------------------

struct Przypadek {
    const char* nazwa;
    // The lines the case takes from the damaged report (line indexes), and what
    // that does to its documents.
    std::function<std::set<int>(const cardgen::Report&, Skutki&)> usun;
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
     [](const cardgen::Report& r, Skutki&) {
         std::set<int> usun;
         for (const auto& d : r.documents)
             if (Faktura(d)) usun.insert(d.firstLine);
         return usun;
     }},
    // Not part of the file's header, and dated by its own daily report, not by the report before.
    {"the file's first receipt without its first line",
     [](const cardgen::Report& r, Skutki& s) {
         const cardgen::Document& d = r.documents.front();
         s.bezPierwszej.insert(d.nrDokumentu);
         return std::set<int>{d.firstLine};
     }},
    // From a document's closing line to the next one's first line: the first
    // has no number (never the next one's), the next starts at its own items.
    {"lines lost between a receipt or invoice and the next document",
     [](const cardgen::Report& r, Skutki& s) {
         std::set<int> usun;
         for (std::size_t i = 0; i + 1 < r.documents.size(); i += 3) {
             const cardgen::Document &a = r.documents[i], &b = r.documents[i + 1];
             if (!(Paragon(a) || Faktura(a)) || b.kind == cardgen::DocKind::NonFiscal) continue;
             for (int k = a.closingLine; k <= a.lastLine + 1; ++k) usun.insert(k);
             usun.insert(b.firstLine);
             s.bezNumeru.insert(a.nrDokumentu);
             s.odZnaczonej.insert(b.nrDokumentu);
         }
         return usun;
     }},
};

struct UszkodzoneDokumenty : OknaSprzedazy, ::testing::WithParamInterface<Przypadek> {};

TEST_P(UszkodzoneDokumenty, EachSaleLineOnceUnderItsOwnDocumentReportAndDate) {
    const Przypadek& p = GetParam();

    // The damaged copy, as the user meets it.
    Skutki s;
    std::vector<int> numery;   // of the receipts that kept their closing lines
    t = Kopia([&](Linie& l, const cardgen::Report& r) {
        const std::set<int> usun = p.usun(r, s);
        ASSERT_FALSE(usun.empty());
        for (const cardgen::Document* d : Paragony(r))
            if (!s.bezNumeru.count(d->nrDokumentu)) numery.push_back(d->printNumber);
        Linie v;
        for (std::size_t i = 0; i < l.size(); ++i)
            if (!usun.count(static_cast<int>(i))) v.push_back(l[i]);
        l = v;
    });
    const auto przed = Drzewo(t.outputFolder);
    OtworzSzukanie();
    const Wyniki u = SzukajLiterami();
    const Linie pozycjeU = Pozycje();
    w.reset();
    const Przegladanie pu = Przegladaj();
    EXPECT_EQ(Drzewo(t.outputFolder), przed) << "the card tree changed";
    EXPECT_TRUE(h.dialogs.Log().empty()) << h.dialogs.Log().front().text;

    // The whole copy.
    const cardgen::Truths cala = Kopia({});
    OtworzSzukanie();
    const Wyniki c = SzukajLiterami();
    const Linie pozycjeC = Pozycje();
    w.reset();
    const Przegladanie pc = Przegladaj(pu.od, pu.doNr);
    ASSERT_FALSE(c.tabele.front().empty());

    // Every sale item once (as many as on the whole copy), under its own
    // document's number, report number, date and time; one whose document
    // lost its closing line with its file's report number and no number or time.
    EXPECT_EQ(pozycjeU.size(), pozycjeC.size());
    EXPECT_EQ(pozycjeU, PozycjeJakUszkodzone(pozycjeC, s.bezNumeru));
    // Search: the same lines, groups and totals as on the whole copy, the
    // number and time of a document without its closing line blank.
    for (std::size_t i = 0; i < c.tabele.size(); ++i) {
        EXPECT_EQ(u.tabele[i].size(), c.tabele[i].size()) << "letter " << i;
        EXPECT_EQ(u.tabele[i], TabelaJakUszkodzona(c.tabele[i], s.bezNumeru)) << "letter " << i;
    }
    // The list: each document once; one without its closing line has no item.
    Linie lista;
    for (const auto& x : c.lista) {
        std::string numer = x.substr(0, x.find('/'));
        if (numer.rfind("   ", 0) == 0) numer.erase(0, 3);
        if (x.substr(x.find('/') + 1) != NumerRaportu() || !s.bezNumeru.count(numer)) lista.push_back(x);
    }
    EXPECT_EQ(u.lista, lista);

    // Browsing: the receipts that kept their numbers, each shown once, under a
    // header that holds no print's marked line.
    if (numery.empty()) {
        EXPECT_TRUE(pu.zakres.empty());
        return;
    }
    ASSERT_FALSE(pu.zakres.empty());
    EXPECT_EQ(pu.zakres.front(), plat::IntToStr(numery.front()));
    EXPECT_EQ(pu.zakres.back(), plat::IntToStr(numery.back()));
    EXPECT_EQ(pu.pokazane, JakUszkodzone(pc.pokazane, cala.report(Raport).documents.front().firstLine, s));
    for (const auto& l : pu.naglowek) EXPECT_EQ(kw::PokazZnacznikLinijki(l), kw::ZnacznikBrak) << l;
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
    EXPECT_EQ(pu.pokazane, JakUszkodzone(pc.pokazane, naglowek, Skutki{{numer}, {}, {}}));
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
    plat::fs::SetAccessHookForTests([&folderow](const std::string& n) {
        if (!std::filesystem::is_regular_file(n)) ++folderow;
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
    // Esc between day folders is heard before the next one: Yes stops with the
    // first day's files sought and nothing shown.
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

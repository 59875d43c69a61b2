// Damaged copies through the browsing and search windows: each sale line is
// read once under its own document, a document that lost its closing line
// carries no other document's number or time, one oversized number hides
// nothing after it, a range too wide for the lists is said, and a search over
// a thousand years visits only the folders the card holds. The card tree is
// never written to.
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
#include "platform/lines.h"
#include "reader/report_files.h"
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

    // The table lines (with the report number of their group), the last lines
    // and the document lists of the searches by the letters A to E: every
    // receipt item has one of them.
    struct Wyniki {
        Linie wiersze, raporty, sumy, lista;
    };
    Wyniki SzukajLiterami() {
        Wyniki x;
        for (int litera = 0; litera < 5; ++litera) {
            Szukaj(kw::WgSymbolu, "", litera, "", false);
            const plat::TLines& m = w->Memo1.Lines;
            std::string raport;
            for (int i = 3; i < m.Count(); ++i) {
                const std::string l(m[i]);
                if (l.rfind("Data: ", 0) == 0) raport = l.substr(l.size() - 4);
                if (l.empty() || l.rfind("Data: ", 0) == 0 || l.rfind("  Godzina", 0) == 0 ||
                    l.rfind("  ---", 0) == 0 || l.rfind("Suma:", 0) == 0 || l.rfind(" --- ", 0) == 0)
                    continue;
                x.wiersze.push_back(l);
                x.raporty.push_back(raport);
            }
            x.sumy.emplace_back(m.Last());
            Szukaj(kw::WgSymbolu, "", litera, "", true);
            for (const auto& p : w->ListBox_Paragony.Items().Items()) x.lista.push_back(p);
        }
        return x;
    }

    // The browsing window on the damaged report: its receipt range, and "Pokaż"
    // of the receipts from `od` to `doNr` (the whole range when empty).
    struct Przegladanie {
        Linie zakres, pokazane;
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
        return p;
    }
};

// The receipts shown from a whole copy as the damaged copy must show them: the
// blocks of the receipts in `bezNumeru` left out, and the first line of those
// in `bezPierwszej`. The first `naglowek` lines are the file's header.
Linie JakUszkodzone(const Linie& pokazane, int naglowek, const std::set<std::string>& bezNumeru,
                    const std::set<std::string>& bezPierwszej) {
    Linie v(pokazane.begin(), pokazane.begin() + naglowek), blok;
    for (auto it = pokazane.begin() + naglowek; it != pokazane.end(); ++it) {
        blok.push_back(*it);
        if (*it != Sep) continue;
        std::string numer;
        for (const auto& l : blok)
            if (kw::PokazZnacznikLinijki(l) == kw::ZnacznikZamkniecieDokumentu) numer = l.substr(0, l.find('/'));
        if (!bezNumeru.count(numer)) v.insert(v.end(), blok.begin() + (bezPierwszej.count(numer) ? 1 : 0), blok.end());
        blok.clear();
    }
    return v;
}

// --- receipts that lost their first or closing lines ---------------------------------------

struct Przypadek {
    const char* nazwa;
    bool bezPierwszych;                       // the receipts lost their first lines (not the file's first print)
    std::function<bool(int)> bezZamkniecia;   // which receipts (index in file order) lost their closing lines
};

void PrintTo(const Przypadek& p, std::ostream* os) { *os << p.nazwa; }

const Przypadek Przypadki[] = {
    {"without first lines", true, [](int) { return false; }},
    {"every other without closing line", false, [](int i) { return i % 2 == 1; }},
    {"without first and closing lines", true, [](int) { return true; }},
};

struct UszkodzoneDokumenty : OknaSprzedazy, ::testing::WithParamInterface<Przypadek> {};

TEST_P(UszkodzoneDokumenty, EachSaleLineOnceUnderItsOwnDocument) {
    const Przypadek& p = GetParam();

    // The damaged copy, as the user meets it.
    std::set<std::string> bezNumeru, bezPierwszej;
    std::vector<int> numery;   // of the receipts that kept their closing lines
    t = Kopia([&](Linie& l, const cardgen::Report& r) {
        std::set<int> usun;
        const auto par = Paragony(r);
        for (std::size_t i = 0; i < par.size(); ++i) {
            const cardgen::Document& d = *par[i];
            // Without the print above it, a receipt would start at line 0.
            if (p.bezPierwszych && &d != &r.documents.front()) {
                usun.insert(d.firstLine);
                bezPierwszej.insert(d.nrDokumentu);
            }
            if (p.bezZamkniecia(static_cast<int>(i))) {
                usun.insert(d.closingLine);
                bezNumeru.insert(d.nrDokumentu);
            } else {
                numery.push_back(d.printNumber);
            }
        }
        Linie v;
        for (std::size_t i = 0; i < l.size(); ++i)
            if (!usun.count(static_cast<int>(i))) v.push_back(l[i]);
        l = v;
    });
    const auto przed = Drzewo(t.outputFolder);
    OtworzSzukanie();
    const Wyniki u = SzukajLiterami();
    w.reset();
    const Przegladanie pu = Przegladaj();
    EXPECT_EQ(Drzewo(t.outputFolder), przed) << "the card tree changed";
    EXPECT_TRUE(h.dialogs.Log().empty()) << h.dialogs.Log().front().text;

    // The whole copy.
    const cardgen::Truths cala = Kopia({});
    OtworzSzukanie();
    const Wyniki c = SzukajLiterami();
    w.reset();
    const Przegladanie pc = Przegladaj(pu.od, pu.doNr);
    ASSERT_FALSE(c.wiersze.empty());

    // Search: as many table lines as on the whole copy, the same totals; the
    // lines of a receipt without its closing line have no time and number.
    Linie wiersze;
    for (std::size_t i = 0; i < c.wiersze.size(); ++i) {
        const std::string& l = c.wiersze[i];
        const bool bez = c.raporty[i] == NumerRaportu() && bezNumeru.count(plat::Trim(l.substr(12, 8)));
        wiersze.push_back(bez ? std::string(12, ' ') + l.substr(20) : l);
    }
    EXPECT_EQ(u.wiersze, wiersze);
    EXPECT_EQ(u.sumy, c.sumy);
    // The list: each document once; one without its closing line has no item.
    Linie lista;
    for (const auto& x : c.lista) {
        const bool paragon = x.rfind("   ", 0) == 0 && x.substr(x.find('/') + 1) == NumerRaportu();
        if (!paragon || !bezNumeru.count(x.substr(3, x.find('/') - 3))) lista.push_back(x);
    }
    EXPECT_EQ(u.lista, lista);

    // Browsing: the receipts that kept their numbers, each shown once.
    if (numery.empty()) {
        EXPECT_TRUE(pu.zakres.empty());
        return;
    }
    ASSERT_FALSE(pu.zakres.empty());
    EXPECT_EQ(pu.zakres.front(), plat::IntToStr(numery.front()));
    EXPECT_EQ(pu.zakres.back(), plat::IntToStr(numery.back()));
    EXPECT_EQ(pu.pokazane,
              JakUszkodzone(pc.pokazane, cala.report(Raport).documents.front().firstLine, bezNumeru, bezPierwszej));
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
    Szukaj(kw::WgSymbolu, "", 0, "", true);
    plat::Application.Guard([&] { w->PokazParagon(NumerRaportu(), nastepny); });
    const std::string znaleziony = w->Memo1.Lines.Text();
    EXPECT_TRUE(h.dialogs.Log().empty()) << h.dialogs.Log().front().text;
    EXPECT_EQ(Drzewo(t.outputFolder), przed);

    Kopia({});
    const Przegladanie pc = Przegladaj(pu.od, pu.doNr);
    EXPECT_EQ(pu.zakres, pc.zakres);
    EXPECT_EQ(pu.pokazane, JakUszkodzone(pc.pokazane, naglowek, {numer}, {}));
    OtworzSzukanie();
    Szukaj(kw::WgSymbolu, "", 0, "", true);
    w->PokazParagon(NumerRaportu(), nastepny);
    EXPECT_EQ(znaleziony, w->Memo1.Lines.Text());
    EXPECT_NE(znaleziony.find(nastepny + "/" + NumerRaportu()), std::string::npos);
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
    EXPECT_EQ(Drzewo(t.outputFolder), przed);
}

}  // namespace

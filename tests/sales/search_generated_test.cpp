// The ten searches on a generated card whose sales the generator knows: for
// each mode the table lines, the totals and the document list against the
// generator's figures; the table text of one search kept as a golden file.
//   KW_UPDATE_GOLDEN=1 rewrites the golden file from what the window writes now.
#include <cstdlib>
#include <fstream>

#include "cardgen/layout.h"
#include "reader/text_routines.h"
#include "sales/search_parse.h"
#include "sales/search_table.h"
#include "search_fixture.h"

namespace {

using cardgen::Found;
using kwsearch::OknoWyszukiwania;

// Przypadek describes one search. stawka is the rate as typed (e.g. "8.00") and szukana is the
// rate text the items carry (e.g. "8"); czesc means part of a name matches and wKasie means the
// till's normalisation is used.
struct Przypadek {
    const char* opis;
    int tryb;
    std::string nazwa;
    int litera;             // index of ComboBox_PTU
    std::string stawka;     // as typed
    std::string szukana;    // the rate text the items must carry
    bool czesc = true;
    bool wKasie = false;
};

// PrintTo lets gtest print a case by its description in failure messages.
void PrintTo(const Przypadek& p, std::ostream* os) { *os << p.opis; }

// What the generator says a search must find.
bool Pasuje(const Found& f, const Przypadek& p) {
    const int t = p.tryb;
    if (t == kw::WgNazwy || t == kw::WgNazwyISymbolu || t == kw::WgNazwyIStawki) {
        std::string n = f.item->nazwa, s = p.nazwa;
        if (p.wKasie) {
            kw::UsunZnakiNieznaczace(n);
            kw::UsunZnakiNieznaczace(s);
        } else {
            n = plat::AnsiUpperCase(plat::Trim(n));
            s = plat::AnsiUpperCase(plat::Trim(s));
        }
        if (p.czesc ? !plat::Holds(n, s) : n != s) return false;
    }
    if (t == kw::WgSymbolu || t == kw::WgNazwyISymbolu) {
        // The combo index maps to a letter from 'A', so index 1 is 'B' and index 4 is 'E'.
        // Invoices match when their rate text holds the letter; receipts compare the letter field.
        const char litera = static_cast<char>('A' + p.litera);
        if (kwsearch::Faktura(f) ? !plat::Holds(f.item->stawka, std::string(1, litera)) : f.item->letter != litera)
            return false;
    }
    // Rate modes compare the item's rate text exactly with szukana, not with what was typed.
    if ((t == kw::WgStawki || t == kw::WgNazwyIStawki) && f.item->rateText != p.szukana) return false;
    return true;
}

// The table line the generator's fields give.
std::string Wiersz(const Found& f, bool bezSpacjiWNazwie) {
    kw::StructAnalizowanaLinijka r;
    r.Godzina = f.document->godzina;
    r.NrDokumentu = f.document->nrDokumentu;
    r.Nazwa = bezSpacjiWNazwie && !kwsearch::Faktura(f) ? plat::Trim(f.item->nazwa) : f.item->nazwa;
    r.StawkaPTU = f.item->stawka;
    r.Ilosc = f.item->qtyText;
    r.Cena = cardgen::Money(f.item->price);
    r.Wartosc = f.item->valueText;
    r.Waluta = f.document->waluta;
    std::string l;
    kw::FormatujLinijkeZestawienia(r, l);
    return l;
}

std::string Dokument(const Found& f) {
    // A list entry is the document number, "/", and the report number; receipts carry a
    // three-space prefix and invoices carry none.
    return (kwsearch::Faktura(f) ? "" : "   ") + f.document->nrDokumentu + "/" + f.document->numerRaportu;
}

// In these cases "8.00" must find items rated "8", "0,00" must find "0", and "letter exempt" uses
// index 4, the letter E.
const Przypadek Przypadki[] = {
    {"name part", kw::WgNazwy, "mleko", 0, "", ""},
    {"name whole", kw::WgNazwy, " Mleko 2% ", 0, "", "", false},
    {"name whole normalised", kw::WgNazwy, "Mleko 2%", 0, "", "", false, true},
    {"name part normalised", kw::WgNazwy, "łódź 0,5kg", 0, "", "", true, true},
    {"name part Polish", kw::WgNazwy, "łódź", 0, "", "", true, false},
    {"letter", kw::WgSymbolu, "", 1, "", ""},
    {"letter exempt", kw::WgSymbolu, "", 4, "", ""},
    {"rate", kw::WgStawki, "", 0, "8.00", "8"},
    {"rate zero", kw::WgStawki, "", 0, "0,00", "0"},
    {"rate exempt receipts", kw::WgStawki, "", 0, "ZW", "ZW"},
    {"name and letter", kw::WgNazwyISymbolu, "chleb", 1, "", ""},
    {"name and letter normalised", kw::WgNazwyISymbolu, "mleko2", 4, "", "", true, true},
    {"name and rate", kw::WgNazwyIStawki, "jogurt", 0, "0", "0"},
    {"name and rate whole", kw::WgNazwyIStawki, "woda 1,5l", 0, "23", "23", false},
};

class Wyszukiwanie : public OknoWyszukiwania, public ::testing::WithParamInterface<Przypadek> {};

// The expected items come from the generator before the search, and the output-folder snapshot
// proves that searching writes nothing there.
TEST_P(Wyszukiwanie, TableAgreesWithTheGenerator) {
    const Przypadek& p = GetParam();
    Otworz(cardgen::Preset("standard"));
    const auto oczekiwane = Znalezione([&p](const Found& f) { return Pasuje(f, p); });
    const auto przed = kwtest::Migawka(t.outputFolder);
    Szukaj(p.tryb, p.nazwa, p.litera, p.stawka, false, p.czesc, p.wKasie);
    // gtest builds the streamed message only on failure, so front() is reached only when something
    // was logged.
    EXPECT_TRUE(h.dialogs.Log().empty()) << plat::toUtf8(h.dialogs.Texts().front());

    // Receipt names are expected trimmed only in the name-and-letter and name-and-rate modes
    // without normalisation.
    const bool bezSpacji = (p.tryb == kw::WgNazwyISymbolu || p.tryb == kw::WgNazwyIStawki) && !p.wKasie;
    std::vector<std::string> wzor;
    for (const Found& f : oczekiwane) wzor.push_back(Wiersz(f, bezSpacji));
    EXPECT_EQ(WierszeTabeli(), wzor);
    const plat::TLines& m = w->Memo1.Lines;
    // No match leaves five memo lines ending with the "no sales" line; otherwise the last line is
    // the sum line, and SumaWartosci equals the generator's value total.
    if (oczekiwane.empty()) {
        EXPECT_EQ(m.Count(), 5);
        EXPECT_EQ(m.Last(), " --- Brak sprzedaży według wybranych kryteriów --- ");
    } else {
        EXPECT_EQ(m.Last(), kw::LinijkaSumy(cardgen::QuantitySum(oczekiwane), cardgen::ValueSum(oczekiwane)));
        EXPECT_EQ(w->SumaWartosci, cardgen::ValueSum(oczekiwane));
    }
    EXPECT_TRUE(w->Memo1.Visible());
    EXPECT_TRUE(w->BitBtn9.Enabled());
    EXPECT_EQ(kwtest::Migawka(t.outputFolder), przed);
}

TEST_P(Wyszukiwanie, DocumentListAgreesWithTheGenerator) {
    const Przypadek& p = GetParam();
    Otworz(cardgen::Preset("standard"));
    std::vector<std::string> wzor;
    for (const Found& f : Znalezione([&p](const Found& x) { return Pasuje(x, p); })) {
        const std::string d = Dokument(f);
        // Each document is listed once, in the order its first matching item appears.
        if (std::find(wzor.begin(), wzor.end(), d) == wzor.end()) wzor.push_back(d);
    }
    Szukaj(p.tryb, p.nazwa, p.litera, p.stawka, true, p.czesc, p.wKasie);
    EXPECT_TRUE(h.dialogs.Log().empty());
    EXPECT_EQ(w->ListBox_Paragony.Items().Items(), wzor);
    const plat::TLines& m = w->Memo1.Lines;
    // Normalisation matters only in modes that use a name; there the title takes an extra line, so
    // the card line moves from index 2 to 3, and an empty result adds two more lines.
    const bool czteryLinie = p.wKasie && p.tryb != kw::WgSymbolu && p.tryb != kw::WgStawki;
    EXPECT_EQ(m.Count(), (czteryLinie ? 4 : 3) + (wzor.empty() ? 2 : 0));
    EXPECT_EQ(std::string(m[czteryLinie ? 3 : 2]).substr(0, 10), "Nośnik nr ");
}

// Names inside one another: a whole name finds that name only, a part every
// name that holds it. What must be found is picked by the names the generator
// drew, not by the program's rule.
TEST_F(OknoWyszukiwania, AWholeNameIsNotFoundInsideALongerOne) {
    cardgen::Options o = cardgen::Preset("standard");
    // Four nested names are drawn so that a whole name can be tested against longer names that
    // contain it.
    o.names = {"Mleko", "Mleko 2%", "Mleko 2% 1l", "Kefir"};
    Otworz(o);
    struct Przypadek {
        std::string nazwa;
        bool czesc, wKasie;
        std::vector<std::string> nazwy;   // the names it finds
    };
    const Przypadek przypadki[] = {
        {"Mleko 2%", true, false, {"Mleko 2%", "Mleko 2% 1l"}},
        {" mleko 2% ", false, false, {"Mleko 2%"}},
        {"MLEKO", false, false, {"Mleko"}},
        {"mleko2", false, true, {"Mleko 2%"}},   // in the till's way: signs and blanks do not count
    };
    // Each name must really occur on the card, or the expectations below would compare empty
    // lists.
    for (const std::string& n : o.names)
        ASSERT_FALSE(Znalezione([&n](const Found& f) { return f.item->name == n; }).empty()) << n;
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        std::vector<std::string> wzor;
        // The rows are picked by the listed names, not by Pasuje, so the program's rule is checked
        // independently.
        for (const Found& f : Znalezione([&p](const Found& f) {
                 return std::find(p.nazwy.begin(), p.nazwy.end(), f.item->name) != p.nazwy.end();
             }))
            wzor.push_back(Wiersz(f, false));
        Szukaj(kw::WgNazwy, p.nazwa, 0, "", false, p.czesc, p.wKasie);
        EXPECT_EQ(WierszeTabeli(), wzor);
    }
}

// Test names are the descriptions with spaces turned into underscores, e.g.
// "name_whole_normalised", because gtest accepts only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Modes, Wyszukiwanie, ::testing::ValuesIn(Przypadki),
                         [](const auto& i) {
                             std::string n = i.param.opis;
                             for (char& c : n)
                                 if (c == ' ') c = '_';
                             return n;
                         });

// Sanity of the cases: each of them finds something on this card except where
// nothing is the point, so that the comparisons above compare real rows.
TEST_F(OknoWyszukiwania, CasesFindItemsOnTheCard) {
    Otworz(cardgen::Preset("standard"));
    // Each case must find something, so that the parameterised tests never pass on two empty
    // lists.
    for (const Przypadek& p : Przypadki)
        EXPECT_FALSE(Znalezione([&p](const Found& f) { return Pasuje(f, p); }).empty()) << p.opis;
    // Invoices are among them.
    EXPECT_FALSE(Znalezione([](const Found& f) { return kwsearch::Faktura(f); }).empty());
}

TEST_F(OknoWyszukiwania, TitlesAndTheCardLine) {
    Otworz(cardgen::Preset("standard"));
    struct T {
        int tryb;
        bool lista, wKasie;
        std::vector<std::string> tytul;
    };
    // The card line is built from the window's own labels for the period and the report range.
    const std::string karta = "Nośnik nr 001 zawiera sprzedaż w okresie " + w->Label10.Caption() +
                              " (Numery raportów od " + w->Label7.Caption() + " do " + w->Label8.Caption() + ")";
    const T tytuly[] = {
        {kw::WgNazwy, false, false, {"Sprzedaż towaru wg nazwy \"Mleko 2%\""}},
        {kw::WgNazwy, false, true, {"Sprzedaż towaru wg nazwy bez znaków nieznaczących \"MLEKO2\""}},
        {kw::WgSymbolu, false, false, {"Sprzedaż towaru wg stawki PTU C"}},
        {kw::WgStawki, false, false, {"Sprzedaż towaru wg stawki PTU o wartości 5%"}},
        {kw::WgNazwyISymbolu, false, false, {"Sprzedaż towaru wg nazwy \"Mleko 2%\" oraz stawki PTU o symbolu C"}},
        {kw::WgNazwyISymbolu, false, true,
         {"Sprzedaż towaru wg nazwy bez znaków nieznaczących \"MLEKO2\", oraz stawki PTU o symbolu C"}},
        {kw::WgNazwyIStawki, false, false, {"Sprzedaż towaru wg nazwy \"Mleko 2%\" oraz stawki PTU o wartości 5%"}},
        {kw::WgNazwyIStawki, false, true,
         {"Sprzedaż towaru wg nazwy bez znaków nieznaczących \"MLEKO2\" oraz stawki PTU o wartości 5%"}},
        {kw::WgNazwy, true, false, {"Sprzedaż towaru wg nazwy \"Mleko 2%\""}},
        {kw::WgNazwyIStawki, true, true, {"Sprzedaż towaru wg nazwy bez znaków nieznaczących", "MLEKO2"}},
        {kw::WgSymbolu, true, false, {"Sprzedaż towaru wg stawki PTU C"}},
        {kw::WgStawki, true, false, {"Sprzedaż towaru wg stawki PTU o wartości 5%"}},
    };
    for (const T& x : tytuly) {
        // Every search uses "Mleko 2%", index 2 (letter C) and "5,00" (shown as 5%). The first
        // lines must be the title lines, a blank " ", then the card line.
        Szukaj(x.tryb, "Mleko 2%", 2, "5,00", x.lista, true, x.wKasie);
        std::vector<std::string> v = x.tytul;
        v.push_back(" ");
        v.push_back(karta);
        std::vector<std::string> jest;
        for (int i = 0; i < static_cast<int>(v.size()); ++i) jest.push_back(w->Memo1.Lines.Strings(i));
        EXPECT_EQ(jest, v) << x.tryb << x.lista << x.wKasie;
    }
}

// The table of one search, line by line.
TEST_F(OknoWyszukiwania, GoldenTable) {
    Otworz(cardgen::Preset("standard"));
    // Reports 19 to 22: a group per report, invoices, a discount, a storno and a rate change.
    w->DateTimePicker1.Choose(kw::TekstNaDate(t.report(19).date));
    w->DateTimePicker2.Choose(kw::TekstNaDate(t.report(22).date));
    Szukaj(kw::WgNazwy, "a", 0, "", false);
    const std::string sciezka = std::string(KW_SEARCH_GOLDEN_DIR) + "/name_part_a.txt";
    const plat::TLines& m = w->Memo1.Lines;
    // With KW_UPDATE_GOLDEN set, the file is rewritten from the memo and the test returns without
    // comparing anything.
    if (std::getenv("KW_UPDATE_GOLDEN")) {
        std::ofstream out(sciezka, std::ios::binary);
        for (int i = 0; i < m.Count(); ++i) out << m[i] << '\n';
        return;
    }
    std::ifstream in(sciezka, std::ios::binary);
    std::vector<std::string> wzor;
    for (std::string l; std::getline(in, l);) wzor.push_back(l);
    ASSERT_FALSE(wzor.empty()) << sciezka;
    // Lines are compared up to the shorter length with ASSERT, so the first differing line stops
    // the test and is named; the line count is compared after that.
    for (int i = 0; i < std::min<int>(m.Count(), static_cast<int>(wzor.size())); ++i)
        ASSERT_EQ(plat::toUtf8(m[i]), plat::toUtf8(wzor[static_cast<std::size_t>(i)])) << "line " << i + 1;
    EXPECT_EQ(m.Count(), static_cast<int>(wzor.size()));
}

}  // namespace

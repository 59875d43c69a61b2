// Taking sale lines apart: receipt sale lines, invoice items, discounts,
// quantities, name normalisation and the rate forms, each as a table of cases
// against the fields the search reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_names.h"
#include "core/lines.h"
#include "reader/globals.h"
#include "sales/search_parse.h"
#include "sales/search_table.h"

namespace {

using kw::StructAnalizowanaLinijka;

// A printed line of width 42: `lewa` and `prawa` with blanks between.
std::string Wiersz(const std::string& lewa, const std::string& prawa) {
    return lewa + std::string(42 - lewa.size() - prawa.size(), ' ') + prawa;
}

plat::TLines Memo(const std::vector<std::string>& linie) {
    plat::TLines m;
    for (const auto& l : linie) m.Add(l);
    return m;
}

struct Paragon {
    const char* powyzej;   // the line above the sale line
    const char* lewa;
    const char* prawa;     // value, blank, letter
    const char* nazwa;
    const char* ilosc;
    const char* cena;
    const char* wartosc;
    const char* stawka;
};

class ParagonTest : public ::testing::TestWithParam<Paragon> {};

TEST_P(ParagonTest, Fields) {
    kw::IloscZnakowWWierszu = 42;
    const Paragon& c = GetParam();
    const plat::TLines m = Memo({c.powyzej, Wiersz(c.lewa, c.prawa) + " "});
    StructAnalizowanaLinijka r;
    r.Data = "01-02-2014";   // fields of the document scan stay
    std::string linijka = m.Strings(1), nazwa;
    kw::PobierzDaneZLinijkiParagonu(r, linijka, m, 1, nazwa);
    EXPECT_EQ(r.Nazwa, c.nazwa);
    EXPECT_EQ(nazwa, c.nazwa);
    EXPECT_EQ(r.Ilosc, c.ilosc);
    EXPECT_EQ(r.Cena, c.cena);
    EXPECT_EQ(r.Wartosc, c.wartosc);
    EXPECT_EQ(r.StawkaPTU, c.stawka);
    EXPECT_EQ(r.Data, "01-02-2014");
}

const std::string Dluga = "Olej rzepakowy tłoczony na zimno 1l       ";

INSTANTIATE_TEST_SUITE_P(
    Cases, ParagonTest,
    ::testing::Values(
        Paragon{"", "Jogurt naturalny 1,5x30,06", "45,09 E", "Jogurt naturalny", "1,5", "30,06", "45,09", "E"},
        Paragon{"", "Pasta Wax 250ml 0,125x30,54", "3,82 B", "Pasta Wax 250ml", "0,125", "30,54", "3,82", "B"},
        Paragon{"", "Chleb Łódź 0,5kg -20% 1x41,43", "41,43 B", "Chleb Łódź 0,5kg -20%", "1", "41,43", "41,43", "B"},
        // The name on the line above, whole, leading and trailing blanks kept.
        Paragon{"  Olej rzepakowy tłoczony na zimno 1l     ", "  2x3,50", "7,00 A",
                "  Olej rzepakowy tłoczony na zimno 1l     ", "2", "3,50", "7,00", "A"},
        // All blanks but the last stay with the name.
        Paragon{"", "Mleko   2x3,00", "6,00 D", "Mleko  ", "2", "3,00", "6,00", "D"},
        // A blank before the "x": no quantity, it stays in the name.
        Paragon{"", "Mleko 2 x3,00", "6,00 D", "Mleko 2", "", "3,00", "6,00", "D"},
        // No "x" at all: the price runs from position 2, the name is the line above.
        Paragon{"POWYŻEJ", "Mleko 3,00", "3,00 A", "POWYŻEJ", "", "leko3,00", "3,00", "A"},
        // A storno keeps its sign in the value.
        Paragon{"", "Jogurt naturalny 0,025x1,70", "-0,04 D", "Jogurt naturalny", "0,025", "1,70", "-0,04", "D"},
        // Tabs in the name become blanks.
        Paragon{"", "Ser\tżółty 1x9,99", "9,99 A", "Ser żółty", "1", "9,99", "9,99", "A"}),
    [](const auto& i) { return kwtest::NazwaPrzypadku(i.index, i.param.lewa); });

struct Faktura {
    std::vector<std::string> ponizej;   // the lines below the item line
    const char* stawka;
};

class FakturaTest : public ::testing::TestWithParam<Faktura> {};

TEST_P(FakturaTest, Fields) {
    kw::IloscZnakowWWierszu = 42;
    std::vector<std::string> l = {Wiersz("Mąka żytnia 1kg", ""), Wiersz("1,5x30,06", "45,09") + "\t\t\t"};
    l.insert(l.end(), GetParam().ponizej.begin(), GetParam().ponizej.end());
    const plat::TLines m = Memo(l);
    StructAnalizowanaLinijka r;
    kw::AnalizujPozycjeFaktury(r, m, 1);
    EXPECT_EQ(r.Nazwa, Wiersz("Mąka żytnia 1kg", ""));
    EXPECT_EQ(r.Ilosc, "1,5");
    EXPECT_EQ(r.Cena, "30,06");
    EXPECT_EQ(r.Wartosc, "45,09");
    EXPECT_EQ(r.StawkaPTU, GetParam().stawka);
}

INSTANTIATE_TEST_SUITE_P(Cases, FakturaTest,
                         ::testing::Values(Faktura{{Wiersz("PTU A 23,00 %", "")}, "A 23%"},
                                           Faktura{{Wiersz("PTU B 8,00 %", "")}, "B 8%"},
                                           Faktura{{Wiersz("PTU C 5,50 %", "")}, "C 5,5%"},
                                           Faktura{{Wiersz("PTU D 0,00 %", "")}, "D 0%"},
                                           Faktura{{Wiersz("PTU E ZWOL.", "")}, "E ZWOL."},
                                           // A PKWiU line puts the PTU line two lines below.
                                           Faktura{{Wiersz("PKWiU 10.61.21.0", ""), Wiersz("PTU A 23,00 %", "")},
                                                   "A 23%"},
                                           // Nothing below: the item still parses, from empty text.
                                           Faktura{{}, "%"}),
                         [](const auto& i) {
                             std::string ponizej;
                             for (const auto& l : i.param.ponizej) ponizej += l + " ";
                             return kwtest::NazwaPrzypadku(i.index, ponizej.empty() ? "nothing below" : ponizej);
                         });

TEST(Rabat, ShownEndingInColumn109AndAmountAdded) {
    kw::IloscZnakowWWierszu = 42;
    const plat::TLines m = Memo({Wiersz("Mleko 2% 1x3,00", "3,00 A") + " ", Wiersz("   rabat 10%", "-0,30") + "   ",
                                 Wiersz("   narzut", "abc") + "   ", Wiersz("Inna", "")});
    const auto r = kw::SprawdzRabat(m, 0);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->tekst.size(), 109u);
    EXPECT_EQ(r->tekst.substr(0, 12), "   rabat 10%");
    EXPECT_EQ(r->tekst.substr(104), "-0,30");
    EXPECT_EQ(r->kwota, -30);
    // Not a number: shown, counts 0.
    const auto z = kw::SprawdzRabat(m, 1);
    ASSERT_TRUE(z);
    EXPECT_EQ(z->tekst.substr(106), "abc");
    EXPECT_EQ(z->kwota, 0);
    // No discount line below, or none at all past the end.
    EXPECT_FALSE(kw::SprawdzRabat(m, 2));
    EXPECT_FALSE(kw::SprawdzRabat(m, 3));
}

TEST(Ilosc, TenThousandths) {
    const std::pair<const char*, const char*> przypadki[] = {
        {"2", "20000"},   {"2,5", "25000"}, {"1,000", "10000"},  {"0,125", "01250"},
        {"-2,5", "-25000"}, {"", "0000"},  {"  3", "30000"},   {"1,23456", "123456"},
    };
    for (const auto& [wej, wyj] : przypadki) {
        std::string s = wej;
        kw::UsunPrzecinekZmienJednostki(s);
        EXPECT_EQ(s, wyj) << wej;
    }
}

TEST(Nazwa, InsignificantCharactersDropped) {
    const std::pair<const char*, const char*> przypadki[] = {
        {"mleko 3,2% 1l", "MLEKO3,21L"},
        {"Mleko 2%", "MLEKO2"},
        {"MLEKO 2 %", "MLEKO2"},
        {"żółć-ąę śń ź", "ŻÓŁĆĄĘŚŃŹ"},
        {"a.b,c/d\\e*f", "A.B,C/D\\EF"},
        {"äü ×", ""},
        {" -*% ", ""},
    };
    for (const auto& [wej, wyj] : przypadki) {
        std::string s = wej;
        kw::UsunZnakiNieznaczace(s);
        EXPECT_EQ(s, wyj) << wej;
    }
}

TEST(Stawka, TypedRateForm) {
    struct P {
        const char* wpisana;
        bool bezProcentu;
        const char* forma;
    };
    const P przypadki[] = {
        {"23", false, "23"},   {"23,00", false, "23"}, {"23.00", false, "23"},  {"23,0", false, "23"},
        {"5,50", false, "5,5"}, {"5.5", false, "5,5"},  {"0", false, "0"},       {"10", false, "10"},
        {"8.00", false, "8"},  {",", false, ""},       {" 2 3 ", false, "23"},  {"23%", true, "23"},
        {"23,00%", true, "23"}, {"23%", false, "23%"},  {"ZW", false, "ZW"},
    };
    for (const P& p : przypadki) EXPECT_EQ(kw::FormaStawki(p.wpisana, p.bezProcentu), p.forma) << p.wpisana;
}

TEST(Stawka, ItemRateText) {
    const std::pair<const char*, const char*> przypadki[] = {
        {"A 23,00%", "23"}, {"C 5,50%", "5,5"}, {"D 0,00%", "0"}, {"B 8,00%", "8"},
        {"E ZW.", "ZW"},    {"A 23%", "23"},    {"E ZWOL.", "ZWOL"}, {"A", ""},
    };
    for (const auto& [wej, wyj] : przypadki) EXPECT_EQ(kw::StawkaZPozycji(wej), wyj) << wej;
}

TEST(Suma, QuantityAndValueTotals) {
    EXPECT_EQ(kw::CenaAnsi10k(15000), "1,5000");
    EXPECT_EQ(kw::CenaAnsi10k(250), "0,0250");
    EXPECT_EQ(kw::CenaAnsi10k(0), "0,0000");
    EXPECT_EQ(kw::CenaAnsi10k(-250), "-0,0250");
    EXPECT_EQ(kw::CenaAnsi10k(15250), "1,5250");
    // Past 32 bits the text goes on the same way.
    EXPECT_EQ(kw::CenaAnsi10k(30000000000LL), "3000000,0000");
    const std::string s = kw::LinijkaSumy(15250, 255);
    EXPECT_EQ(s.size(), 108u);
    EXPECT_EQ(s.substr(0, 5), "Suma:");
    EXPECT_EQ(s.substr(80, 6), "1,5250");   // ends in column 86
    EXPECT_EQ(s.substr(104), "2,55");       // ends in column 108
    EXPECT_EQ(kw::LinijkaSumy(0, 2147483648LL).substr(97), "21474836,48");
}

TEST(Tabela, LineColumns) {
    StructAnalizowanaLinijka r;
    r.Godzina = "08:04:59";
    r.NrDokumentu = "00001";
    r.Nazwa = "Jogurt naturalny";
    r.StawkaPTU = "E ZW.";
    r.Ilosc = "1,5";
    r.Cena = "30,06";
    r.Wartosc = "-45,09";
    r.Waluta = "PLN   ";
    std::string l;
    kw::FormatujLinijkeZestawienia(r, l);
    EXPECT_EQ(l.substr(0, 23), "  08:04:59     00001   ");
    EXPECT_EQ(l.substr(23, 44), "Jogurt naturalny" + std::string(26, ' ') + "  ");
    EXPECT_EQ(l.substr(67, 10), "E ZW.     ");
    EXPECT_EQ(l.substr(77, 9), "      1,5");   // columns 78-86
    EXPECT_EQ(l.substr(86, 11), "      30,06");
    EXPECT_EQ(l.substr(97, 11), "     -45,09");
    EXPECT_EQ(l.substr(108), "  PLN    STORNO");
    EXPECT_EQ(l.size(), 123u);
    // The record keeps its widened fields.
    EXPECT_EQ(r.NrDokumentu, "   00001");
    EXPECT_EQ(r.Nazwa.size(), 42u);
}

}  // namespace

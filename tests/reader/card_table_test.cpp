#include <gtest/gtest.h>

#include <optional>

#include "cardgen/cardgen.h"
#include "cardgen/helpers.h"
#include "core/errors.h"
#include "core/fs.h"
#include "core/lines.h"
#include "core/text.h"
#include "reader/card_table.h"
#include "reader/text_routines.h"
#include "scripted.h"

using namespace plat;

namespace {

struct Obrot {
    std::string kwota, symbol;
};

std::string Prawo(std::string s, int w) {
    kw::DodajSpacje(s, w, kw::SpacjePrzed);
    return s;
}

std::string Nr3(int n) { return Format("%03d", n); }
std::string Nr4(int n) { return Format("%04d", n); }

// A label file as the devices write it (CR LF after every line).
struct Etykieta {
    int karta = 1;
    int od = 1;
    std::string dataOd = "01-03-2014";
    std::optional<int> doNr;      // none: an open card
    std::string dataDo = "20-03-2014";
    std::vector<Obrot> obroty;
    std::vector<std::string> towarzyszace;   // per turnover; default "Obrót podany w walucie ewidencyjnej SYM"
    bool awaria = false;
    std::string tekstAwarii = "Nośnik zamknięty awaryjnie";

    std::string Tekst() const {
        std::vector<std::string> l = {"Nośnik numer:  " + Nr3(karta), "Dane z drukarki o numerze unikatowym: ABC 12345678",
                                      "Etykieta nośnika kopii elektronicznej wydruków",
                                      "Pierwszy raport nr " + Nr4(od) + " z dnia " + dataOd};
        if (doNr) {
            l.push_back("Ostatni rap. nr " + Nr4(*doNr) + " z dnia " + dataDo);
            l.push_back("Data zamknięcia nośnika:  " + dataDo + "  22:00:59");
            for (std::size_t i = 0; i < obroty.size(); ++i) {
                l.push_back("Zarejestrowany obrót:" + Prawo(obroty[i].kwota + " " + obroty[i].symbol, 19));
                l.push_back(i < towarzyszace.size() ? towarzyszace[i]
                                                    : "Obrót podany w walucie ewidencyjnej " + obroty[i].symbol);
            }
            l.push_back("Zerowań RAM" + Prawo("2", 9));
            if (awaria) l.push_back(tekstAwarii);
        }
        std::string t;
        for (const auto& s : l) t += s + "\r\n";
        return t;
    }
};

// The row start of a label: card, dates, numbers (59 characters).
std::string Wiersz(int karta, const std::string& od, const std::string& doD, int nrOd, int nrDo) {
    return "   " + Nr3(karta) + "   " + od + "   " + doD + "   " + "     " + Nr4(nrOd) + "   " + "     " + Nr4(nrDo) +
           "   ";
}

const std::string kNaglowek = "Nośnik   Data od      Data do      Raport od   Raport do   Obrót         ";
const std::string kKreska = "------   ----------   ----------   ---------   ---------   -------------------";
const std::string kKreskaSumy = std::string(59, ' ') + std::string(19, '-');

struct TabelaTest : ::testing::Test {
    kwtest::Harness h;
    std::string folder = fs::IncludeTrailingSep(kwtest::TempDir());
    TLines memo, ukryte, pomocnicze;

    void Zapisz(const Etykieta& e) {
        ASSERT_TRUE(fs::WriteWholeFile(fs::Join(folder, "etykieta_" + Nr3(e.karta) + ".txt"), e.Tekst()));
    }
    std::vector<std::string> Tabela(kw::OpcjeTabeli o = {}) {
        kw::PokazTabeleNosnikow(folder, memo, ukryte, pomocnicze, o);
        std::vector<std::string> v;
        for (int i = 0; i < memo.Count(); ++i) v.push_back(memo.Strings(i));
        return v;
    }
};

}  // namespace

TEST_F(TabelaTest, RowsAndTotalsOfSeveralCardsAndTwoCurrencies) {
    Etykieta e1;
    e1.doNr = 20;
    e1.obroty = {{"1234,56", "PLN"}};
    Etykieta e3;   // 002 is missing: skipped without an error
    e3.karta = 3;
    e3.od = 41;
    e3.dataOd = "10-04-2014";
    e3.doNr = 60;
    e3.dataDo = "30-04-2014";
    e3.obroty = {{"0,05", "PLN"}, {"100,00", "EUR"}};
    Etykieta e4;   // the open card in use
    e4.karta = 4;
    e4.od = 61;
    e4.dataOd = "01-05-2014";
    for (const auto& e : {e1, e3, e4}) Zapisz(e);

    const std::string towPLN = "Obrót podany w walucie ewidencyjnej PLN";
    const std::string towEUR = "Obrót podany w walucie ewidencyjnej EUR";
    std::string otwarty = "   004   01-05-2014   " + std::string(6, ' ') + "----" + std::string(3, ' ') + "     0061   " +
                          std::string(5, ' ') + "----" + std::string(14, ' ') + "--------" + std::string(7, ' ');
    const std::vector<std::string> oczekiwane = {
        kNaglowek,
        kKreska,
        Wiersz(1, "01-03-2014", "20-03-2014", 1, 20) + Prawo("1234,56 PLN", 19) + "   " + towPLN,
        // The same following line is not shown twice.
        Wiersz(3, "10-04-2014", "30-04-2014", 41, 60) + Prawo("0,05 PLN", 19),
        std::string(59, ' ') + Prawo("100,00 EUR", 19) + "   " + towEUR,
        otwarty,
        std::string(25, ' '),
        "Nośnik nie jest zamknięty",
        // The last card is open: no rule and no "Suma"; the totals follow.
        Prawo("1234,61 PLN", 78),
        Prawo("100,00 EUR", 78),
    };
    EXPECT_EQ(Tabela(), oczekiwane);
    EXPECT_EQ(otwarty.size(), 85u);
    EXPECT_TRUE(ukryte.Empty());
    EXPECT_EQ(pomocnicze.Count(), 3);

    // With the open card gone the rule and "Suma" come back.
    ASSERT_EQ(std::remove(fs::Native(fs::Join(folder, "etykieta_004.txt")).c_str()), 0);
    const auto t = Tabela();
    ASSERT_EQ(t.size(), 9u);
    EXPECT_EQ(t[5], kKreskaSumy);
    EXPECT_EQ(t[6], "Suma");
    EXPECT_EQ(t[7], Prawo("1234,61 PLN", 78));
}

TEST_F(TabelaTest, NoLabelAndLabelRange) {
    EXPECT_EQ(Tabela(), std::vector<std::string>{"Brak informacji o nośnikach"});
    // Only open cards: no turnover, no total.
    Etykieta o;
    Zapisz(o);
    EXPECT_EQ(Tabela().size(), 5u);
    // Label 150 is listed by the browsing and search windows only.
    Etykieta e;
    e.karta = 150;
    e.doNr = 20;
    e.obroty = {{"5,00", "PLN"}};
    Zapisz(e);
    EXPECT_EQ(Tabela().size(), 5u);
    kw::OpcjeTabeli szukanie;
    szukanie.OstatniaEtykieta = 254;
    const auto t = Tabela(szukanie);
    EXPECT_EQ(t.back(), Prawo("5,00 PLN", 78));
}

TEST_F(TabelaTest, EmergencyCloseNamesTheCardOnceAndCountsTurnoverOnce) {
    Etykieta bez;   // closed in an emergency with no turnover: its row still names it
    bez.doNr = 20;
    bez.awaria = true;
    Etykieta z;     // with a turnover: the row is not repeated, the total counts it once
    z.karta = 2;
    z.od = 21;
    z.doNr = 30;
    z.obroty = {{"10,00", "PLN"}};
    z.awaria = true;
    z.tekstAwarii = "Nośnik zamknięty awaryjnie, z przyczyn technicznych";   // a comma: no total line of its own
    Zapisz(bez);
    Zapisz(z);
    kw::OpcjeTabeli fv;
    fv.WierszPrzedAwaria = true;
    const std::string rz = Wiersz(2, "01-03-2014", "20-03-2014", 21, 30) + Prawo("10,00 PLN", 19) + "   " +
                           "Obrót podany w walucie ewidencyjnej PLN";
    EXPECT_EQ(Tabela(fv), (std::vector<std::string>{kNaglowek, kKreska, Wiersz(1, "01-03-2014", "20-03-2014", 1, 20),
                                                     "Nośnik zamknięty awaryjnie", " ", rz, z.tekstAwarii, " ",
                                                     kKreskaSumy, "Suma", Prawo("10,00 PLN", 78)}));
    EXPECT_TRUE(h.dialogs.Log().empty());
    // The other windows write no row for a closed label without turnover.
    EXPECT_EQ(Tabela()[2], "Nośnik zamknięty awaryjnie");
}

TEST_F(TabelaTest, TotalsEndOnAnEmptySymbolAndOnOverflow) {
    Etykieta e;
    e.doNr = 20;
    e.obroty = {{"12,34", ""}, {"0,05", "PLN"}};   // the first has no symbol
    Zapisz(e);
    auto t = Tabela();
    EXPECT_EQ(t.back(), Prawo("0,05 PLN", 78));
    EXPECT_EQ(t[t.size() - 2], "Suma");

    // Beyond the 64-bit range (92234 turnovers of the largest amount that fits
    // the column): the overflow line, and no further currency.
    Etykieta a;
    a.doNr = 20;
    a.obroty.assign(92234, Obrot{"999999999999,99", "PLN"});
    a.obroty.push_back({"1,00", "EUR"});
    Zapisz(a);
    t = Tabela();
    EXPECT_EQ(t.back(), Prawo("Przepełnienie wartości dla waluty PLN", 78));
    EXPECT_EQ(t[t.size() - 2], "Suma");
    EXPECT_EQ(ukryte.Count(), 1);   // EUR was never totalled

    // A turnover that is not a number stops the totals with the conversion error.
    Etykieta c;
    c.doNr = 20;
    c.obroty = {{"1,00", "EUR"}, {"-5,00", "PLN"}};
    Zapisz(c);
    EXPECT_THROW(Tabela(), EConvertError);
    EXPECT_EQ(memo.Last(), Prawo("1,00 EUR", 78));
}

// Figures against a generated device with three cards and two currencies.
TEST(TabelaWygenerowana, MatchesTheGeneratorsCardTable) {
    cardgen::Options o;
    o.card = 3;
    o.earlierCardSizes = {15, 15};
    o.writeEarlierCards = true;
    o.days = 10;
    o.currencies = {{1, "PLN"}, {20, "EUR"}};
    const std::string base = kwtest::TempDir();
    const cardgen::Truths t = cardgen::Generate(o, base);
    const cardgen::CardTable oczekiwana = cardgen::CardTableOf(t, 3);

    TLines memo, ukryte, pom;
    kw::PokazTabeleNosnikow(fs::IncludeTrailingSep(t.cardFolder(3)), memo, ukryte, pom, {});
    std::vector<std::string> wiersze;
    for (const auto& r : oczekiwana.rows) {
        for (std::size_t i = 0; i < r.turnovers.size(); ++i) {
            std::string w = i == 0 ? Wiersz(r.card, r.firstDate, r.lastDate, r.firstReport, r.lastReport)
                                   : std::string(59, ' ');
            w += Prawo(kw::CenaAnsi(IntToStr(r.turnovers[i].amount)) + " " + r.turnovers[i].symbol, 19);
            wiersze.push_back(w);
        }
    }
    ASSERT_EQ(memo.Count(), static_cast<int>(2 + wiersze.size() + 2 + oczekiwana.totals.size()));
    for (std::size_t i = 0; i < wiersze.size(); ++i)
        EXPECT_EQ(memo.Strings(static_cast<int>(2 + i)).substr(0, 78), wiersze[i]) << i;
    ASSERT_EQ(oczekiwana.totals.size(), 2u);
    for (std::size_t i = 0; i < oczekiwana.totals.size(); ++i)
        EXPECT_EQ(memo.Strings(static_cast<int>(4 + wiersze.size() + i)),
                  Prawo(kw::CenaAnsi(IntToStr(oczekiwana.totals[i].amount)) + " " + oczekiwana.totals[i].symbol, 78));
}

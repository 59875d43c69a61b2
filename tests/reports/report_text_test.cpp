// The report text of one run (DrukujRaport and the summary blocks) on small
// hand-written daily reports, each showing one rule.
#include <gtest/gtest.h>

#include <memory>

#include "daily_lines.h"
#include "platform/app.h"
#include "core/datetime.h"
#include "core/text.h"
#include "report_fixture.h"
#include "reports/periodic_window.h"

using kwrep::Dobowy;
using kwrep::R42;

namespace {

const std::string D(42, '-');
const std::string B(42, ' ');
const std::string Koniec47 = std::string(42, '-') + "     ";
const std::string Pusta47(47, ' ');
const std::string Niefiskalny = "             # NIEFISKALNY #              ";
const std::string Czas = "#                                 12:34:56";
const std::string BrakZapisow = "               BRAK ZAPISÓW               ";
const std::string Limit = "      PRZEKROCZONO LIMIT ZEROWAŃ RAM";
const std::string Skrocony = "         SKRÓCONY RAPORT OKRESOWY         ";
const std::string SkroconyMiesieczny = "   SKRÓCONY RAPORT OKRESOWY MIESIĘCZNY    ";
const std::string Fiskalny = "       R A P O R T   F I S K A L N Y      ";
const std::string Okresowy = "              O K R E S O W Y             ";
const std::string Miesieczny = "   O K R E S O W Y   M I E S I Ę C Z N Y  ";
const std::string Laczny = "          ŁĄCZNY RAPORT OKRESOWY          ";

class Tekst : public ::testing::Test {
protected:
    void SetUp() override {
        kwrep::UstalZegar();
        Nowe(false);
    }
    void TearDown() override {
        w.reset();
        plat::SetClock({});
    }
    void Nowe(bool bezFaktur) {
        if (bezFaktur) w = std::make_unique<kw::TRaportyOkresowe>();
        else w = std::make_unique<kw::TRaportyOkresoweFV>();
        w->WybranyNumerUnikatowy = "ABC_12345678";
        w->MemoNaglowek.Add("NAGLOWEK");
        w->Label8.SetCaption("0099");
    }
    void Raport(int typ) { w->DrukujRaport(memo, typ, kwrep::Data("01-03-2014"), kwrep::Data("31-03-2014")); }
    std::vector<std::string> Memo() const { return kwrep::Linie(w->Memo1.Lines); }
    void Dodaj(const Dobowy& d) { kwrep::Dopisz(memo, d.Linie()); }
    // Index of the first Memo1 line equal to `l`, or -1.
    int Gdzie(const std::string& l) const {
        const auto v = Memo();
        for (std::size_t i = 0; i < v.size(); ++i)
            if (v[i] == l) return static_cast<int>(i);
        return -1;
    }

    kwtest::Harness h;
    std::unique_ptr<kw::TRaportyOkresoweFV> w;
    plat::TLines memo;
};

TEST_F(Tekst, EmptyRunOfEveryKind) {
    const std::string nr00 = "            Nr rap.  Od 0 do 0            ";
    const std::string daty = "       od 01-03-2014 do 31-03-2014";
    const std::string miesiac = "             Miesiąc: 03-2014";
    const std::vector<std::string> koniec = {BrakZapisow, Czas, B, "               12345678", Koniec47};
    const std::vector<std::string> koniecLimit = {BrakZapisow, D, Limit, D, Czas, B, "               12345678", Koniec47};
    struct Przypadek {
        int typ;
        std::vector<std::string> otwarcie;
    };
    const Przypadek przypadki[] = {
        {1, {"NAGLOWEK", "15-06-2014", D, Niefiskalny, B, Skrocony, daty, B, D}},
        {3, {"NAGLOWEK", "15-06-2014", B, SkroconyMiesieczny, daty, B, D}},
        {5, {"NAGLOWEK", "15-06-2014", D, Niefiskalny, B, Skrocony, nr00, B, D}},
        {2, {"NAGLOWEK", "15-06-2014", D, Fiskalny, Okresowy, B, daty, B, D}},
        {4, {"NAGLOWEK", "15-06-2014", D, Fiskalny, Miesieczny, B, miesiac, B, D}},
        {6, {"NAGLOWEK", "15-06-2014", D, Fiskalny, Okresowy, B, nr00, B, D}},
    };
    for (const bool limit : {false, true}) {
        for (const auto& p : przypadki) {
            w->Memo1.Clear();
            w->PrzekroczonoLimitZerowanRAM = limit;
            Raport(p.typ);
            auto oczekiwane = p.otwarcie;
            for (const auto& l : limit ? koniecLimit : koniec) oczekiwane.push_back(l);
            EXPECT_EQ(Memo(), oczekiwane) << "kind " << p.typ << (limit ? " with the RAM limit" : "");
            // The printed number is formed apart: the panel's text stays.
            EXPECT_EQ(w->WybranyNumerUnikatowy, "ABC_12345678");
        }
    }
}

TEST_F(Tekst, AnyOtherKindWritesNothingButStartsAfresh) {
    w->BrakujaceNumeryRaportow = "7";
    w->FlagiStawekPTU[2] = 5;
    Dodaj(Dobowy{});
    for (const int typ : {0, 7}) {
        Raport(typ);
        EXPECT_TRUE(Memo().empty());
        EXPECT_EQ(w->BrakujaceNumeryRaportow, "");
        EXPECT_EQ(w->FlagiStawekPTU[2], 0);
    }
}

// A rate block where the blank-free rate lines change; "+" for a letter whose
// percentage changed; flags gathered over every block of the report.
TEST_F(Tekst, RateBlocksAndChangeMarks) {
    Dobowy d1{1};
    Dobowy d2{2};
    d2.stawki[0] = "23,00  %";   // blanks only: the same rates
    Dobowy d3{3};
    d3.stawki[0] = "24,00 %";    // a changed percentage
    Dobowy d4{4};
    d4.stawki[0] = "ZW.";        // to exempt: a block, no mark
    Dobowy d5{5};
    d5.stawki[0] = "24,00 %";    // back to the last percentage: a block, no mark
    for (const auto& d : {d1, d2, d3, d4, d5}) Dodaj(d);
    for (const int typ : {3, 4}) {
        w->Memo1.Clear();
        w->ZmianaStawkiPTU[1] = 1;   // left by an earlier abandoned report: printed, then cleared
        Raport(typ);
        const auto m = Memo();
        std::vector<std::string> rateA;
        for (const auto& l : m)
            if (l.rfind("PTU A", 0) == 0) rateA.push_back(l);
        EXPECT_EQ(rateA, (std::vector<std::string>{R42("PTU A", "23,00 %"), R42("PTU A", "24,00 %"), R42("PTU A", "ZW."),
                                                    R42("PTU A", "24,00 %")}))
            << "kind " << typ;
        EXPECT_EQ(w->FlagiStawekPTU[0], 7);
        EXPECT_EQ(w->FlagiStawekPTU[1], 5);
        EXPECT_NE(Gdzie("KWOTA PTU A+                          0,00"), -1) << "kind " << typ;
        EXPECT_NE(Gdzie("KWOTA PTU B+                          0,00"), -1) << "kind " << typ;
        EXPECT_NE(Gdzie("KWOTA PTU C                           0,00"), -1) << "kind " << typ;
        for (int x = 0; x < 7; ++x) EXPECT_EQ(w->ZmianaStawkiPTU[x], 0) << "cleared by the summary block";
        // A block is the line after the start line, the seven rate lines and dashes.
        const int a = Gdzie(R42("03-03-2014", "Nr rap. 0001"));
        ASSERT_NE(a, -1);
        EXPECT_EQ(m[static_cast<std::size_t>(a + 8)], D);
    }
}

TEST_F(Tekst, FlagBitsOfTheRateLines) {
    Dobowy d;
    d.stawki = {"23,00 %", "0,00 %", "ZW.", "---", "ZW. 8 %", "D10,00 %", ""};
    Dodaj(d);
    Raport(3);
    const int oczekiwane[7] = {1 | 4, 1, 2, 0, 1 | 2, 1 | 4, 4};
    for (int x = 0; x < 7; ++x) EXPECT_EQ(w->FlagiStawekPTU[x], oczekiwane[x]) << "letter " << static_cast<char>('A' + x);
}

// Missing numbers are printed before the rate block of the report after the gap.
TEST_F(Tekst, MissingReportNumbers) {
    Dobowy d9{9};
    d9.stawki[2] = "6,00 %";
    for (const auto& d : {Dobowy{5}, Dobowy{6}, d9}) Dodaj(d);
    Raport(3);
    const int brak = Gdzie("BRAK RAPORTU NUMER 7");
    ASSERT_NE(brak, -1);
    const auto m = Memo();
    EXPECT_EQ(m[static_cast<std::size_t>(brak + 1)], D);
    EXPECT_EQ(m[static_cast<std::size_t>(brak + 2)], R42("03-03-2014", "Nr rap. 0009"));
    EXPECT_EQ(w->BrakujaceNumeryRaportow, "");
}

// In the invoice window a count line of a report reprinted without its rate
// block loses the seven rate lines; with its block, or in the invoice-less
// window, it is copied as it is.
TEST_F(Tekst, ItemCountLine) {
    const std::string pozycje = R42("ILOŚĆ POZYCJI", "123");
    Dobowy d1{1};
    d1.sumy = {pozycje};
    Dobowy d2{2};
    d2.sumy = {pozycje};
    Dodaj(d1);
    Dodaj(d2);
    for (const bool bezFaktur : {false, true}) {
        Nowe(bezFaktur);
        Raport(4);
        std::vector<std::string> liczby;
        for (const auto& l : Memo())
            if (l.find("POZYCJI") != std::string::npos) liczby.push_back(l);
        const std::string drugi = bezFaktur ? pozycje : "ILOŚĆ POZYCJI " + std::string(25, ' ') + "116";
        EXPECT_EQ(liczby, (std::vector<std::string>{pozycje, drugi})) << (bezFaktur ? "invoice-less" : "invoices");
    }
}

// A full report reprints each daily report from the line after the currency
// pair's predecessor up to its closing line, and ends it with a block end.
TEST_F(Tekst, FullReportCopiesEachDailyReport) {
    Dobowy d1{1};
    d1.sumy = {R42("SPRZEDAŻ OPOD. PTU A", "10,00"), R42("ILOŚĆ PARAGONÓW", "1")};
    memo.Add("a receipt before the daily report");
    Dodaj(d1);
    memo.Add("a print after it");
    Raport(6);
    const auto m = Memo();
    const int s = Gdzie(R42("03-03-2014", "Nr rap. 0001"));
    ASSERT_NE(s, -1);
    const std::vector<std::string> dalej(m.begin() + s + 8, m.begin() + s + 14);
    EXPECT_EQ(dalej, (std::vector<std::string>{D, R42("WALUTA EWIDENCYJNA", "PLN"), R42("OBOWIĄZUJE OD", "01-01-2014"),
                                               R42("SPRZEDAŻ OPOD. PTU A", "10,00"), R42("ILOŚĆ PARAGONÓW", "1"), Pusta47}));
    EXPECT_EQ(Gdzie("a receipt before the daily report"), -1);
    EXPECT_EQ(Gdzie("a print after it"), -1);
    EXPECT_EQ(m[static_cast<std::size_t>(s + 14)], B);
    EXPECT_EQ(m[static_cast<std::size_t>(s + 15)], Laczny);
}

// A copy that never meets its closing line (a damaged file) stops at the
// last gathered line and still ends its block; the summary follows.
TEST_F(Tekst, CopyWithoutClosingLineStopsAtTheLastLine) {
    Dobowy d1{1};
    Dobowy d2{2};
    d2.sumy = {R42("ILOŚĆ PARAGONÓW", "3"), "the last gathered line"};
    d2.zamkniety = false;
    Dodaj(d1);
    Dodaj(d2);
    Raport(4);
    const int ostatnia = Gdzie("the last gathered line");
    ASSERT_NE(ostatnia, -1);
    const auto m = Memo();
    EXPECT_EQ(m[static_cast<std::size_t>(ostatnia + 1)], Pusta47);
    EXPECT_EQ(m[static_cast<std::size_t>(ostatnia + 3)], Laczny);
    EXPECT_NE(Gdzie("ILOŚĆ PARAGONÓW                          3"), -1);
}

// Lines but no start line: the summary's currency lines are empty.
TEST_F(Tekst, RunWithoutStartLineHasEmptyCurrencyLines) {
    memo.Add(R42("WALUTA EWIDENCYJNA", "PLN"));
    memo.Add("a line");
    for (const int typ : {3, 4}) {
        w->Memo1.Clear();
        Raport(typ);
        const int paragony = Gdzie("ILOŚĆ PARAGONÓW                          0");
        ASSERT_NE(paragony, -1) << "kind " << typ;
        const auto m = Memo();
        EXPECT_EQ(m[static_cast<std::size_t>(paragony + 1)], "");
        EXPECT_EQ(m[static_cast<std::size_t>(paragony + 2)], "");
        EXPECT_EQ(m[static_cast<std::size_t>(paragony + 3)], D);
    }
}

// The label block follows the card's last daily report in the full report by
// dates only; every other reprinted report ends with 47 blanks.
TEST_F(Tekst, LabelBlockAfterTheCardsLastReport) {
    w->ComboBox_NumerNosnika.Add("001");
    w->ComboBox_NumerNosnika.SetItemIndex(0);
    w->ComboBox_NumerUnikatowy.Add("ABC 12345678");
    w->ComboBox_NumerUnikatowy.SetItemIndex(0);
    w->Label7.SetCaption("0001");
    w->Label10.SetCaption("01-03-2014 - 05-03-2014");
    Dodaj(Dobowy{98});
    Dodaj(Dobowy{99});
    w->NumerRaportuOd = 98;
    w->NumerRaportuDo = 99;
    const std::vector<std::string> etykieta = {"  ETYKIETA NOŚNIKA KOPII ELEKTRONICZNEJ   ",
                                               "             Numer nośnika: 001",
                                               "     Zawiera dane z kasy: ABC 12345678",
                                               "       Okres: 01-03-2014 - 05-03-2014",
                                               "           Od rap. nr 0001 do 0099",
                                               Koniec47};
    Raport(2);
    auto m = Memo();
    EXPECT_EQ(m[7], "           Nr rap.  Od 98 do 99           ");
    const int e = Gdzie(etykieta[0]);
    ASSERT_NE(e, -1);
    EXPECT_EQ(std::vector<std::string>(m.begin() + e, m.begin() + e + 6), etykieta);
    EXPECT_EQ(m[static_cast<std::size_t>(e - 1)], R42("OBOWIĄZUJE OD", "01-01-2014"));
    int puste = 0;
    for (const auto& l : m) puste += l == Pusta47;
    EXPECT_EQ(puste, 1);   // after report 98 only

    for (const int typ : {4, 6}) {
        w->Memo1.Clear();
        Raport(typ);
        EXPECT_EQ(Gdzie(etykieta[0]), -1) << "kind " << typ;
        puste = 0;
        for (const auto& l : Memo()) puste += l == Pusta47;
        EXPECT_EQ(puste, 2) << "kind " << typ;
    }
    // A range that ends before the card's last report has no label block.
    w->Label8.SetCaption("0120");
    w->Memo1.Clear();
    Raport(2);
    EXPECT_EQ(Gdzie(etykieta[0]), -1);
}

struct Suma {
    kw::StructSumaRaportu s;
    Suma() { kw::ZerujStruktureRaportu(s); }
};

TEST_F(Tekst, SummaryOfZeroedSums) {
    Suma z;
    const std::vector<std::string> srodek = {R42("ŁĄCZNA KWOTA PTU", "0,00"),
                                             R42("ŁĄCZNA NALEŻNOŚĆ", "0,00"),
                                             R42("ILOŚĆ PARAGONÓW", "0"), "", ""};
    const std::string nr00 = "            Nr rap.  Od 0 do 0            ";
    const std::string numer = "               ABC 12345678";
    struct Przypadek {
        bool pelny;
        int kod;
        std::string zakres;
        std::vector<std::string> zamkniecie;
    };
    const Przypadek przypadki[] = {
        {false, 2, "       od  do ", {D, Niefiskalny, D, Czas, B, numer}},
        {false, 4, "             Miesiąc: ", {D, Niefiskalny, D, Czas, B, numer}},
        {false, 6, "       od  do ", {D, Niefiskalny, D, Czas, B, numer}},
        {true, 2, "      od  do ", {D, Czas, B, numer}},
        {true, 4, "       od  do ", {D, Czas, B, numer}},
        {true, 6, "       od  do ", {D, Czas, B, numer}},
    };
    for (const auto& p : przypadki) {
        w->Memo1.Clear();
        if (p.pelny) w->DrukujCzescRaportuPelnego(z.s, p.kod);
        else w->DrukujCzescRaportu(z.s, p.kod);
        std::vector<std::string> oczekiwane = {B, Laczny, B, p.zakres, nr00, D};
        oczekiwane.insert(oczekiwane.end(), srodek.begin(), srodek.end());
        oczekiwane.insert(oczekiwane.end(), p.zamkniecie.begin(), p.zamkniecie.end());
        EXPECT_EQ(Memo(), oczekiwane) << (p.pelny ? "full " : "short ") << p.kod;
    }
}

TEST_F(Tekst, SummaryRows) {
    Suma z;
    auto& s = z.s;
    s.SprzedazOpod[0] = 123456;
    s.SprzedazOpodFV[0] = 5;
    s.SprzedazZwol[4] = 700;
    s.KwotaPtu[0] = 2839;
    s.KwotaPtuFV[6] = 2300;
    s.IloscParagonow = 12;
    s.IloscFaktur = 2;
    s.IloscParagonowAnulowanych = 3;
    s.WartoscParagonowAnulowanych = 1250;
    s.NumerZerowaniaRAM = 7;
    s.NumerPierwszegoRaportu = 9;
    s.NumerOstatniegoRaportu = 10;
    s.DataPierwszegoRaportu = "01-03-2014";
    s.DataOstatniegoRaportu = "02-03-2014";
    s.LinijkaWaluty = "WALUTA";
    s.LinijkaPoWalucie = "PO";
    w->FlagiStawekPTU[0] = 1 | 4;
    w->FlagiStawekPTU[4] = 2;
    w->FlagiStawekPTU[6] = 4;
    w->ZmianaStawkiPTU[6] = 1;
    w->PrzekroczonoLimitZerowanRAM = true;

    const auto blok = [&](bool pelny, bool faktury) {
        w->Memo1.Clear();
        w->ZawieraFaktury = faktury;
        if (pelny) w->DrukujCzescRaportuPelnego(s, 6);
        else w->DrukujCzescRaportu(s, 6);
        const auto m = Memo();
        return std::vector<std::string>(m.begin() + 4, m.end());
    };
    const std::vector<std::string> zFakturami = {
        "            Nr rap.  Od 9 do 10           ",
        D,
        R42("SPRZEDAŻ OPOD. PTU A", "1234,56"),
        R42("SPRZEDAŻ OPOD. PTU AFV", "0,05"),
        R42("SPRZEDAŻ ZWOL. PTU E", "7,00"),
        R42("SPRZEDAŻ ZWOL. PTU EFV", "0,00"),
        R42("KWOTA PTU A", "28,39"),
        R42("KWOTA PTU G+", "0,00"),
        R42("KWOTA PTU AFV", "0,00"),
        R42("KWOTA PTU GFV+", "23,00"),
        R42("ŁĄCZNA KWOTA PTU", "51,39"),
        R42("ŁĄCZNA NALEŻNOŚĆ", "1293,00"),
        R42("ZEROWANIE RAM", "7"),
        R42("PARAGONÓW ANULOWANYCH 3", "12,50"),
        R42("ILOŚĆ PARAGONÓW", "12"),
        R42("ILOŚĆ FAKTUR", "2"),
        "WALUTA",
        "PO",
        D,
        Niefiskalny,
        D,
        Limit,
        D,
        Czas,
        B,
        "               ABC 12345678"};
    EXPECT_EQ(blok(false, true), zFakturami);
    for (int x = 0; x < 7; ++x) EXPECT_EQ(w->ZmianaStawkiPTU[x], 0);

    // Without invoices met: no invoice row; the short block leaves the invoice
    // tax out of the total, the full block counts it.
    const std::vector<std::string> bezFaktur = blok(false, false);
    EXPECT_EQ(std::vector<std::string>(bezFaktur.begin() + 2, bezFaktur.begin() + 8),
              (std::vector<std::string>{R42("SPRZEDAŻ OPOD. PTU A", "1234,56"),
                                        R42("SPRZEDAŻ ZWOL. PTU E", "7,00"),
                                        R42("KWOTA PTU A", "28,39"),
                                        R42("KWOTA PTU G", "0,00"),
                                        R42("ŁĄCZNA KWOTA PTU", "28,39"),
                                        R42("ŁĄCZNA NALEŻNOŚĆ", "1293,00")}));
    const std::vector<std::string> pelny = blok(true, false);
    EXPECT_EQ(pelny[6], R42("ŁĄCZNA KWOTA PTU", "51,39"));
    EXPECT_EQ(std::vector<std::string>(pelny.end() - 6, pelny.end()),
              (std::vector<std::string>{D, Limit, D, Czas, B, "               ABC 12345678"}));

    // The cancelled-receipt line: an overflow alone, nothing for none.
    s.IloscParagonowAnulowanych = -9997;
    auto m = blok(false, false);
    EXPECT_EQ(m[9], "PARAGONÓW ANULOWANYCH        PRZEPEŁNIENIE");
    s.IloscParagonowAnulowanych = 0;
    s.NumerZerowaniaRAM = 0;
    m = blok(false, false);
    EXPECT_EQ(m[8], R42("ILOŚĆ PARAGONÓW", "12"));
}

TEST_F(Tekst, InvoicelessWindowSummary) {
    Nowe(true);
    Suma z;
    z.s.KwotaPtu[0] = 100;
    z.s.KwotaPtuFV[0] = 900;   // never filled in this window; never counted
    w->FlagiStawekPTU[0] = 1 | 4;
    w->DrukujCzescRaportu(z.s, 4);
    auto m = Memo();
    EXPECT_EQ(m.back(), "               12345678");
    EXPECT_EQ(m[8], R42("ŁĄCZNA KWOTA PTU", "1,00"));
    EXPECT_EQ(m[9], R42("ŁĄCZNA NALEŻNOŚĆ", "1,00"));
    w->Memo1.Clear();
    w->DrukujCzescRaportuPelnego(z.s, 4);
    EXPECT_EQ(Memo().back(), "               ABC 12345678");
    EXPECT_EQ(w->WybranyNumerUnikatowy, "ABC_12345678");
}

}  // namespace

namespace {

// Nothing calls it; it is kept as the window has it.
TEST_F(Tekst, MonthlyShortHeaderBlock) {
    w->ComboBox3.Add("2014\\03");
    w->ComboBox3.SetItemIndex(0);
    kwrep::Dopisz(w->UkryteMemoPomocnicze, Dobowy{12}.Linie());
    w->DrukujNaglowekSkroconegoRaportuMiesiecznego(0);
    std::vector<std::string> oczekiwane = {"NAGLOWEK", "15-06-2014", D, Niefiskalny, B, SkroconyMiesieczny,
                                           "             Miesiąc: 03-2014", B, "Nr rap. Od  0012", D};
    const auto linie = Dobowy{12}.Linie();
    oczekiwane.insert(oczekiwane.end(), linie.begin() + 1, linie.begin() + 9);
    oczekiwane.push_back(D);
    EXPECT_EQ(Memo(), oczekiwane);
}

}  // namespace

namespace {

// A daily report that closes within its seven rate lines, at the end of the
// gathered lines: the rate lines past the end read as empty, no box is shown,
// and the report ends with its summary block.
TEST_F(Tekst, ShortDailyReportAtTheEnd) {
    memo.Add(std::string(42, '-') + "\t\t");
    memo.Add(R42("03-03-2014", "Nr rap. 0004"));
    memo.Add(R42("PTU A", "23,00 %"));
    memo.Add(R42("ILOŚĆ PARAGONÓW", "2"));
    memo.Add(R42("00009/0004", "20:00:00") + " \t");
    for (const int typ : {3, 4}) {
        w->Memo1.Clear();
        Raport(typ);
        EXPECT_NE(Gdzie(Laczny), -1) << "kind " << typ;
        EXPECT_NE(Gdzie(R42("ILOŚĆ PARAGONÓW", "2")), -1) << "kind " << typ;
        if (typ == 4) {
            EXPECT_NE(Gdzie(Pusta47), -1);
        }
        EXPECT_TRUE(h.dialogs.Texts().empty());
    }
}

}  // namespace

// The short report by dates serves a pending Esc once more before its summary
// block: a key that arrives after the last daily report still stops it.
TEST_F(Tekst, EscAfterTheLastDailyReportStopsBeforeTheSummary) {
    plat::Application.SetThrottleMs(0);
    plat::ScopeGuard przywroc([] { plat::Application.SetThrottleMs(20); });
    for (int n = 1; n <= 3; ++n) {
        Dobowy d;
        d.numer = n;
        Dodaj(d);
    }
    for (const bool tak : {true, false}) {
        w->Memo1.Clear();
        w->PrzerwijOperacje = 0;
        h.dialogs.Answer(tak);
        // Messages are served at each of the three daily reports; the key comes
        // with the pass after the last one.
        h.dialogs.OnPump(h.dialogs.pumps + 4, [this] { w->PrzerwijOperacje = 1; });
        Raport(1);
        EXPECT_TRUE(h.dialogs.Saw("Czy przerwać operację?"));
        EXPECT_EQ(Gdzie(Laczny) >= 0, !tak) << (tak ? "Yes: no summary block" : "No: the summary block");
        EXPECT_EQ(w->PrzerwijOperacje, tak ? 1 : 0);
    }
}

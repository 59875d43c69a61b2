// "Pokaż" on generated cards: the figures of every driver against what the
// generator wrote, the checks of the range, the currency runs, the month's
// pickers, the empty month, errors inside a build, and the card left as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "cardgen/helpers.h"
#include "platform/app.h"
#include "core/errors.h"
#include "core/text.h"
#include "reader/text_routines.h"
#include "report_fixture.h"
#include "summaries.h"

using kwrep::Okno;

namespace {

const std::string Pusta47(47, ' ');
const std::string Etykieta = "  ETYKIETA NOŚNIKA KOPII ELEKTRONICZNEJ   ";

using kwrep::Kwota;
using kwrep::Laczny;
using kwrep::Podsumowania;

void PorownajZPrawda(const Okno& k, const std::vector<int>& numery, const std::string& jak) {
    kwrep::PorownajZPrawda(k.t(), k.Linie(), numery, jak);
}

// Every file below a folder, by relative path.
std::map<std::string, std::string> Drzewo(const std::string& folder) {
    std::map<std::string, std::string> d;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        d[std::filesystem::relative(e.path(), folder).string()] = s.str();
    }
    return d;
}

int Ile(const std::vector<std::string>& m, const std::string& l) {
    int n = 0;
    for (const auto& x : m) n += x == l;
    return n;
}

std::string Zmiana(int n) {
    return "W zadanym zakresie raportu nastąpiła " + std::to_string(n) +
           " krotna zmiana waluty ewidencyjnej.\r\nRaport został podzielony na " + std::to_string(n + 1) +
           " rap. Oddzielnie dla każdej z walut.";
}

// The standard card: 40 reports from 03-03-2014, rates changed at 21, PLN to
// EUR at 31 (02-04-2014), RAM resets at 12 and 13, report 17 missing.
class Sterowniki : public ::testing::Test {
protected:
    Okno k{cardgen::Preset("standard")};
};

TEST_F(Sterowniki, EveryDriverAgainstTheGeneratorsFigures) {
    const auto przed = Drzewo(k.t().outputFolder);
    const auto& t = k.t();

    for (const bool pelny : {false, true}) {
        const std::string rodzaj = pelny ? "full" : "short";
        // A month without a change of currency: one monthly report.
        k.Komunikaty();
        k.Miesiecznie("2014\\03", pelny);
        const auto marzec = cardgen::ReportsBetween(t, 1, "01-03-2014", "31-03-2014");
        PorownajZPrawda(k, marzec, "March " + rodzaj);
        const auto bloki = Podsumowania(k.Linie());
        ASSERT_EQ(bloki.size(), 1u);
        EXPECT_EQ(bloki[0].daty, pelny ? "od 03-03-2014 do 31-03-2014" : "Miesiąc: 03-2014");
        EXPECT_TRUE(k.Komunikaty().empty());

        // April changes its currency: reports by dates over the month.
        k.Miesiecznie("2014\\04", pelny);
        PorownajZPrawda(k, cardgen::ReportsBetween(t, 1, "01-04-2014", "30-04-2014"), "April " + rodzaj);
        EXPECT_EQ(k.Komunikaty(), std::vector<std::string>{Zmiana(1)});

        k.WgDat("10-03-2014", "05-04-2014", pelny);
        PorownajZPrawda(k, cardgen::ReportsBetween(t, 1, "10-03-2014", "05-04-2014"), "dates " + rodzaj);
        const auto daty = Podsumowania(k.Linie());
        ASSERT_EQ(daty.size(), 2u);
        // The short report shows the range's ends and the cut; the full one
        // the dates of its first and last daily report, the same here.
        EXPECT_EQ(daty[0].daty, "od 10-03-2014 do 01-04-2014");
        EXPECT_EQ(daty[1].daty, "od 02-04-2014 do 05-04-2014");

        k.WgNumerow(5, 35, pelny);
        PorownajZPrawda(k, cardgen::ReportsOf(t, 1, 5, 35), "numbers " + rodzaj);
        if (pelny) {
            // Every daily report of the range printed again, each ending a printer block.
            const auto m = k.Linie();
            EXPECT_EQ(Ile(m, Pusta47), static_cast<int>(cardgen::ReportsOf(t, 1, 5, 35).size()));
            EXPECT_EQ(Ile(m, "BRAK RAPORTU NUMER 17"), 1);
        }
    }
    EXPECT_EQ(Drzewo(k.t().outputFolder), przed) << "the card folder was written to";
}

TEST_F(Sterowniki, WholeCardByDatesEndsWithTheLabelBlock) {
    k.WgDat("03-03-2014", "11-04-2014", true);
    const auto m = k.Linie();
    ASSERT_EQ(Ile(m, Etykieta), 1);
    EXPECT_EQ(Ile(m, Pusta47), static_cast<int>(cardgen::ReportsOf(k.t(), 1).size()) - 1);
    PorownajZPrawda(k, cardgen::ReportsOf(k.t(), 1), "whole card");
}

TEST_F(Sterowniki, RefusedRanges) {
    const std::string zleDaty = "Data początkowa musi być wcześniejsza niż data końcowa!";
    const std::string zleNumery = "Numer początkowy musi być mniejszy niż numer końcowy!";
    auto& w = k.w();
    const auto wybierz = [&](const char* od, const char* do_, const char* n1, const char* n2) {
        w.DateTimePicker1.Choose(kwrep::Data(od));
        w.DateTimePicker2.Choose(kwrep::Data(do_));
        w.ComboBox6.Choose(w.ComboBox6.IndexOf(n1));
        w.ComboBox7.Choose(w.ComboBox7.IndexOf(n2));
    };
    struct Przypadek {
        int typ;
        const char *od, *do_, *n1, *n2;
        std::string komunikat;
    };
    const Przypadek przypadki[] = {
        {1, "05-03-2014", "04-03-2014", "1", "2", zleDaty},
        {2, "04-03-2014", "05-03-2014", "10", "9", zleNumery},
        {2, "05-03-2014", "04-03-2014", "5", "6", zleDaty},   // the pickers, though unused
    };
    for (const auto& p : przypadki) {
        for (const bool pelny : {false, true}) {
            wybierz("04-03-2014", "05-03-2014", "1", "3");
            k.WgNumerow(1, 3, false);   // some text, to see it go
            ASSERT_FALSE(k.Linie().empty());
            k.Komunikaty();
            wybierz(p.od, p.do_, p.n1, p.n2);
            w.RadioGroup1.Choose(p.typ);
            w.RadioGroup2.Choose(pelny ? 1 : 0);
            k.Pokaz();
            EXPECT_EQ(k.Komunikaty(), std::vector<std::string>{p.komunikat}) << p.typ << " " << pelny;
            EXPECT_TRUE(k.Linie().empty());
            EXPECT_TRUE(w.Memo1.Visible());
            EXPECT_FALSE(w.ProgressBar1.Visible());
            EXPECT_FALSE(w.Busy());
        }
    }
    // Equal ends pass; 9 and 10 are compared as numbers.
    k.WgDat("05-03-2014", "05-03-2014", false);
    EXPECT_EQ(Podsumowania(k.Linie()).size(), 1u);
    k.WgNumerow(9, 10, false);
    EXPECT_EQ(Podsumowania(k.Linie())[0].numery, "Nr rap.  Od 9 do 10");
    k.WgNumerow(7, 7, true);
    EXPECT_EQ(Podsumowania(k.Linie())[0].numery, "Nr rap.  Od 7 do 7");
    EXPECT_TRUE(k.Komunikaty().empty());
}

TEST_F(Sterowniki, MonthlyDriversGiveThePickersBack) {
    k.w().DateTimePicker1.Choose(kwrep::Data("07-03-2014"));
    k.w().DateTimePicker2.Choose(kwrep::Data("09-03-2014"));
    for (const char* miesiac : {"2014\\03", "2014\\04"}) {
        for (const bool pelny : {false, true}) {
            k.Miesiecznie(miesiac, pelny);
            EXPECT_FALSE(k.Linie().empty());
            EXPECT_EQ(k.w().DateTimePicker1.Date(), kwrep::Data("07-03-2014"));
            EXPECT_EQ(k.w().DateTimePicker2.Date(), kwrep::Data("09-03-2014"));
        }
    }
}

// Currency A, B, A: three reports and the message with 2 and 3.
TEST(Waluty, ThreeRunsInTheMonth) {
    cardgen::Options o = cardgen::Preset("tiny");
    o.days = 6;
    o.currencies = {{1, "PLN"}, {3, "EUR"}, {5, "PLN"}};
    Okno k(o);
    k.Miesiecznie("2014\\03", false);
    PorownajZPrawda(k, cardgen::ReportsOf(k.t(), 1), "A, B, A");
    EXPECT_EQ(k.Komunikaty(), std::vector<std::string>{Zmiana(2)});
    EXPECT_EQ(k.w().IloscZmianWaluty, 2);
    const auto bloki = Podsumowania(k.Linie());
    ASSERT_EQ(bloki.size(), 3u);
    // The month's outer days; the cuts at the reports' own dates.
    EXPECT_EQ(bloki[0].daty, "od 01-03-2014 do 04-03-2014");
    EXPECT_EQ(bloki[1].daty, "od 05-03-2014 do 06-03-2014");
    EXPECT_EQ(bloki[2].daty, "od 07-03-2014 do 31-03-2014");
}

// The day folders of a range across the new year; reports outside it are not read.
TEST(Dni, RangeAcrossTheNewYear) {
    cardgen::Options o = cardgen::Preset("tiny");
    o.firstYear = 2013;
    o.firstMonth = 12;
    o.firstDay = 28;
    o.days = 8;
    Okno k(o);
    k.WgDat("30-12-2013", "02-01-2014", true);
    PorownajZPrawda(k, cardgen::ReportsBetween(k.t(), 1, "30-12-2013", "02-01-2014"), "new year");
    EXPECT_EQ(Podsumowania(k.Linie())[0].numery, "Nr rap.  Od 3 do 6");
    k.Miesiecznie("2013\\12", false);
    EXPECT_EQ(Podsumowania(k.Linie())[0].numery, "Nr rap.  Od 1 do 4");
    EXPECT_EQ(Podsumowania(k.Linie())[0].daty, "Miesiąc: 12-2013");
}

// A month folder without report files: its empty report, no header, no box.
TEST(PustyMiesiac, GivesTheEmptyReport) {
    cardgen::Options o = cardgen::Preset("tiny");
    const std::string folder = kwtest::TempDir() + "/pusty";
    {
        // The empty month is made before the window opens on the card.
        const cardgen::Truths t = cardgen::Generate(o, folder);
        std::filesystem::create_directories(t.targetFolder() + "/2014/05");
    }
    kwrep::UstalZegar();
    kwtest::Harness h;
    kw::FolderKopiiElektronicznej = folder + "/ABC_12345678.001/";
    kw::TRaportyOkresoweFV w;
    w.Show();
    ASSERT_EQ(w.ComboBox3.Text(), "2014\\05");
    for (const bool pelny : {false, true}) {
        w.RadioGroup2.Choose(pelny ? 1 : 0);
        plat::Application.Guard([&] { w.BitBtn9Click(); });
        const auto m = kwrep::Linie(w.Memo1.Lines);
        ASSERT_GE(m.size(), 2u);
        EXPECT_EQ(m[0], "15-06-2014") << "no device header";
        EXPECT_EQ(Ile(m, "               BRAK ZAPISÓW               "), 1);
        EXPECT_EQ(m.back(), std::string(42, '-') + "     ");
        EXPECT_TRUE(h.dialogs.Texts().empty());
    }
    w.Hide();
    plat::SetClock({});
}

// A daily report with an amount that is no number: the conversion error ends
// the build in the exception box; the window is idle again, with what was
// written kept and the month's pickers given back.
TEST(Bledy, ErrorInsideABuild) {
    cardgen::Options o = cardgen::Preset("tiny");
    o.days = 4;
    Okno k(o);
    // Report 3's first taxed-sales amount spoiled in place (same length).
    const std::string plik = k.t().targetFolder() + "/" + k.t().report(3).dir + "/0003.txt";
    std::string bajty;
    {
        std::ifstream in(plik, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        bajty = s.str();
    }
    const std::string opod = "SPRZEDAŻ OPOD. PTU";
    const std::size_t p = bajty.find(opod);
    ASSERT_NE(p, std::string::npos);
    const std::size_t przecinek = bajty.find(',', p);
    bajty[przecinek - 1] = 'x';
    std::ofstream(plik, std::ios::binary) << bajty;

    k.w().DateTimePicker1.Choose(kwrep::Data("07-03-2014"));
    for (const bool pelny : {false, true}) {
        k.Komunikaty();
        k.Miesiecznie("2014\\03", pelny);
        ASSERT_EQ(k.Komunikaty().size(), 1u);
        EXPECT_EQ(k.h.dialogs.Log().back().kind, plat::MsgKind::Exception);
        EXPECT_NE(k.h.dialogs.Log().back().text.find("is not a valid integer value"), std::string::npos);
        const auto m = k.Linie();
        EXPECT_TRUE(Podsumowania(m).empty());
        if (pelny) {
            // Reports 1 and 2 were printed again before report 3 failed.
            EXPECT_EQ(Ile(m, Pusta47), 2);
        }
        EXPECT_TRUE(k.w().Memo1.Visible());
        EXPECT_FALSE(k.w().ProgressBar1.Visible());
        EXPECT_FALSE(k.w().Label11.Visible());
        EXPECT_FALSE(k.w().Label13.Visible());
        EXPECT_FALSE(k.w().Label14.Visible());
        EXPECT_FALSE(k.w().Busy());
        EXPECT_EQ(k.w().DateTimePicker1.Date(), kwrep::Data("07-03-2014"));
    }
}

}  // namespace

namespace {

// Every driver over the whole card of other generated cards: three reports a
// day on an open third card, 57 columns, no invoices.
class Karty : public ::testing::TestWithParam<const char*> {};

TEST_P(Karty, EveryDriverOverTheWholeCard) {
    Okno k{cardgen::Preset(GetParam())};
    const auto& t = k.t();
    const auto numery = cardgen::ReportsOf(t, t.targetCard);
    ASSERT_FALSE(numery.empty());
    const std::string od = t.report(numery.front()).date, do_ = t.report(numery.back()).date;
    for (const bool pelny : {false, true}) {
        const std::string rodzaj = pelny ? " full" : " short";
        k.WgDat(od, do_, pelny);
        PorownajZPrawda(k, numery, "dates" + rodzaj);
        k.WgNumerow(numery.front(), numery.back(), pelny);
        PorownajZPrawda(k, numery, "numbers" + rodzaj);
        for (int i = 0; i < k.w().ComboBox3.Count(); ++i) {
            const std::string miesiac = k.w().ComboBox3.Item(i);   // YYYY\MM
            const std::string mm = miesiac.substr(5, 2) + "-" + miesiac.substr(0, 4);
            k.Miesiecznie(miesiac, pelny);
            PorownajZPrawda(k, cardgen::ReportsBetween(t, t.targetCard, "01-" + mm, "31-" + mm), miesiac + rodzaj);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Presety, Karty, ::testing::Values("multicard", "wide", "invoiceless"),
                         [](const auto& i) { return std::string(i.param); });

}  // namespace

namespace {

// No device or no card listed: "Pokaż" does nothing, without a box.
TEST(BezKarty, ShowDoesNothing) {
    kwtest::Harness h;
    for (const bool bezFaktur : {false, true}) {
        kw::FolderKopiiElektronicznej = kwtest::TempDir() + "/";
        std::unique_ptr<kw::TRaportyOkresoweFV> w;
        if (bezFaktur) w = std::make_unique<kw::TRaportyOkresowe>();
        else w = std::make_unique<kw::TRaportyOkresoweFV>();
        w->Show();
        w->Memo1.Lines.Add("kept");
        plat::Application.Guard([&] { w->BitBtn9Click(); });
        EXPECT_EQ(kwrep::Linie(w->Memo1.Lines), std::vector<std::string>{"kept"});
        EXPECT_TRUE(h.dialogs.Texts().empty());
        w->Hide();
    }
}

}  // namespace

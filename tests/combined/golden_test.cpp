// The exact Memo1 lines of both kinds of the combined report over small
// generated devices, kept as golden files (CP1250, one Memo1 line a line).
// Each file was read line by line against the report rules before it was
// added; a change to one is a change of the report text and needs the same reading.
//   KW_UPDATE_GOLDEN=1 rewrites the files from what the window writes now.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "fixture.h"
#include "golden.h"
#include "core/text.h"

namespace {

void porownaj(const std::string& nazwa, const std::vector<std::string>& linie) {
    kwtest::PorownajZeWzorcem(KW_GOLDEN_DIR, nazwa, linie);
}

struct Przypadek {
    const char* nazwa;
    int szerokosc;
    bool faktury;
};

class Wzorce : public ::testing::TestWithParam<Przypadek> {};

TEST_P(Wzorce, ShortAndFullOverEveryCard) {
    const Przypadek& p = GetParam();
    kw::ZerujStanLacznych();
    const int szerokosc = kw::IloscZnakowWWierszu;
    kw::IloscZnakowWWierszu = p.szerokosc;
    const kwlacz::Urzadzenie u(kwlacz::MaleUrzadzenie(p.szerokosc, p.faktury));
    for (const bool pelny : {false, true}) {
        kwlacz::Okno o;
        kwlacz::CalyRaport(o, u, pelny);
        EXPECT_EQ(o.Komunikaty(), std::vector<std::string>{kwlacz::BrakEtykiety(3)});
        porownaj(std::string(p.nazwa) + (pelny ? "_full" : "_short"), o.Linie());
    }
    EXPECT_TRUE(u.BezZmian());
    kw::IloscZnakowWWierszu = szerokosc;
}

INSTANTIATE_TEST_SUITE_P(Urzadzenia, Wzorce,
                         ::testing::Values(Przypadek{"w42_invoices", 42, true}, Przypadek{"w57_no_invoices", 57, false}),
                         [](const auto& i) { return std::string(i.param.nazwa); });

}  // namespace

namespace {

// An empty block (no report files were joined): the fixed texts of each kind,
// no summary, and the block left open for the printer.
TEST(PustyBlok, FixedTextsOfBothKinds) {
    kw::ZerujStanLacznych();
    kw::StanLacznych().NumerUnikatowyUrzadzenia = "ABC 12345678";
    kwlacz::Okno o;
    plat::ShortDateFormat = "dd-MM-yyyy";
    const std::string D(42, '-'), B(42, ' ');
    const std::string zakres = "       od " + plat::DateToStr(plat::TDateTime{}) + " do " +
                               plat::DateToStr(plat::TDateTime{});
    const std::vector<std::string> koniec = {"               BRAK ZAPISÓW               ",
                                             "#                                 12:34:56", B,
                                             "               ABC 12345678", B};
    std::vector<std::string> skrocony = {"15-06-2014", D, "             # NIEFISKALNY #              ", B,
                                         "        SKRÓCONY RAPORT OKRESOWY          ", zakres, B, D};
    skrocony.insert(skrocony.end(), koniec.begin(), koniec.end());
    std::vector<std::string> pelny = {"15-06-2014", D, "       R A P O R T   F I S K A L N Y      ",
                                      "              O K R E S O W Y             ", B, zakres, B, D};
    pelny.insert(pelny.end(), koniec.begin(), koniec.end());

    const plat::TLines pusty;
    o.w().DrukujRaport(pusty, 1, plat::TDateTime{}, plat::TDateTime{});
    EXPECT_EQ(o.Linie(), skrocony);
    o.w().Memo1.Clear();
    o.w().DrukujRaport(pusty, 2, plat::TDateTime{}, plat::TDateTime{});
    EXPECT_EQ(o.Linie(), pelny);
}

}  // namespace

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
#include "platform/text.h"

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
        EXPECT_TRUE(o.Komunikaty().empty());
        porownaj(std::string(p.nazwa) + (pelny ? "_full" : "_short"), o.Linie());
    }
    EXPECT_TRUE(u.BezZmian());
    kw::IloscZnakowWWierszu = szerokosc;
}

INSTANTIATE_TEST_SUITE_P(Urzadzenia, Wzorce,
                         ::testing::Values(Przypadek{"w42_invoices", 42, true}, Przypadek{"w57_no_invoices", 57, false}),
                         [](const auto& i) { return std::string(i.param.nazwa); });

}  // namespace

// The exact Memo1 lines of both kinds of the combined report over small
// generated devices, kept as golden files (CP1250, one Memo1 line a line).
// Each file was read line by line against the report rules before it was
// added; a change to one is a change of the report text and needs the same reading.
//   KW_UPDATE_GOLDEN=1 rewrites the files from what the window writes now.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "fixture.h"
#include "platform/text.h"

namespace {

std::vector<std::string> czytaj(const std::string& sciezka) {
    std::ifstream in(sciezka, std::ios::binary);
    std::vector<std::string> v;
    std::string l;
    while (std::getline(in, l)) v.push_back(l);
    return v;
}

void porownaj(const std::string& nazwa, const std::vector<std::string>& linie) {
    const std::string sciezka = std::string(KW_GOLDEN_DIR) + "/" + nazwa + ".txt";
    if (std::getenv("KW_UPDATE_GOLDEN")) {
        std::ofstream out(sciezka, std::ios::binary);
        for (const auto& l : linie) out << l << '\n';
        return;
    }
    const auto wzor = czytaj(sciezka);
    ASSERT_FALSE(wzor.empty()) << "no golden file " << sciezka;
    const std::size_t n = std::min(wzor.size(), linie.size());
    for (std::size_t i = 0; i < n; ++i)
        ASSERT_EQ(plat::toUtf8(linie[i]), plat::toUtf8(wzor[i])) << nazwa << ", line " << i + 1;
    EXPECT_EQ(linie.size(), wzor.size()) << nazwa;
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

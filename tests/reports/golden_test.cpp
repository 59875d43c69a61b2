// The exact Memo1 lines of every report kind on small generated cards, kept as
// golden files (CP1250, one line of Memo1 per line). Each file was read line
// by line against the report rules before it was added; a change to one is a
// change of the report text and needs the same reading.
//   KW_UPDATE_GOLDEN=1 rewrites the files from what the window writes now.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <QProcess>
#include <QStringList>

#include "../cardgen/tree.h"
#include "cardgen/sink.h"
#include "core/text.h"
#include "golden.h"
#include "report_fixture.h"
#include "scripted.h"

namespace {

void porownaj(const std::string& nazwa, const std::vector<std::string>& linie) {
    kwtest::PorownajZeWzorcem(KW_GOLDEN_DIR, nazwa, linie);
}

struct Karta {
    const char* nazwa;
    int szerokosc;
    bool faktury;
    bool bezFakturOkno;
};

class Wzorce : public ::testing::TestWithParam<Karta> {};

TEST_P(Wzorce, SixKindsOfReport) {
    const Karta& c = GetParam();
    kwrep::Okno k(kwrep::KartaZdarzen(c.szerokosc, c.faktury), c.bezFakturOkno);
    const std::string n = c.nazwa;
    // The month without the currency change.
    k.Miesiecznie("2014\\03", false);
    porownaj(n + "_kind3_month_short", k.Linie());
    k.Miesiecznie("2014\\03", true);
    porownaj(n + "_kind4_month_full", k.Linie());
    // The whole card: two runs, PLN and EUR.
    k.WgDat("28-03-2014", "02-04-2014", false);
    porownaj(n + "_kind1_dates_short", k.Linie());
    k.WgDat("28-03-2014", "02-04-2014", true);
    porownaj(n + "_kind2_dates_full", k.Linie());
    k.WgNumerow(1, 6, false);
    porownaj(n + "_kind5_numbers_short", k.Linie());
    k.WgNumerow(1, 6, true);
    porownaj(n + "_kind6_numbers_full", k.Linie());
}

INSTANTIATE_TEST_SUITE_P(Karty, Wzorce,
                         ::testing::Values(Karta{"w42_invoices", 42, true, false},
                                           Karta{"w57_no_invoices", 57, false, false},
                                           Karta{"w57_invoiceless_window", 57, false, true}),
                         [](const auto& i) { return std::string(i.param.nazwa); });

}  // namespace

// Anyone can write the golden cards from the command line: the presets give
// the very trees the golden texts were made from.
TEST(Wzorce, ThePresetsWriteTheGoldenCards) {
    const std::pair<const char*, cardgen::Options> karty[] = {{"golden", kwrep::KartaZdarzen(42, true)},
                                                              {"golden57", kwrep::KartaZdarzen(57, false)}};
    for (const auto& [preset, opcje] : karty) {
        const std::string out = kwtest::TempDir() + "/" + preset;
        QProcess p;
        p.start(QString::fromUtf8(CARDGEN_EXE), {QStringLiteral("--preset"), QString::fromUtf8(preset), plat::toQ(out)});
        ASSERT_TRUE(p.waitForFinished(60000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        cardgen::MemorySink pamiec;
        cardgen::Generate(opcje, pamiec);
        EXPECT_EQ(cgtest::ReadTree(out).files, pamiec.files) << preset;
    }
}

// The card-folder name test and parse, and the walk's tests of listed names.
#include <gtest/gtest.h>

#include "cardwalk/card_name.h"
#include "cardwalk/card_walk.h"

namespace {

// Only the last path component counts. It must be exactly three capital letters, an underscore,
// eight digits, a dot and three digits. The card number is read as plain decimal up to 999.
TEST(CardFolderName, ExactlySixteenCharactersOfTheForm) {
    struct Case {
        const char* path;
        bool ok;
        const char* unique;
        int card;
    };
    const Case cases[] = {
        {"ABC_12345678.001", true, "ABC 12345678", 1},
        {"/karty/ABC_12345678.001", true, "ABC 12345678", 1},
        {"/karty/XYZ_00000000.000", true, "XYZ 00000000", 0},
        {"/karty/QRS_99999999.999", true, "QRS 99999999", 999},
        {"/karty/ABC_12345678.256", true, "ABC 12345678", 256},   // no 8-bit wrap
        {"/karty/ABC_12345678.300", true, "ABC 12345678", 300},
        {"/karty/ABC_12345678.001backup", false, "", 0},           // longer: not this folder
        {"/karty/ABC_12345678.001x", false, "", 0},
        {"/karty/ABC_12345678.01", false, "", 0},                  // shorter
        {"/karty/abc_12345678.001", false, "", 0},
        {"/karty/ABC-12345678.001", false, "", 0},
        {"/karty/ABC_1234567X.001", false, "", 0},
        {"/karty/ABC_12345678_001", false, "", 0},
        {"/karty/ABC_12345678.0A1", false, "", 0},
        {"/karty/AB1_12345678.001", false, "", 0},
        {"/ABC_12345678.001/karty", false, "", 0},                 // only the last component counts
        {"", false, "", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kw::CzyKatalogKarty(c.path), c.ok) << c.path;
        std::string unique;
        int card = -1;
        // Parsing is applied to the component that NazwaOstatniegoKatalogu returns. Unique number
        // and card are compared only for accepted names.
        EXPECT_EQ(kw::AnalizujNazweKataloguKarty(kw::NazwaOstatniegoKatalogu(c.path), unique, card), c.ok) << c.path;
        if (c.ok) {
            EXPECT_EQ(unique, c.unique) << c.path;
            EXPECT_EQ(card, c.card) << c.path;
        }
    }
    EXPECT_EQ(kw::NazwaOstatniegoKatalogu("/a/b/ABC_12345678.001"), "ABC_12345678.001");
    EXPECT_EQ(kw::NazwaOstatniegoKatalogu("ABC_12345678.001"), "ABC_12345678.001");
    // A path of only "/" yields an empty last component.
    EXPECT_EQ(kw::NazwaOstatniegoKatalogu("/"), "");
}

// The year test gives 0 to 50 for 2000 to 2050 and -1 otherwise. The month test gives 1 to 12, the
// day test 1 to 31, and the report test 1 to 2200 for four digits followed by ".txt" in any case.
// Each of those three gives 0 otherwise. Characters after the tested start are ignored, so "2014x"
// gives 14 and "0001.txt.bak" gives report 1.
TEST(WalkNames, OnlyTheLeadingCharactersCountAndZeroIsNoName) {
    struct Case {
        const char* name;
        int year, month, day, report;
    };
    const Case cases[] = {
        {"2014", 14, 0, 0, 0},
        {"2000", 0, 0, 0, 0},
        {"2050", 50, 0, 0, 0},       // accepted, never visited
        {"2051", -1, 0, 0, 0},
        {"1999", -1, 0, 0, 0},
        {"2014x", 14, 0, 0, 0},      // its rebuilt name 2014 is entered
        {"201", -1, 0, 0, 0},
        {"12", -1, 12, 12, 0},
        {"13", -1, 0, 13, 0},
        {"31", -1, 0, 31, 0},
        {"32", -1, 0, 0, 0},
        {"00", -1, 0, 0, 0},
        {"x1", -1, 0, 0, 0},
        {"0001.txt", -1, 1, 1, 1},
        {"2200.txt", -1, 0, 0, 2200},
        {"2201.txt", -1, 0, 0, 0},
        {"0000.txt", -1, 0, 0, 0},
        {"0001.TXT", -1, 1, 1, 1},
        {"0001.Txt", -1, 1, 1, 1},
        {"0001.txt.bak", -1, 1, 1, 1},
        {"0001.tx", -1, 1, 1, 0},
        {"001.txt", -1, 1, 1, 0},
        {"0001.skt", -1, 1, 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kw::CzyNazwaRoku(c.name), c.year) << c.name;
        EXPECT_EQ(kw::CzyNazwaMiesiaca(c.name), c.month) << c.name;
        EXPECT_EQ(kw::CzyNazwaDnia(c.name), c.day) << c.name;
        EXPECT_EQ(kw::CzyNazwaRaportu(c.name), c.report) << c.name;
    }
}

}  // namespace

/*
 * Tests the label helpers on plain strings and on a temporary card folder. The cases cover which
 * unique numbers are accepted, how card folder and digest file names are built from them, and
 * three ways of reading the number from a label line. They also cover the RAM reset count and
 * which label files one folder listing yields. The folder test swaps in a file-access hook, which
 * it must clear again before other tests run.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <map>
#include <optional>

#include "core/errors.h"
#include "core/fs.h"
#include "reader/labels.h"
#include "reader/report_files.h"
#include "scripted.h"

using namespace kw;

TEST(Labels, UniqueNumberForm) {
    for (const char* good : {"ABC 00000004", "XYZ 12345678"}) EXPECT_TRUE(CzyPoprawnyNumerUnikatowy(good)) << good;
    // Each rejected case breaks one part of the accepted form: an empty string, small letters, an
    // underscore for the blank, seven or nine digits, a digit or path characters among the
    // letters, a letter among the digits, or a leading blank.
    for (const char* bad : {"", "abc 00000004", "ABC_00000004", "ABC 0000004", "ABC 000000045", "AB1 00000004",
                            "../ 00000004", "ABC 0000000x", " ABC 0000000"})
        EXPECT_FALSE(CzyPoprawnyNumerUnikatowy(bad)) << bad;
}

TEST(Labels, CardFolderAndDigestNames) {
    EXPECT_EQ(NumerZPodkreslnikiem("ABC 00000004"), "ABC_00000004");
    // The card number after the dot is always written with three digits, so 1 becomes ".001".
    EXPECT_EQ(NazwaKataloguKarty("ABC 00000004", 1), "ABC_00000004.001");
    EXPECT_EQ(NazwaKataloguKarty("ABC 00000004", 2), "ABC_00000004.002");
    EXPECT_EQ(NazwaPlikuSkrotuKarty("ABC_00000004.001"), "ABC_00000004_001.skt");
    EXPECT_TRUE(CzyNazwaKataloguKarty("ABC_00000004.001"));
    EXPECT_FALSE(CzyNazwaKataloguKarty("ABC_00000004_001"));
    EXPECT_FALSE(CzyNazwaKataloguKarty("ABC.00000004.001"));   // the first "." must be at 13
    EXPECT_FALSE(CzyNazwaKataloguKarty("ABC_00000004.0011"));
}

TEST(Labels, UniqueNumberFromLabelLine1) {
    using O = OdczytNumeruUnikatowego;
    struct Case { const char* line; O how; const char* number; };
    // An empty expected number means the line gave no valid one. With the same trailing " x",
    // DoKoncaLinii fails but DwanascieZnakow still takes the twelve characters. ZaNikatowym still
    // rejects small letters.
    const Case cases[] = {
        {"Dane z drukarki o numerze unikatowym: ABC 12345678", O::DoKoncaLinii, "ABC 12345678"},
        {"Dane z drukarki o numerze unikatowym:    ABC 12345678", O::DoKoncaLinii, "ABC 12345678"},
        {"Dane z drukarki o numerze unikatowym: ABC 12345678", O::DwanascieZnakow, "ABC 12345678"},
        {"Dane z drukarki o numerze unikatowym: ABC 12345678", O::ZaNikatowym, "ABC 12345678"},
        {"Numer unik ABC 12345678", O::DoKoncaLinii, "ABC 12345678"},    // column 12 without the word
        {"Dane z drukarki o numerze unikatowym: ABC 12345678 x", O::DoKoncaLinii, ""},
        {"Dane z drukarki o numerze unikatowym: ABC 12345678 x", O::DwanascieZnakow, "ABC 12345678"},
        {"Dane z drukarki o numerze unikatowym: ../../etc/xx", O::DoKoncaLinii, ""},
        {"Dane z drukarki o numerze unikatowym: ABC*12345678", O::DwanascieZnakow, ""},
        {"Dane z drukarki o numerze unikatowym: abc 12345678", O::ZaNikatowym, ""},
        {"", O::DoKoncaLinii, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(NumerUnikatowyZEtykiety(c.line, c.how), c.number) << c.line;
}

TEST(Labels, RamResetCount) {
    EXPECT_EQ(LiczbaZerowanRAM("Zerowań RAM        3"), 3);
    // The blanks between the digits are dropped, so "1 2" reads as 12.
    EXPECT_EQ(LiczbaZerowanRAM("Zerowań RAM\t 1 2"), 12);
    // Any character other than blanks, tabs and digits after the words, and a missing count, both
    // throw EConvertError rather than giving zero.
    EXPECT_THROW(LiczbaZerowanRAM("Zerowań RAM: 3"), plat::EConvertError);
    EXPECT_THROW(LiczbaZerowanRAM("Zerowań RAM"), plat::EConvertError);
}

TEST(Labels, LabelFileNamesInAnyLetterCase) {
    // Letter case is ignored in both the word and the extension. The number must be exactly three
    // digits, and 000 and 254 are accepted. Any other extension or length gives nullopt.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"etykieta_001.txt", 1}, {"ETYKIETA_001.TXT", 1}, {"Etykieta_042.Txt", 42}, {"etykieta_000.txt", 0},
        {"etykieta_254.TXT", 254}, {"etykieta_001.skt", std::nullopt}, {"etykieta_01.txt", std::nullopt},
        {"etykieta_0011.txt", std::nullopt}, {"etykieta_abc.txt", std::nullopt}, {"etykieta_001txt_", std::nullopt},
        {"xtykieta_001.txt", std::nullopt}, {"etykieta_1 1.txt", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& [name, card] : cases) EXPECT_EQ(NumerKartyEtykiety(name), card) << name;
}

TEST(Labels, OneListingGivesEveryLabelOfAFolder) {
    namespace fs = plat::fs;
    const std::string d = kwtest::TempDir();
    for (const char* name : {"ETYKIETA_001.TXT", "etykieta_002.TXT", "etykieta_002.txt", "ETYKIETA_002.TXT",
                             "ETYKIETA_003.TXT", "Etykieta_003.txt", "etykieta_001.skt", "0001.txt"})
        ASSERT_TRUE(fs::WriteWholeFile(fs::Join(d, name), "x"));
    ASSERT_EQ(::mkdir(fs::Native(fs::Join(d, "etykieta_007.txt")).c_str(), 0755), 0);   // any kind of entry
    // Of names equal but for letter case, the one in small letters is taken.
    const std::map<int, std::string> expected = {{1, fs::Join(d, "ETYKIETA_001.TXT")},
                                                 {2, fs::Join(d, "etykieta_002.txt")},
                                                 {3, fs::Join(d, "Etykieta_003.txt")},
                                                 {7, fs::Join(d, "etykieta_007.txt")}};
    // "etykieta_001.skt" and "0001.txt" are not label names, so only cards 1, 2, 3 and 7 appear.
    EXPECT_EQ(PlikiEtykiet(d), expected);
    // A folder that does not exist gives an empty map instead of an error.
    EXPECT_TRUE(PlikiEtykiet(fs::Join(d, "missing")).empty());
    // The hook denies every access, so listing the existing folder must throw ENieczytelnaKarta,
    // whose message ends with the folder path after CRLF.
    fs::SetAccessHookForTests([](const std::string&) { return false; });
    try {
        PlikiEtykiet(d);
        ADD_FAILURE() << "a folder that cannot be listed was passed over";
    } catch (const ENieczytelnaKarta& e) {
        EXPECT_EQ(e.Message(), "Nie można odczytać folderu karty.\r\n" + d);
    }
    // Clearing the hook restores normal file access for the tests that follow.
    fs::SetAccessHookForTests({});
}

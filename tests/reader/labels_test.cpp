#include <gtest/gtest.h>

#include "platform/errors.h"
#include "reader/labels.h"

using namespace kw;

TEST(Labels, UniqueNumberForm) {
    for (const char* good : {"ABC 00000004", "XYZ 12345678"}) EXPECT_TRUE(CzyPoprawnyNumerUnikatowy(good)) << good;
    for (const char* bad : {"", "abc 00000004", "ABC_00000004", "ABC 0000004", "ABC 000000045", "AB1 00000004",
                            "../ 00000004", "ABC 0000000x", " ABC 0000000"})
        EXPECT_FALSE(CzyPoprawnyNumerUnikatowy(bad)) << bad;
}

TEST(Labels, CardFolderAndDigestNames) {
    EXPECT_EQ(NumerZPodkreslnikiem("ABC 00000004"), "ABC_00000004");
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
    EXPECT_EQ(LiczbaZerowanRAM("Zerowań RAM\t 1 2"), 12);
    EXPECT_THROW(LiczbaZerowanRAM("Zerowań RAM: 3"), plat::EConvertError);
    EXPECT_THROW(LiczbaZerowanRAM("Zerowań RAM"), plat::EConvertError);
}

// The computation itself: the published examples, the blocks as hashed, the
// conversions of typed amounts and their limits.
#include <gtest/gtest.h>

#include <cstring>

#include "cardgen/control.h"
#include "controlnumbers/control_number.h"
#include "core/errors.h"
#include "scripted.h"

using namespace kw;

namespace {

// Returns the 64-byte block last prepared by LiczNumerKontrolny; the tests read it after each
// call.
std::string Blok() { return std::string(reinterpret_cast<const char*>(BlokNumeruKontrolnego), 64); }
// NormalizujNazwe fills a fixed 40-byte field, so the result is compared against expectations
// padded with NULs.
std::string Pole(std::string_view nazwa) {
    unsigned char p[40];
    NormalizujNazwe(nazwa, p);
    return std::string(reinterpret_cast<const char*>(p), 40);
}
// Builds a rate block whose letter is a single raw byte; the tests use the bytes 0 and 1 here.
void Stawka(char bajt, std::uint32_t grosze) { LiczNumerKontrolny(BlokStawka, std::string_view(&bajt, 1), {}, grosze); }

}  // namespace

TEST(NumerKontrolny, NamesAreNormalised) {
    const struct {
        const char* nazwa;
        std::string pole;
    } przypadki[] = {
        {"Mąka żytnia 1kg", "M0KA8YTNIA1KG"},
        {"Chleb Łódź 0,5kg -20%", "CHLEB35D70,5KG20"},
        {" -%\"'", ""},
        {"ąćęłńóśźżĄĆĘŁŃÓŚŹŻ", "012345678012345678"},
        {"a/b\\c.d", "A/B\\C.D"},
        {"ÄéÜ x", "X"},   // other accented letters are dropped
    };
    for (const auto& p : przypadki) {
        std::string oczekiwane = p.pole;
        // The field has a fixed width, so each expected text is padded to 40 NULs.
        oczekiwane.resize(40, '\0');
        EXPECT_EQ(Pole(p.nazwa), oczekiwane) << p.nazwa;
    }
    // Forty kept characters at most.
    EXPECT_EQ(Pole(std::string(45, 'k')), std::string(40, 'K'));
}

TEST(NumerKontrolny, BlocksAsHashed) {
    LiczNumerKontrolny(BlokWartosc, {}, {}, 1234);
    // 1234 is 0x04D2, stored as four big-endian bytes. The other 60 bytes of the block are ':'
    // filler.
    EXPECT_EQ(Blok(), std::string("\x00\x00\x04\xD2", 4) + std::string(60, ':'));
    Stawka(1, 2350);
    // The rate letter byte comes first, then 2350 = 0x092E as four big-endian bytes, then 59
    // filler bytes.
    EXPECT_EQ(Blok(), std::string("\x01\x00\x00\x09\x2E", 5) + std::string(59, ':'));
    LiczNumerKontrolny(BlokPoczatek, "01-02-2014", {}, 12);
    // The 10-character date is followed by the number 12 as four big-endian bytes and then 50
    // filler bytes.
    EXPECT_EQ(Blok(), std::string("01-02-2014\x00\x00\x00\x0C", 14) + std::string(50, ':'));
    // The 41st hashed byte is the letter; an empty letter text gives 0.
    LiczNumerKontrolny(BlokNazwa, std::string(45, 'x'), "B");
    // The 45 'x' characters are upper-cased and cut to the 40-byte field, and "B" follows in byte
    // 41.
    EXPECT_EQ(Blok().substr(0, 41), std::string(40, 'X') + "B");
    LiczNumerKontrolny(BlokNazwa, "Woda", "");
    EXPECT_EQ(Blok()[40], '\0');
    // An unknown kind only refills the block.
    LiczNumerKontrolny(7, "abc", "d", 5);
    // After the unknown kind, the block holds filler only: none of the text or the amount lands in
    // it.
    EXPECT_EQ(Blok(), std::string(64, ':'));
}

TEST(NumerKontrolny, PublishedExamples) {
    LiczNumerKontrolny(BlokPoczatek, "01-02-2014", {}, 12);
    Stawka(0, 10000);
    Stawka(1, 2350);
    LiczNumerKontrolny(BlokWartosc, {}, {}, 1850);
    LiczNumerKontrolny(BlokWartosc, {}, {}, 5);
    const std::uint32_t reszta = 123456789;
    char szesc[6] = {0, 0};
    // The six bytes are two zero bytes followed by the four bytes of reszta in their in-memory
    // order.
    std::memcpy(szesc + 2, &reszta, 4);   // little-endian
    LiczNumerKontrolny(BlokKwotyLaczne, std::string_view(szesc, 6));
    LiczNumerKontrolny(BlokRaport, "ABC 12345678");
    EXPECT_EQ(NumerKontrolny(), "C806CA9536E2265F9F65D5F743BF28A82B07D360");
    // A final kind leaves the running context as it was: the same number again.
    LiczNumerKontrolny(BlokRaport, "ABC 12345678");
    EXPECT_EQ(NumerKontrolny(), "C806CA9536E2265F9F65D5F743BF28A82B07D360");

    LiczNumerKontrolny(BlokPoczatek, "01-02-2014", {}, 3);
    LiczNumerKontrolny(BlokNazwa, "Mąka żytnia 1kg", "A");
    LiczNumerKontrolny(BlokNazwa, "Woda 1,5l", "B");
    // The receipt totals go through these globals rather than through the receipt call's
    // arguments, so they must be set before BlokParagon.
    SumaParagonu = 1249;
    SumaPTUParagonu = 110;
    LiczNumerKontrolny(BlokParagon, "ABC 12345678", "12:34:56", 47);
    EXPECT_EQ(NumerKontrolny(), "0D9885459B60447AA9CB044C45FD2563CF217660");
    LiczNumerKontrolny(BlokParagon, "ABC 12345678", "12:34:56", 47);
    EXPECT_EQ(NumerKontrolny(), "0D9885459B60447AA9CB044C45FD2563CF217660");

    LiczNumerKontrolny(BlokPoczatek, "01-02-2014", {}, 3);
    LiczNumerKontrolny(BlokNazwa, "Mąka żytnia 1kg", "A");
    LiczNumerKontrolny(BlokAnulowany, "12345678", "12:34:56");
    EXPECT_EQ(NumerKontrolny(), "407B7123FEA240BFD50CC586AD9675243A9C954C");
}

TEST(NumerKontrolny, AgreesWithTheCardGenerator) {
    // A receipt with a unique number of another length moves the fields after it.
    cardgen::ControlNumber cn;
    cn.Start("28-02-2015", 901);
    cn.Name("Ser żółty", 'C');
    cn.Name("5260001234", 'X');
    LiczNumerKontrolny(BlokPoczatek, "28-02-2015", {}, 901);
    LiczNumerKontrolny(BlokNazwa, "Ser żółty", "C");
    LiczNumerKontrolny(BlokNazwa, "5260001234", "X");
    SumaParagonu = 99999;
    SumaPTUParagonu = 123;
    LiczNumerKontrolny(BlokParagon, "XY 1", "23:59:59", 901);
    // The generator is given the same totals, unique number, receipt number and time, and must
    // produce the same 40 hex digits.
    EXPECT_EQ(NumerKontrolny(), cn.Receipt(99999, 123, "XY 1", 901, "23:59:59"));
    // Longer unique numbers and times are cut at their widths.
    LiczNumerKontrolny(BlokParagon, "ABCDEFGHIJKLMNOP", "12:34:56789", 1);
    // The unique number is cut to 14 characters and the time to 8.
    EXPECT_EQ(NumerKontrolny(), cn.Receipt(99999, 123, "ABCDEFGHIJKLMN", 1, "12:34:56"));
}

TEST(NumerKontrolny, TypedAmounts) {
    kwtest::Harness h;
    const struct {
        const char* tekst;
        std::int32_t grosze;
    } przypadki[] = {
        {"12.50", 1250}, {"12,50", 1250}, {"12,5", 1250},   {"", 0},         {" 7 ", 700},
        {"12,345", 1235}, {"0,005", 1},   {"0,004999", 0},  {"1,015", 102},  {"-0,015", 0},
        {"21474836,47", 2147483647},      {"1,5e2", 15000}, {"+3", 300},
    };
    // Both a dot and a comma are accepted as the decimal separator, surrounding spaces are
    // ignored, and a blank text gives 0. Fractions are rounded to grosze: "12,345" gives 1235, and
    // "0,004999" gives 0. None of these texts shows a message.
    for (const auto& p : przypadki) EXPECT_EQ(TekstNaGrosze(p.tekst), p.grosze) << p.tekst;
    EXPECT_TRUE(h.dialogs.Log().empty());

    // Unreadable: the message with the text as read (dots already commas), and 0.
    for (const char* zly : {"1 234,56", "12,5zł", "abc", ",", "1e", "1.2.3"}) {
        // Each unreadable text returns 0 and shows one message.
        EXPECT_EQ(TekstNaGrosze(zly), 0) << zly;
    }
    const auto t = h.dialogs.Texts();
    // There is one message per bad text, in the order the texts were tried.
    ASSERT_EQ(t.size(), 6u);
    EXPECT_EQ(t[0], "Nie można przekonwertować na liczbę tekstu: 1 234,56.");
    EXPECT_EQ(t[5], "Nie można przekonwertować na liczbę tekstu: 1,2,3.");
}

TEST(NumerKontrolny, AmountsWithoutA32BitValueAreRefused) {
    kwtest::Harness h;
    const struct {
        const char* tekst;
        const char* komunikat;
    } przypadki[] = {
        {"21474836,48", "'2147483648' is not a valid integer value"},
        {"21474836,475", "'2147483648' is not a valid integer value"},
        // From 2^32 on the hundredths would wrap into a small, valid amount: refused too.
        {"42949672,96", "'4294967296' is not a valid integer value"},
        {"42949672,97", "'4294967297' is not a valid integer value"},
        {"-0,016", "'4294967295' is not a valid integer value"},
        {"1e300", nullptr},
        {"1e400", "'inf' is not a valid integer value"},
    };
    // Each case must throw EConvertError. Where a message is expected, it shows the hundredths as
    // an unsigned 32-bit value: "-0,016" appears as 4294967295, which is -1 read unsigned.
    for (const auto& p : przypadki) {
        try {
            TekstNaGrosze(p.tekst);
            ADD_FAILURE() << p.tekst << " was accepted";
        } catch (const plat::EConvertError& e) {
            if (p.komunikat) {
                EXPECT_EQ(e.Message(), p.komunikat) << p.tekst;
            }
        }
    }
    // Rounds half up to the hundredth: 12.345 becomes 12.35.
    EXPECT_DOUBLE_EQ(ZaokraglijDoGroszy(12.345), 12.35);
}

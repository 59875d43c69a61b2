/*
 * Checks the text and date layer: CP1250 conversion against the system iconv converter,
 * upper-casing and comparison, Pascal-style 1-based string helpers, integer parsing with its exact
 * error text, and date encoding and formatting. Tests that need a particular date form set the
 * global ShortDateFormat before formatting.
 */
#include <gtest/gtest.h>

#include <iconv.h>

#include "core/datetime.h"
#include "core/errors.h"
#include "core/text.h"

using namespace plat;

TEST(Cp1250, EveryByteMatchesTheSystemConverterAndRoundTrips) {
    // iconv serves as the reference: it converts each CP1250 byte to its UTF-16LE code unit.
    iconv_t cd = iconv_open("UTF-16LE", "CP1250");
    ASSERT_NE(cd, (iconv_t)-1);
    // Byte 0 is left out; every other byte value is checked.
    for (int b = 1; b < 256; ++b) {
        char in = static_cast<char>(b);
        char16_t out[2] = {0, 0};
        char* ip = &in;
        char* op = reinterpret_cast<char*>(out);
        // One input byte, with room for two UTF-16 units of output.
        size_t il = 1, ol = sizeof out;
        const bool defined = iconv(cd, &ip, &il, &op, &ol) != static_cast<size_t>(-1);
        const QString q = toQ(std::string(1, in));
        // Bytes that iconv rejects have no reference value, so they are held only to the round
        // trip below.
        if (defined) {
            EXPECT_EQ(q.at(0).unicode(), out[0]) << "byte " << b;
        }
        // The round trip must hold for every byte, including those iconv rejects.
        EXPECT_EQ(fromQ(q), std::string(1, in)) << "byte " << b;
    }
    iconv_close(cd);
}

TEST(Cp1250, LiteralsAreOneBytePerCharacter) {
    // Polish letters in narrow literals take one byte each: "Zerowań RAM" has 11 characters and 11
    // bytes.
    EXPECT_EQ(std::string("Zerowań RAM").size(), 11u);
    EXPECT_EQ(std::string("ŁĄCZNA KWOTA PTU     ").size(), 21u);
    EXPECT_EQ(std::string("PARAGONÓW ANULOWANYCH        PRZEPEŁNIENIE").size(), 42u);
    EXPECT_EQ(toQ("Zażółć gęślą jaźń"), QString::fromUtf16(u"Zażółć gęślą jaźń"));
    const QString withSnowman = QString::fromUtf16(u"ąĄ\u2603");
    // U+2603 has no CP1250 byte, so fromQ writes '?' in its place.
    EXPECT_EQ(fromQ(withSnowman), std::string("ąĄ?"));
}

TEST(Cp1250, UpperCaseAndCaseInsensitiveCompare) {
    EXPECT_EQ(AnsiUpperCase("zażółć gęślą jaźń abc"), "ZAŻÓŁĆ GĘŚLĄ JAŹŃ ABC");
    EXPECT_TRUE(SameText("etykieta_001.TXT", "ETYKIETA_001.txt"));
    EXPECT_LT(CompareText("abc", "ABD"), 0);
    EXPECT_LT(CompareText("ABC", "abc"), 0);   // ties broken by bytes, so the order is total
}

TEST(Strings, TrimKeepsPolishLettersAndDropsControls) {
    EXPECT_EQ(TrimLeft(" \t\x01ąbc "), "ąbc ");
    EXPECT_EQ(TrimRight("  żółw\t\r"), "  żółw");
    EXPECT_EQ(Trim("\xA0x\xA0"), "\xA0x\xA0");   // a non-breaking space is a character
}

TEST(Strings, PascalPositionsClamp) {
    // Positions are 1-based: in "Nr rap. 0005" the 'r' of "rap." is the fourth character. Zero
    // means not found, and also an empty pattern.
    EXPECT_EQ(Pos("rap.", "Nr rap. 0005"), 4);
    EXPECT_EQ(Pos("x", "abc"), 0);
    EXPECT_EQ(Pos("", "abc"), 0);
    // Copy clamps its arguments: start 0 acts as 1, a count past the end stops at the end, and a
    // start past the end gives "".
    EXPECT_EQ(Copy("abcdef", 3, 2), "cd");
    EXPECT_EQ(Copy("abcdef", 0, 2), "ab");
    EXPECT_EQ(Copy("abcdef", 5, 100), "ef");
    EXPECT_EQ(Copy("abcdef", 7, 1), "");
    std::string s = "abcdef";
    // Removes "bc" at 1-based position 2. A start past the end changes nothing.
    Delete(s, 2, 2);
    EXPECT_EQ(s, "adef");
    Delete(s, 10, 1);
    EXPECT_EQ(s, "adef");
    // Inserts before position 2; a position past the end appends.
    Insert("XY", s, 2);
    EXPECT_EQ(s, "aXYdef");
    Insert("!", s, 100);
    EXPECT_EQ(s, "aXYdef!");
}

TEST(Numbers, StrToIntFollowsTheClassLibrary) {
    struct Case { const char* text; bool ok; int value; };
    // Leading spaces are accepted but a leading tab is not. Trailing text, commas, a '$' prefix
    // and values outside 32-bit int all fail.
    const Case cases[] = {
        {"12", true, 12},       {"  12", true, 12},     {"+7", true, 7},
        {"-5", true, -5},       {"-500", true, -500},   {"2147483647", true, 2147483647},
        {"-2147483648", true, INT32_MIN},
        {"", false, 0},         {"12 ", false, 0},      {"1,5", false, 0},
        {"1 2", false, 0},      {"abc", false, 0},      {"-", false, 0},
        {"2147483648", false, 0}, {"$1F", false, 0},    {"\t12", false, 0},
    };
    for (const auto& c : cases) {
        if (c.ok) {
            EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
        } else {
            try {
                StrToInt(c.text);
                ADD_FAILURE() << "no error for '" << c.text << "'";
            } catch (const EConvertError& e) {
                EXPECT_EQ(e.Message(), std::string("'") + c.text + "' is not a valid integer value");
            }
        }
    }
}

TEST(Dates, EncodeDecodeAndFormat) {
    // Global setting read by DateToStr.
    ShortDateFormat = "dd-MM-yyyy";
    // Day 0 of TDateTime is 30-12-1899.
    EXPECT_EQ(DateToStr(TDateTime(0)), "30-12-1899");
    const TDateTime d = EncodeDate(2014, 3, 5);
    EXPECT_EQ(DateToStr(d), "05-03-2014");
    int y, m, dd;
    DecodeDate(d, y, m, dd);
    EXPECT_EQ(y * 10000 + m * 100 + dd, 20140305);
    // One day before 1 March 2014 is 28 February, because 2014 is not a leap year.
    EXPECT_EQ(DateToStr(TDateTime(EncodeDate(2014, 3, 1).Val - 1)), "28-02-2014");
    EXPECT_LT(EncodeDate(2014, 3, 5), EncodeDate(2014, 3, 6));
    // The time is the fractional part added to the date's value.
    EXPECT_EQ(TimeToStr(TDateTime(d.Val + EncodeTime(9, 5, 7).Val)), "09:05:07");
    // Bad dates: 29 February in a non-leap year, month 13, month 0, 31 April and day 0.
    for (auto [y2, m2, d2] : {std::tuple{2014, 2, 29}, {2014, 13, 1}, {2014, 0, 1}, {2014, 4, 31}, {2014, 1, 0}}) {
        try {
            EncodeDate(y2, m2, d2);
            ADD_FAILURE() << y2 << "-" << m2 << "-" << d2;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), "Invalid argument to date encode");
        }
    }
    EXPECT_NO_THROW(EncodeDate(2016, 2, 29));
}

/*
 * Pins down the text helpers the report reader uses: grosze digits to money text, padding to a
 * width in three modes, removal of blanks and commas, amount, 64-bit and leading-digit parsing,
 * date parsing with its flag, and the yes/no stop question. Each test walks a table of inputs
 * against exact outputs. Failures are checked as plat::EConvertError together with the exact
 * message text. The dialog test scripts its answers through kwtest::Harness and reads back the
 * dialog log.
 */
#include <gtest/gtest.h>

#include "core/datetime.h"
#include "core/errors.h"
#include "reader/text_routines.h"
#include "scripted.h"

using namespace kw;

TEST(TextRoutines, MoneyText) {
    // Inputs are grosze digits and outputs put a comma two places from the right, zero-padded: "5"
    // gives "0,05", "123456" gives "1234,56", an empty input gives "0,00", and a minus sign stays
    // in front.
    const std::pair<const char*, const char*> cases[] = {
        {"", "0,00"}, {"5", "0,05"}, {"7", "0,07"}, {"99", "0,99"}, {"100", "1,00"},
        {"123456", "1234,56"}, {"-5", "-0,05"}, {"-350", "-3,50"}, {"-123456", "-1234,56"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(CenaAnsi(in), out) << in;
}

TEST(TextRoutines, PaddingModes) {
    struct Case { const char* in; int width; int mode; const char* out; };
    // SpacjeWokol puts the odd space before the text: "ab" at width 5 needs 3 spaces, so 2 go
    // before and 1 after, while width 6 gives 2 and 2. Text wider than the width, and modes 0 and
    // 4, leave the string as it is.
    const Case cases[] = {
        {"ab", 5, SpacjeWokol, "  ab "}, {"ab", 6, SpacjeWokol, "  ab  "}, {"ab", 5, SpacjePrzed, "   ab"},
        {"ab", 5, SpacjeZa, "ab   "}, {"abcdef", 4, SpacjePrzed, "abcdef"}, {"abcdef", 4, SpacjeZa, "abcdef"},
        {"abcdef", 4, SpacjeWokol, "abcdef"}, {"ab", 5, 0, "ab"}, {"ab", 5, 4, "ab"}, {"", 3, SpacjeWokol, "   "},
    };
    for (const auto& c : cases) {
        std::string s = c.in;
        DodajSpacje(s, c.width, c.mode);
        EXPECT_EQ(s, c.out) << c.in << " " << c.width << " " << c.mode;
    }
    std::string d = "7";
    // FormatDwucyfrowy left-pads with zeros to two characters, so "" becomes "00"; three digits
    // stay untouched.
    FormatDwucyfrowy(d);
    EXPECT_EQ(d, "07");
    d = "";
    FormatDwucyfrowy(d);
    EXPECT_EQ(d, "00");
    d = "123";
    FormatDwucyfrowy(d);
    EXPECT_EQ(d, "123");
}

TEST(TextRoutines, RemovingBlanksTabsAndCommas) {
    std::string s = " 1 2\t3,4 5\t";
    // UsunSpacje drops spaces and tabs but keeps the comma; UsunPrzecinek drops every comma.
    UsunSpacje(s);
    EXPECT_EQ(s, "123,45");
    s = "1,234,56";
    UsunPrzecinek(s);
    EXPECT_EQ(s, "123456");
    // KwotaZTekstu ignores blanks and the comma and returns grosze. 21474836,47 is the largest
    // value in 32-bit grosze, and one grosz more throws, as do empty, blank, lettered and
    // inner-minus texts.
    EXPECT_EQ(KwotaZTekstu("  1 234,56"), 123456);
    EXPECT_EQ(KwotaZTekstu("-5,00"), -500);
    EXPECT_EQ(KwotaZTekstu("\t21474836,47"), 2147483647);
    for (const char* bad : {"", "  ", "12a", "21474836,48", "1-2"})
        EXPECT_THROW(KwotaZTekstu(bad), plat::EConvertError) << bad;
}

TEST(TextRoutines, AnsiLongLong) {
    EXPECT_EQ(AnsiLongLong("007"), 7);
    EXPECT_EQ(AnsiLongLong(""), 0);
    EXPECT_EQ(AnsiLongLong("1234567"), 1234567);
    EXPECT_EQ(AnsiLongLong("9223372036854775807"), INT64_MAX);
    // Past 64 bits it wraps, as the sum of the devices' digits did.
    EXPECT_EQ(AnsiLongLong("9223372036854775808"), INT64_MIN);
    // 18446744073709551617 is 2^64 + 1, so after the wrap it reads as 1.
    EXPECT_EQ(AnsiLongLong("18446744073709551617"), 1);
    // Any character other than a digit, a leading minus included, raises EConvertError naming that
    // character in quotes.
    for (const auto& [text, bad] : {std::pair{"12a4", "'a' is not a valid integer value"},
                                    std::pair{"-5", "'-' is not a valid integer value"},
                                    std::pair{"1 5", "' ' is not a valid integer value"},
                                    std::pair{"12,5", "',' is not a valid integer value"}}) {
        try {
            AnsiLongLong(text);
            // Reached only when no exception was thrown.
            ADD_FAILURE() << text;
        } catch (const plat::EConvertError& e) {
            EXPECT_EQ(e.Message(), bad);
        }
    }
}

TEST(TextRoutines, TurnoverSymbolAndAmount) {
    // With a blank, the symbol is the text after it and the amount the text before it. Without a
    // blank, the symbol is the first three characters and the amount is empty.
    EXPECT_EQ(PobierzSymbolWaluty("12345,67 PLN"), "PLN");
    EXPECT_EQ(PobierzWartoscWaluty("12345,67 PLN"), "12345,67");
    EXPECT_EQ(PobierzSymbolWaluty("0,05 EU"), "EU");
    EXPECT_EQ(PobierzSymbolWaluty("12345,67"), "123");
    EXPECT_EQ(PobierzWartoscWaluty("12345,67"), "");
}

TEST(TextRoutines, DateText) {
    struct Case { const char* text; int y, m, d, flag; };
    // The flag ends as 1 for a dotted date and for a two-digit year (read as 2000), and as 0
    // otherwise. Text after the date is ignored.
    const Case cases[] = {
        {"05-03-2014", 2014, 3, 5, 0},
        {"05.03.2014", 2014, 3, 5, 1},
        {"05-03-14", 2000, 3, 5, 1},
        {"31-12-1999", 2099, 12, 31, 0},   // century digits only tested
        {"29-02-2016", 2016, 2, 29, 0},
        {"05-03-2014 extra", 2014, 3, 5, 0},
    };
    for (const auto& c : cases) {
        // Starts at -1 so that a call which never writes the flag fails the check.
        int flag = -1;
        EXPECT_EQ(TekstNaDate(c.text, &flag), plat::EncodeDate(c.y, c.m, c.d)) << c.text;
        EXPECT_EQ(flag, c.flag) << c.text;
    }
    // A zero day, month 13, 30 February, empty text and letters all give the same date encode
    // message.
    for (const char* bad : {"00-03-2014", "05-13-2014", "30-02-2014", "", "ab-cd-efgh"}) {
        try {
            TekstNaDate(bad);
            ADD_FAILURE() << bad;
        } catch (const plat::EConvertError& e) {
            EXPECT_EQ(e.Message(), "Invalid argument to date encode");
        }
    }
}

TEST(TextRoutines, LeadingDigits) {
    // Only leading decimal digits count, so a leading blank or minus gives 0. Values wrap modulo
    // 2^32: 4294967296 gives 0, and 9999999999 − 2·4294967296 = 1410065407. At most ten digits are
    // read, so 12345678901 gives 1234567890.
    const std::pair<const char*, std::uint32_t> cases[] = {
        {"", 0}, {"x12", 0}, {" 12", 0}, {"-1", 0}, {"000", 0}, {"0042x", 42}, {"4294967295", 4294967295u},
        {"4294967296", 0}, {"9999999999", 1410065407u}, {"12345678901", 1234567890u},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(TekstNaLiczbe(text), value) << text;
    // A field cut short by its buffer ends there.
    EXPECT_EQ(TekstNaLiczbe(std::string_view("123456", 2)), 12u);
}

TEST(TextRoutines, StopQuestionIsTrueOnlyForYes) {
    // Scripted answers are consumed in order, true then false, and each question is logged as a
    // WarningYesNo entry carrying its text.
    kwtest::Harness h;
    h.dialogs.Answer(true).Answer(false);
    EXPECT_TRUE(CzyPrzerwacOperacje());
    EXPECT_FALSE(CzyPrzerwacOperacje());
    ASSERT_EQ(h.dialogs.Log().size(), 2u);
    EXPECT_EQ(h.dialogs.Log()[0].kind, plat::MsgKind::WarningYesNo);
    EXPECT_EQ(h.dialogs.Log()[0].text, "Czy przerwać operację?");
}

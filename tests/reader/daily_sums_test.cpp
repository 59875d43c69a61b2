/*
 * Tests for AnalizujRaportDobowy and the lookups beside it. Each test builds report lines with the
 * kwtest helpers, clears a StructSumaRaportu with ZerujStruktureRaportu, then parses from a start
 * index through an OknoRaportu bound to a Window. The checks cover the sums, counts, numbers and
 * dates, and the flags the window gets back. Sums build up across calls into the same struct, so
 * several tests parse one report after another into it. LiczLacznaNaleznosc turns the sums into a
 * total as text.
 */
#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/text.h"
#include "reader/daily_sums.h"
#include "reader/globals.h"
#include "reader/text_routines.h"
#include "lines_fixture.h"
#include "scripted.h"

using namespace kw;
using kwtest::Lines;

namespace {

// The three fields OknoRaportu writes to. okno keeps their addresses, so a copy of a Window would
// still point at the original's fields.
struct Window {
    bool faktury = false;
    std::string brakujace;
    int przerwij = 0;
    OknoRaportu okno;
    explicit Window(WariantRaportu w) : okno{w, &faktury, &brakujace, &przerwij} {}
};

// The variant matters. In InvoiceLessWindowLeavesInvoiceFieldsAlone, clearing with Okresowe leaves
// the FV fields as they were, so tests clear with the variant they parse with.
StructSumaRaportu zeroed(WariantRaportu w = WariantRaportu::OkresoweFV) {
    StructSumaRaportu s;
    ZerujStruktureRaportu(s, w);
    return s;
}

// Puts the global line width back on scope exit, including when an expectation fails inside the
// width loop, so 57 does not carry into later tests.
struct WidthGuard {
    int saved = IloscZnakowWWierszu;
    ~WidthGuard() { IloscZnakowWWierszu = saved; }
};

// Most rows are built this way; rows that need other arguments call kwtest::R directly.
std::string s42(const std::string& a, const std::string& b) { return kwtest::R(a, b, 42, 42); }

// A minimal daily report around the given body lines (start at index 0).
plat::TLines report(const std::vector<std::string>& body) {
    // The walk stops at the closing line appended last (see WhereTheWalkStops), so every body line
    // between the dash line and it is parsed.
    std::vector<std::string> v{kwtest::Dashes(42) + "\t\t"};
    v.insert(v.end(), body.begin(), body.end());
    v.push_back(kwtest::R("00005/0005", "22:00:59", 42, 42) + " \t");
    return Lines(v);
}

}  // namespace

// The same sample is parsed at widths 42 and 57, and both must give identical sums.
TEST(DailySums, TheSampleReportInEveryWindowAndWidth) {
    WidthGuard g;
    for (int w : {42, 57}) {
        IloscZnakowWWierszu = w;
        const auto memo = Lines(kwtest::SampleDailyReport(w));
        Window fv(WariantRaportu::OkresoweFV);
        auto s = zeroed();
        AnalizujRaportDobowy(memo, 4, s, fv.okno);
        EXPECT_EQ(s.SprzedazOpod[0], 329);
        EXPECT_EQ(s.SprzedazZwol[4], 150);
        EXPECT_EQ(s.KwotaPtu[0], 76);
        EXPECT_EQ(s.SprzedazOpodFV[0], 610);
        EXPECT_EQ(s.SprzedazZwolFV[4], 199);
        EXPECT_EQ(s.KwotaPtuFV[0], 140);
        EXPECT_EQ(s.IloscParagonow, 1);
        EXPECT_EQ(s.IloscFaktur, 1);
        EXPECT_EQ(s.IloscParagonowAnulowanych, 1);
        EXPECT_EQ(s.WartoscParagonowAnulowanych, 199);
        EXPECT_EQ(s.NumerZerowaniaRAM, 3);
        EXPECT_EQ(s.NumerPierwszegoRaportu, 5);
        EXPECT_EQ(s.NumerOstatniegoRaportu, 5);
        EXPECT_EQ(s.DataPierwszegoRaportu, "05-03-2014");
        EXPECT_EQ(s.DataOstatniegoRaportu, "05-03-2014");
        EXPECT_TRUE(fv.faktury);
        EXPECT_EQ(fv.brakujace, "");
        EXPECT_EQ(LiczLacznaNaleznosc(s), "15,04");   // nothing from the running totals

        // The Laczne window gives the same total and also sees the invoices.
        Window laczne(WariantRaportu::Laczne);
        auto sl = zeroed();
        AnalizujRaportDobowy(memo, 4, sl, laczne.okno);
        EXPECT_EQ(LiczLacznaNaleznosc(sl), "15,04");
        EXPECT_TRUE(laczne.faktury);

        // The invoice-less window reads fixed columns and knows no "FV".
        Window bez(WariantRaportu::Okresowe);
        // Cleared with the same variant as the window it is parsed with.
        auto sb = zeroed(WariantRaportu::Okresowe);
        EXPECT_THROW(AnalizujRaportDobowy(memo, 4, sb, bez.okno), plat::EConvertError);
    }
}

// FV fields are set to 11 and 7 before clearing, to show that Okresowe neither clears them nor
// adds to them.
TEST(DailySums, InvoiceLessWindowLeavesInvoiceFieldsAlone) {
    std::vector<std::string> body = {
        s42("SPRZEDAŻ OPOD. PTU A", "1 234,56"),
        kwtest::R("KWOTA PTU A", "2,30", 33, 42),
        s42("ILOŚĆ FAKTUR", "x"),   // not examined there
    };
    StructSumaRaportu s;
    s.SprzedazOpodFV[0] = 11;
    s.IloscFaktur = 7;
    ZerujStruktureRaportu(s, WariantRaportu::Okresowe);
    EXPECT_EQ(s.SprzedazOpodFV[0], 11);
    EXPECT_EQ(s.IloscFaktur, 7);
    Window bez(WariantRaportu::Okresowe);
    AnalizujRaportDobowy(report(body), 0, s, bez.okno);
    // Sums are kept in hundredths, and a space separates thousands: "1 234,56" becomes 123456.
    EXPECT_EQ(s.SprzedazOpod[0], 123456);
    EXPECT_EQ(s.KwotaPtu[0], 230);
    EXPECT_EQ(s.IloscFaktur, 7);
    EXPECT_FALSE(bez.faktury);
    // 1234,56 + 2,30 = 1236,86. Under OkresoweFV the 11 hundredths left in SprzedazOpodFV[0] are
    // added as well, giving 1236,97. IloscFaktur is not part of the total.
    EXPECT_EQ(LiczLacznaNaleznosc(s, WariantRaportu::Okresowe), "1236,86");
    EXPECT_EQ(LiczLacznaNaleznosc(s, WariantRaportu::OkresoweFV), "1236,97");
}

TEST(DailySums, WhereTheWalkStops) {
    const std::string closing = kwtest::R("00005/0005", "22:00:59", 42, 42) + " \t";
    const std::string opod = s42("SPRZEDAŻ OPOD. PTU A", "1,00");
    Window fv(WariantRaportu::OkresoweFV);
    // A start line with marker 5 adds nothing.
    auto s = zeroed();
    // Starting on the closing line adds nothing, not even the line after it.
    AnalizujRaportDobowy(Lines({closing, opod}), 0, s, fv.okno);
    EXPECT_EQ(s.SprzedazOpod[0], 0);
    // Nothing after "KWOTY ŁĄCZNE".
    s = zeroed();
    // Only the first line is counted: 100 hundredths.
    AnalizujRaportDobowy(Lines({opod, s42("KWOTY ŁĄCZNE OD RAP. 1 DO", "0005"), opod, closing}), 0, s, fv.okno);
    EXPECT_EQ(s.SprzedazOpod[0], 100);
    // A damaged file without either stop line: what it holds counts.
    s = zeroed();
    AnalizujRaportDobowy(Lines({opod, opod}), 0, s, fv.okno);
    EXPECT_EQ(s.SprzedazOpod[0], 200);
    // A start index past the end changes nothing and does not throw.
    AnalizujRaportDobowy(Lines({opod}), 5, s, fv.okno);   // a start past the end
    EXPECT_EQ(s.SprzedazOpod[0], 200);
}

TEST(DailySums, LettersAndPieces) {
    Window fv(WariantRaportu::OkresoweFV);
    auto s = zeroed();
    AnalizujRaportDobowy(report({
                             s42("OPOD. PTU A PTU C", "5,00"),
                             s42("ZEROWANIE RAM", "nr   3"),
                             s42("ZEROWANIE RAM", "nr  12"),
                             s42("ILOŚĆ FAKTUR", "0"),
                             s42("ŁĄCZNA KWOTA PTU", "2,16"),
                             s42("KWOTA PTU BFV", "-1,00"),
                         }),
                         0, s, fv.okno);
    // One line naming letters A and C adds 5,00 to indexes 0 and 2 and leaves index 1 alone.
    EXPECT_EQ(s.SprzedazOpod[0], 500);
    EXPECT_EQ(s.SprzedazOpod[2], 500);
    EXPECT_EQ(s.SprzedazOpod[1], 0);
    // A later reset number replaces the earlier one instead of adding to it, so the result is 12,
    // not 15.
    EXPECT_EQ(s.NumerZerowaniaRAM, 12);
    EXPECT_TRUE(fv.faktury);   // even for 0 invoices
    EXPECT_EQ(s.IloscFaktur, 0);
    // The line for the total PTU amount adds nothing to letters A or B.
    EXPECT_EQ(s.KwotaPtu[0] + s.KwotaPtu[1], 0);
    // The BFV label goes to the invoice array at index 1, and negative amounts are kept.
    EXPECT_EQ(s.KwotaPtuFV[1], -100);
    // An unreadable piece raises; what came before stays.
    s = zeroed();
    // The exception leaves behind what the earlier line already added.
    EXPECT_THROW(AnalizujRaportDobowy(report({s42("SPRZEDAŻ OPOD. PTU A", "1,00"), s42("SPRZEDAŻ OPOD. PTU B", "x")}), 0,
                                      s, fv.okno),
                 plat::EConvertError);
    EXPECT_EQ(s.SprzedazOpod[0], 100);
}

TEST(DailySums, CancelledReceipts) {
    struct Case { std::vector<std::string> lines; std::int32_t count; std::int64_t value; };
    const Case cases[] = {
        {{s42("PARAGONÓW ANULOWANYCH 2", "12,50")}, 2, 1250},
        {{s42("PARAGONÓW ANULOWANYCH", "3")}, 3, 3},   // one number counts for both
        {{"ILOŚĆ ANULOWANYCH PARAGONÓW 3      12,50"}, 3, 1250},
        {{"PARAGONÓW ANULOWANYCH 4\t\t9,99"}, 4, 999},
        {{"PARAGONÓW ANULOWANYCH        PRZEPEŁNIENIE", s42("PARAGONÓW ANULOWANYCH 2", "1,00")}, -9997, 100},
    };
    for (const auto& c : cases) {
        Window fv(WariantRaportu::OkresoweFV);
        auto s = zeroed();
        // The count starts at 5 so that each case shows its count being added to it.
        s.IloscParagonowAnulowanych = 5;
        s.WartoscParagonowAnulowanych = 0;
        // The overflow case parses two reports. The value is then only the second line's 1,00.
        if (c.count < 0) {
            AnalizujRaportDobowy(report({c.lines[0]}), 0, s, fv.okno);
            AnalizujRaportDobowy(report({c.lines[1]}), 0, s, fv.okno);
            EXPECT_EQ(s.IloscParagonowAnulowanych, c.count);
        } else {
            AnalizujRaportDobowy(report(c.lines), 0, s, fv.okno);
            EXPECT_EQ(s.IloscParagonowAnulowanych, 5 + c.count) << c.lines[0];
        }
        EXPECT_EQ(s.WartoscParagonowAnulowanych, c.value) << c.lines[0];
    }
}

// Each report is dated one day later than the one before. The gap text gets the number that should
// have followed the previous report: 5,6,9 gives "7"; a repeated 9 gives "10"; 3,5,8 gives "4"
// then "6", so "46". The Laczne window records no gaps.
TEST(DailySums, NumbersDatesAndTheGapCheck) {
    struct Case { std::vector<int> numbers; WariantRaportu w; const char* gaps; };
    const Case cases[] = {
        {{5, 6, 9}, WariantRaportu::OkresoweFV, "7"},
        {{9, 9}, WariantRaportu::OkresoweFV, "10"},
        {{3, 5, 8}, WariantRaportu::Okresowe, "46"},
        {{5, 6, 9}, WariantRaportu::Laczne, ""},
        {{1}, WariantRaportu::OkresoweFV, ""},
    };
    for (const auto& c : cases) {
        Window win(c.w);
        auto s = zeroed(c.w);
        int day = 1;
        for (int n : c.numbers) {
            const std::string date = plat::Format("%02d-03-2014", day++);
            AnalizujRaportDobowy(report({s42(date, plat::Format("Nr rap. %04d", n))}), 0, s, win.okno);
        }
        EXPECT_EQ(win.brakujace, c.gaps);
        EXPECT_EQ(s.NumerPierwszegoRaportu, c.numbers.front());
        EXPECT_EQ(s.NumerOstatniegoRaportu, c.numbers.back());
        // The first date stays from the first report, and the last date follows the latest one
        // parsed.
        EXPECT_EQ(s.DataPierwszegoRaportu, "01-03-2014");
        EXPECT_EQ(s.DataOstatniegoRaportu, plat::Format("%02d-03-2014", static_cast<int>(c.numbers.size())));
    }
}

// The total adds the sale and PTU arrays of both kinds and formats hundredths with a comma.
TEST(DailySums, TotalDue) {
    auto s = zeroed();
    EXPECT_EQ(LiczLacznaNaleznosc(s), "0,00");
    s.KwotaPtuFV[6] = 2300;
    EXPECT_EQ(LiczLacznaNaleznosc(s), "23,00");
    s.SprzedazOpod[0] = -2305;
    // 2300 - 2305 = -5 hundredths, printed with a leading minus as "-0,05".
    EXPECT_EQ(LiczLacznaNaleznosc(s), "-0,05");
}

TEST(DailySums, LookUpsInTheFiftyFourLines) {
    std::vector<std::string> v(60, "x");
    v[53] = "WALUTA EWIDENCYJNA PLN";
    v[54] = "OBOWIĄZUJE OD";
    std::string lw, lpw;
    // From start 0, the test expects the texts at indexes 53 and 54.
    SzukajLinijkeWaluty(Lines(v), 0, lw, lpw);
    EXPECT_EQ(lw, v[53]);
    EXPECT_EQ(lpw, v[54]);
    v[53] = "line 53";
    v[55] = "line 55";
    // Once index 53 no longer holds the currency line, the second text is expected from index 55
    // instead of 54.
    SzukajLinijkeWaluty(Lines(v), 0, lw, lpw);
    EXPECT_EQ(lw, "line 53");
    EXPECT_EQ(lpw, "line 55");
    // A list too short for those indexes gives two empty texts.
    SzukajLinijkeWaluty(Lines({"a"}), 0, lw, lpw);   // past the end: empty texts
    EXPECT_EQ(lw, "");
    EXPECT_EQ(lpw, "");

    const auto memo = Lines({kwtest::Dashes(42) + "\t\t", "05-03-2014                    Nr rap. 0123",
                             "x", "01-04-2014                    Nr rap. 0124"});
    // The number is the text after "Nr rap.", including its leading space.
    EXPECT_EQ(PobierzNumerRaportu(memo, 0), " 0123");
    EXPECT_EQ(PobierzNumerRaportu(Lines(v), 0), "line 53");
    Window fv(WariantRaportu::OkresoweFV);
    // Two date lines: the later one is returned.
    EXPECT_EQ(PobierzDateRaportu(memo, 0, fv.okno), plat::EncodeDate(2014, 4, 1));   // the last one wins
    // With no date line found, the result is TDateTime(0).
    EXPECT_EQ(PobierzDateRaportu(Lines(v), 0, fv.okno), plat::TDateTime(0));
}

TEST(DailySums, MalformedReportDateInTheCombinedReport) {
    const auto memo = Lines({kwtest::Dashes(42) + "\t\t", "05.03.2014                    Nr rap. 0123"});
    kwtest::Harness h;
    Window fv(WariantRaportu::OkresoweFV);
    // A date written with dots is still read. The OkresoweFV window shows no dialog and does not
    // set przerwij.
    EXPECT_EQ(PobierzDateRaportu(memo, 0, fv.okno), plat::EncodeDate(2014, 3, 5));
    EXPECT_TRUE(h.dialogs.Log().empty());
    EXPECT_EQ(fv.przerwij, 0);
    Window laczne(WariantRaportu::Laczne);
    // The Laczne window reads the same date, but also shows one dialog naming the line and sets
    // przerwij to 1.
    EXPECT_EQ(PobierzDateRaportu(memo, 0, laczne.okno), plat::EncodeDate(2014, 3, 5));
    ASSERT_EQ(h.dialogs.Log().size(), 1u);
    EXPECT_EQ(h.dialogs.Log()[0].text, "Niewłaściwy format daty w linijce.\r\n" + memo.Strings(1));
    EXPECT_EQ(laczne.przerwij, 1);
    // Day 32 is not a date, and reading it throws EConvertError.
    EXPECT_THROW(PobierzDateRaportu(Lines({"32-03-2014 Nr rap. 1"}), 0, laczne.okno), plat::EConvertError);
}

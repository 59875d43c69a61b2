// Generated cards read by the program's own daily-report routines give back
// exactly the figures the generator says it wrote.
#include <gtest/gtest.h>

#include "cardgen/cardgen.h"
#include "cardgen/helpers.h"
#include "cardgen/layout.h"
#include "cardgen/presets.h"
#include "core/lines.h"
#include "reader/daily_sums.h"
#include "reader/globals.h"
#include "reader/text_routines.h"

using namespace cardgen;

namespace {

// Holds one card's report files joined in path order, with the line at which each report's daily
// report begins in that joined text, so reader routines can be pointed at any report as they would
// be inside the whole card.
struct Gathered {
    plat::TLines lines;
    std::map<int, int> start;   // report number -> index of its marker-3 line
};

// A card's report files one after another, in path order, as the windows gather them.
Gathered Gather(const Truths& t, const MemorySink& files, int card) {
    Gathered g;
    for (int n : ReportsOf(t, card)) {
        // The offset is taken before the file is appended, so Count() is the number of lines
        // already gathered; a report whose file follows a 60-line first file and whose startLine
        // is 50 starts at 110.
        g.start[n] = g.lines.Count() + t.report(n).startLine;
        g.lines.AppendText(files.files.at(t.report(n).path));
    }
    return g;
}

// Compares the seven per-letter totals A to G; a failure names the field and the letter, such as
// "kwota C".
void ExpectLetters(const std::int64_t (&got)[7], const Letters& want, const char* what) {
    for (int x = 0; x < 7; ++x) EXPECT_EQ(got[x], want[static_cast<std::size_t>(x)]) << what << " " << char('A' + x);
}

// Invoice totals and the invoice count are checked only when the card has invoices enabled;
// receipt counts and the cancelled count and value are always checked.
void ExpectSums(const kw::StructSumaRaportu& s, const Sums& want, bool invoices) {
    ExpectLetters(s.SprzedazOpod, want.opod, "opod");
    ExpectLetters(s.SprzedazZwol, want.zwol, "zwol");
    ExpectLetters(s.KwotaPtu, want.kwota, "kwota");
    if (invoices) {
        ExpectLetters(s.SprzedazOpodFV, want.opodFV, "opodFV");
        ExpectLetters(s.SprzedazZwolFV, want.zwolFV, "zwolFV");
        ExpectLetters(s.KwotaPtuFV, want.kwotaFV, "kwotaFV");
        EXPECT_EQ(s.IloscFaktur, want.invoices);
    }
    EXPECT_EQ(s.IloscParagonow, want.receipts);
    EXPECT_EQ(s.IloscParagonowAnulowanych, want.cancelledCount);
    EXPECT_EQ(s.WartoscParagonowAnulowanych, want.cancelledValue);
}

}  // namespace

// Each preset's target card is generated in memory, and each of its daily reports is read alone
// into a freshly zeroed sum, which must equal that report's recorded truths.
TEST(Agreement, EveryDailyReportSumsToItsTruths) {
    for (const char* preset : {"standard", "wide", "invoiceless", "multicard"}) {
        SCOPED_TRACE(preset);
        Options o = Preset(preset);
        // Report 3 is given a cancelled-value overflow so the per-report comparison also covers
        // that case.
        o.cancelledOverflowReports = {3};
        MemorySink files;
        const Truths t = Generate(o, files);
        // The reader routines take the line width from this global, so it is set to the card's
        // width before any of them run.
        kw::IloscZnakowWWierszu = t.width;
        const auto variant = t.invoicesEnabled ? kw::WariantRaportu::OkresoweFV : kw::WariantRaportu::Okresowe;
        const Gathered g = Gather(t, files, t.targetCard);
        // Without this the loop below could run zero times and the test would pass without reading
        // anything.
        ASSERT_FALSE(g.start.empty());
        for (const auto& [n, S] : g.start) {
            SCOPED_TRACE(n);
            const Report& r = t.report(n);
            kw::StructSumaRaportu s;
            kw::ZerujStruktureRaportu(s, variant);
            bool invoices = false;
            std::string gaps;
            // The reader reports whether it met invoices, and which report numbers were missing,
            // through the two pointers; the last member stays null.
            kw::OknoRaportu okno{variant, &invoices, &gaps, nullptr};
            kw::AnalizujRaportDobowy(g.lines, S, s, okno);
            ExpectSums(s, r.sums, t.invoicesEnabled);
            EXPECT_EQ(invoices, t.invoicesEnabled);
            EXPECT_EQ(s.NumerPierwszegoRaportu, n);
            EXPECT_EQ(s.DataOstatniegoRaportu, r.date);
            EXPECT_EQ(s.NumerZerowaniaRAM, r.ramNumber);
            // A single report read alone has no predecessor, so no gap may be reported.
            EXPECT_EQ(gaps, "");
            if (t.invoicesEnabled) {
                // With invoices, the total due computed from the sums must equal the truths'
                // Total().
                EXPECT_EQ(kw::LiczLacznaNaleznosc(s), Money(r.sums.Total()));
            }
            std::string waluta, po;
            kw::SzukajLinijkeWaluty(g.lines, S, waluta, po);
            EXPECT_EQ(waluta, r.walutaLine);
            EXPECT_EQ(po, r.poWalucieLine);
            // The report number is read back as a space and four zero-padded digits, so report 7
            // gives " 0007".
            EXPECT_EQ(kw::PobierzNumerRaportu(g.lines, S), " " + std::string(4 - std::to_string(n).size(), '0') + std::to_string(n));
        }
    }
}

// Period splits card 1's reports into runs; reading a run's reports one after another into one sum
// must reproduce the run's totals, range, dates, RAM number and gaps.
TEST(Agreement, PeriodRunsAreWhatTheWalkGathersRunByRun) {
    Options o = Preset("standard");
    o.cancelledOverflowReports = {5};
    MemorySink files;
    const Truths t = Generate(o, files);
    kw::IloscZnakowWWierszu = t.width;
    const Gathered g = Gather(t, files, 1);
    const std::vector<cardgen::Run> runs = Period(t, ReportsOf(t, 1));
    ASSERT_EQ(runs.size(), 2u);   // PLN, then EUR from report 31
    EXPECT_EQ(runs[0].missing, std::vector<int>{17});
    EXPECT_EQ(runs[1].firstNumber, 31);
    EXPECT_EQ(runs[0].rateBlocks, (std::vector<int>{1, 21}));
    EXPECT_EQ(runs[0].rateChanged, (std::array<int, 7>{1, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(runs[0].rateFlags, (std::array<int, 7>{5, 5, 5, 1, 2, 0, 0}));
    for (const cardgen::Run& run : runs) {
        kw::StructSumaRaportu s;
        kw::ZerujStruktureRaportu(s);
        bool invoices = false;
        std::string gaps;
        kw::OknoRaportu okno{kw::WariantRaportu::OkresoweFV, &invoices, &gaps, nullptr};
        // The same sum and window accumulate over every report of the run, in the run's order;
        // at() throws if a run names a report that was not gathered.
        for (int n : run.reports) kw::AnalizujRaportDobowy(g.lines, g.start.at(n), s, okno);
        ExpectSums(s, run.sums, true);
        EXPECT_EQ(s.NumerPierwszegoRaportu, run.firstNumber);
        EXPECT_EQ(s.NumerOstatniegoRaportu, run.lastNumber);
        EXPECT_EQ(s.DataPierwszegoRaportu, run.firstDate);
        EXPECT_EQ(s.DataOstatniegoRaportu, run.lastDate);
        EXPECT_EQ(s.NumerZerowaniaRAM, run.ramNumber);
        std::string missing;
        // The gap string is compared with the missing numbers written back to back in decimal, so
        // {17} gives "17".
        for (int m : run.missing) missing += std::to_string(m);
        EXPECT_EQ(gaps, missing);
    }
    EXPECT_EQ(runs[0].sums.cancelledCount < 0, true);   // the overflow of report 5 stays negative
}

/*
 * Tests Generate, which writes a card either into a MemorySink or into a folder and returns the
 * Truths about what it wrote. The tests check that identical options give identical bytes in both
 * sinks and that each report draws from its own random stream. They also check that folder output
 * stays inside a new or empty folder and that invalid options are refused before any file exists.
 * Presets are checked by name, and the busy-day preset for its single large file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "cardgen/cardgen.h"
#include "cardgen/presets.h"
#include "scripted.h"
#include "tree.h"

using namespace cardgen;

namespace {

// Combines the decoys, the damaged preset's damage, a deletion, a ZAPIS event, a RAM reset, a rate
// table from report 1 and a switch to EUR at report 8 in one 12-day card.
Options Busy() {
    // Damage and decoys touch every writing path of the generator.
    Options o = Preset("decoys");
    o.damage = Preset("damaged").damage;
    o.days = 12;
    o.deleteReports = {10};
    o.zapisReports = {2};
    o.ramResets = {3};
    o.rates = {{1, DefaultRates()}};
    o.currencies = {{1, "PLN"}, {8, "EUR"}};
    return o;
}

}  // namespace

TEST(Generator, SameOptionsGiveTheSameBytesOnDiskAndInMemory) {
    MemorySink a, b;
    Generate(Busy(), a);
    Generate(Busy(), b);
    // Two runs from the same options must match byte for byte, folders included.
    EXPECT_EQ(a.files, b.files);
    EXPECT_EQ(a.dirs, b.dirs);

    const std::string out = kwtest::TempDir() + "/card";
    const Truths t = Generate(Busy(), out);
    const cgtest::Tree disk = cgtest::ReadTree(out);
    EXPECT_EQ(disk.files, a.files);
    EXPECT_EQ(disk.dirs, a.dirs);
    // filesWritten must equal the number of files the memory sink holds for the same options.
    EXPECT_EQ(t.filesWritten, static_cast<int>(a.files.size()));

    Options other = Busy();
    other.seed = 2;
    MemorySink c;
    Generate(other, c);
    EXPECT_NE(c.files, a.files);
}

TEST(Generator, AnEventInOneReportChangesOnlyThatReportsFile) {
    // One random stream per report: nothing drawn for one report leaks into another.
    const Options with = Preset("standard");
    Options without = with;
    without.zapisReports = {};
    MemorySink a, b;
    const Truths ta = Generate(with, a), tb = Generate(without, b);
    // Only the ZAPIS events differ between the two runs, and report 12 alone may change its
    // digest; every other report from 1 to 40 must be identical.
    for (int n = 1; n <= 40; ++n) EXPECT_EQ(ta.report(n).sha1 == tb.report(n).sha1, n != 12) << n;
}

TEST(Generator, WritesOnlyInsideItsFolderAndRefusesAFullOne) {
    const std::string parent = kwtest::TempDir();
    cgtest::ReadTree(parent);
    {
        std::ofstream(parent + "/keep.txt") << "mine";
    }
    const std::string out = parent + "/demo";
    // The generator creates the missing folder, leaves the parent's other contents untouched and
    // writes no symbolic links.
    const Truths t = Generate(Preset("multicard"), out);
    EXPECT_EQ(t.outputFolder, out);
    std::set<std::string> top;
    for (const auto& e : std::filesystem::directory_iterator(parent)) top.insert(e.path().filename().string());
    EXPECT_EQ(top, (std::set<std::string>{"demo", "keep.txt"}));
    EXPECT_EQ(cgtest::ReadFile(parent + "/keep.txt"), "mine");
    for (const auto& e : std::filesystem::recursive_directory_iterator(out)) EXPECT_FALSE(e.is_symlink());

    const cgtest::Tree before = cgtest::ReadTree(out);
    // A non-empty folder, a parent with files, a file path and a path whose parent does not exist
    // are all refused, and the existing output is unchanged afterwards.
    EXPECT_THROW(Generate(Preset("tiny"), out), Error);
    EXPECT_THROW(Generate(Preset("tiny"), parent), Error);
    EXPECT_THROW(Generate(Preset("tiny"), parent + "/keep.txt"), Error);
    EXPECT_THROW(Generate(Preset("tiny"), parent + "/no/such/parent"), Error);
    const cgtest::Tree after = cgtest::ReadTree(out);
    EXPECT_EQ(after.files, before.files);
    // The missing parent chain is not created on refusal.
    EXPECT_FALSE(std::filesystem::exists(parent + "/no"));

    const std::string empty = parent + "/empty";
    std::filesystem::create_directory(empty);
    // An existing but empty folder is accepted.
    EXPECT_NO_THROW(Generate(Preset("tiny"), empty));
}

TEST(Generator, RefusesWhatItCannotWriteFaithfullyBeforeWritingAnything) {
    // Each case turns one option of a 10-day tiny card into something Generate must refuse; the
    // name labels the failure message and the case's output folder.
    const std::vector<std::pair<const char*, std::function<void(Options&)>>> cases = {
        {"unique number", [](Options& o) { o.unique = "AB 12345678"; }},
        {"lower-case unique", [](Options& o) { o.unique = "abc 12345678"; }},
        {"width", [](Options& o) { o.width = 48; }},
        {"card 0", [](Options& o) { o.card = 0; }},
        {"card 100", [](Options& o) { o.card = 100; }},
        {"earlier sizes", [](Options& o) { o.card = 3; o.earlierCardSizes = {5}; }},
        {"over 2200 reports", [](Options& o) { o.days = 2201; }},
        {"past 2049", [](Options& o) { o.firstYear = 2049; o.firstMonth = 12; o.days = 40; }},
        {"before 2000", [](Options& o) { o.firstYear = 1999; }},
        {"no such date", [](Options& o) { o.firstMonth = 2; o.firstDay = 30; }},
        {"rate text", [](Options& o) { o.rates = {{1, {"23 %", "8,00 %", "ZW.", "---", "---", "---", "---"}}}; }},
        {"rates not from report 1", [](Options& o) { o.rates = {{2, DefaultRates()}}; }},
        {"all letters unused", [](Options& o) { o.rates = {{1, {"---", "---", "---", "---", "---", "---", "---"}}}; }},
        {"currency symbol", [](Options& o) { o.currencies = {{1, "zl"}}; }},
        {"report outside the card", [](Options& o) { o.deleteReports = {11}; }},
        {"damage to a deleted report", [](Options& o) { o.deleteReports = {2}; o.damage = {{Damage::ReportSktByte, 2, 0}}; }},
        {"digest byte", [](Options& o) { o.damage = {{Damage::ReportSktByte, 2, 24}}; }},
        {"RAM count on an open card", [](Options& o) { o.closed = false; o.ramCountOverride = 11; }},
        {"emergency while open", [](Options& o) { o.closed = false; o.emergency = true; }},
        {"too many prints in a day", [](Options& o) { o.reportsPerDay = 200; o.days = 1; o.receipts = {400, 400}; }},
        {"header wider than the print", [](Options& o) { o.header[0] = std::string(43, 'X'); }},
        {"a reserved word in the header", [](Options& o) { o.header[1] = "WALUTA"; }},
        {"duplicate on the same day", [](Options& o) { o.reportsPerDay = 2; o.decoys = {{Decoy::DuplicateNumber, 1}}; }},
    };
    const std::string parent = kwtest::TempDir();
    for (const auto& [what, change] : cases) {
        Options o = Preset("tiny");
        // Days are set before the change, so cases that set their own day count override it.
        o.days = 10;
        change(o);
        const std::string out = parent + "/" + what;
        // Each case writes into its own folder named after its description.
        EXPECT_THROW(Generate(o, out), Error) << what;
        // Refused before the first file: the folder is left as it was found.
        EXPECT_TRUE(!std::filesystem::exists(out) || std::filesystem::is_empty(out)) << what;
    }
}

TEST(Generator, PresetsAreKnownByName) {
    // Each name PresetNames gives must resolve, while an unknown name throws Error.
    for (const std::string& p : PresetNames()) EXPECT_NO_THROW(Preset(p)) << p;
    EXPECT_THROW(Preset("huge"), Error);
}

TEST(Generator, TheBusyDayIsOneFileOfThousandsOfDocuments) {
    MemorySink m;
    const Truths t = Generate(Preset("busyday"), m);
    ASSERT_EQ(t.reports.size(), 1u);
    const Report& r = t.report(1);
    // A single report file must hold thousands of receipts and hundreds of invoices.
    EXPECT_GE(r.receiptNumbers.size(), 5000u);
    EXPECT_GE(r.invoiceNumbers.size(), 500u);
    EXPECT_EQ(m.files.count(r.path), 1u);
}

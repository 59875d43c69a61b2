// Whole generated cards: what the reader finds in every daily report equals
// the figures the generator wrote.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>

#include "cardgen/cardgen.h"
#include "cardgen/presets.h"
#include "core/fs.h"
#include "core/lines.h"
#include "core/text.h"
#include "reader/daily_sums.h"
#include "reader/print_width.h"
#include "reader/digest.h"
#include "reader/header.h"
#include "reader/report_files.h"
#include "reader/text_routines.h"
#include "scripted.h"

using namespace kw;

namespace {

// Restores the global IloscZnakowWWierszu when it leaves scope, because checkCard sets it and
// later cases read the same global.
struct WidthGuard {
    int saved = IloscZnakowWWierszu;
    ~WidthGuard() { IloscZnakowWWierszu = saved; }
};

// Writes a card tree into a temporary folder of that name and returns the figures the generator
// recorded while writing it.
cardgen::Truths generate(cardgen::Options o, const std::string& name) {
    return cardgen::Generate(o, plat::fs::Join(kwtest::TempDir(), name));
}

// Turns grosze into the reader's money text, so 123456 becomes "1234,56", the form
// LiczLacznaNaleznosc returns.
std::string money(std::int64_t grosze) { return CenaAnsi(plat::IntToStr(grosze)); }

// Compares all seven letter totals A..G, naming the field, letter and report number on a mismatch.
void expectLetters(const std::int64_t (&got)[7], const cardgen::Letters& want, const char* what, int n) {
    for (int x = 0; x < 7; ++x) EXPECT_EQ(got[x], want[static_cast<std::size_t>(x)]) << what << " " << char('A' + x) << " report " << n;
}

// Every report file of the card, each daily report walked on its own in every
// window's way, against the truths; then the whole card as one run.
void checkCard(const cardgen::Truths& t) {
    WidthGuard g;
    IloscZnakowWWierszu = 42;   // as at start: the search measures
    plat::TStringList pliki;
    // SzukajPliku fills pliki with the card's report files, and the value it returns lets
    // UstawSzerokosc set the print width. That width must end as the generator's 42 or 57.
    UstawSzerokosc(SzukajPliku(t.targetFolder(), pliki), nullptr);
    // Sorted, so the report numbers gathered below come in path order, which the gap check and the
    // first/last checks assume.
    pliki.SetSorted(true);
    EXPECT_EQ(IloscZnakowWWierszu, t.width);

    // Okresowe is walked only on invoiceless cards; the FV sums are compared for every other
    // variant.
    std::vector<WariantRaportu> warianty = {WariantRaportu::OkresoweFV, WariantRaportu::Laczne};
    if (!t.invoicesEnabled) warianty.push_back(WariantRaportu::Okresowe);

    int parsed = 0;
    std::vector<int> numbers;
    for (const auto& path : pliki.Items()) {
        const auto n = NumerRaportuZeSciezki(path);
        ASSERT_TRUE(n.has_value()) << path;
        const cardgen::Report& r = t.report(*n);
        ASSERT_TRUE(r.present) << *n;
        plat::TLines memo;
        memo.LoadFromFile(path);
        int start = -1;
        // Searches for the first line marked as a daily report; it must be the start line the
        // generator wrote.
        for (int i = 0; i < memo.Count() && start < 0; ++i)
            if (PokazZnacznikLinijki(memo[i]) == ZnacznikRaportDobowy) start = i;
        ASSERT_EQ(start, r.startLine) << *n;
        for (WariantRaportu w : warianty) {
            StructSumaRaportu s;
            // Zeroed for each variant, so one walk's sums never carry into the next.
            ZerujStruktureRaportu(s, w);
            bool faktury = false;
            std::string brakujace;
            OknoRaportu okno{w, &faktury, &brakujace, nullptr};
            AnalizujRaportDobowy(memo, start, s, okno);
            expectLetters(s.SprzedazOpod, r.sums.opod, "opod", *n);
            expectLetters(s.SprzedazZwol, r.sums.zwol, "zwol", *n);
            expectLetters(s.KwotaPtu, r.sums.kwota, "kwota", *n);
            if (w != WariantRaportu::Okresowe) {
                expectLetters(s.SprzedazOpodFV, r.sums.opodFV, "opodFV", *n);
                expectLetters(s.SprzedazZwolFV, r.sums.zwolFV, "zwolFV", *n);
                expectLetters(s.KwotaPtuFV, r.sums.kwotaFV, "kwotaFV", *n);
                EXPECT_EQ(s.IloscFaktur, r.sums.invoices) << *n;
                // The invoice flag must come out as whether the card has invoices enabled.
                EXPECT_EQ(faktury, t.invoicesEnabled) << *n;
            }
            EXPECT_EQ(s.IloscParagonow, r.sums.receipts) << *n;
            EXPECT_EQ(s.IloscParagonowAnulowanych, r.sums.cancelledCount) << *n;
            EXPECT_EQ(s.WartoscParagonowAnulowanych, r.sums.cancelledValue) << *n;
            EXPECT_EQ(s.NumerZerowaniaRAM, r.ramNumber) << *n;
            // A lone daily report is both the first and the last of its own run.
            EXPECT_EQ(s.NumerPierwszegoRaportu, *n);
            EXPECT_EQ(s.NumerOstatniegoRaportu, *n);
            EXPECT_EQ(s.DataOstatniegoRaportu, r.date);
            EXPECT_EQ(brakujace, "");
            EXPECT_EQ(LiczLacznaNaleznosc(s, w), money(r.sums.Total())) << *n;
        }
        std::string lw, lpw;
        SzukajLinijkeWaluty(memo, start, lw, lpw);
        EXPECT_EQ(lw, r.walutaLine) << *n;
        EXPECT_EQ(lpw, r.poWalucieLine) << *n;
        // The report number text may hold blanks or tabs, which are stripped before the number is
        // parsed.
        EXPECT_EQ(plat::StrToInt(plat::RemoveChars(PobierzNumerRaportu(memo, start), " \t")), *n);
        bool f = false;
        std::string b;
        OknoRaportu okno{WariantRaportu::OkresoweFV, &f, &b, nullptr};
        EXPECT_EQ(PobierzDateRaportu(memo, start, okno), TekstNaDate(r.date)) << *n;
        numbers.push_back(*n);
        ++parsed;
    }
    int present = 0;
    // Every present report of the target card must have been parsed, and each card must give at
    // least 10.
    for (const auto& r : t.reports) present += r.present && r.card == t.targetCard;
    EXPECT_EQ(parsed, present);
    EXPECT_GE(parsed, 10);

    // The card as one run gathered in path order: first, last and the gap check.
    plat::TLines all;
    // One failed append stops the whole check, since the run below needs every file.
    for (const auto& path : pliki.Items()) ASSERT_TRUE(all.AppendFile(path));
    StructSumaRaportu run;
    ZerujStruktureRaportu(run);
    bool faktury = false;
    std::string brakujace;
    OknoRaportu okno{WariantRaportu::OkresoweFV, &faktury, &brakujace, nullptr};
    cardgen::Sums want;
    for (int i = 0; i < all.Count(); ++i)
        if (PokazZnacznikLinijki(all[i]) == ZnacznikRaportDobowy) AnalizujRaportDobowy(all, i, run, okno);
    std::string gaps;
    // For each jump between neighbouring numbers, the number right after the earlier one is
    // appended with no separator. For example, 16 followed by 18 appends "17", and a longer jump
    // names only its first missing number.
    for (std::size_t i = 1; i < numbers.size(); ++i)
        if (numbers[i] != numbers[i - 1] + 1) gaps += std::to_string(numbers[i - 1] + 1);
    std::int64_t total = 0;
    for (int n : numbers) total += t.report(n).sums.Total();
    EXPECT_EQ(brakujace, gaps);
    EXPECT_EQ(run.NumerPierwszegoRaportu, numbers.front());
    EXPECT_EQ(run.NumerOstatniegoRaportu, numbers.back());
    EXPECT_EQ(run.DataPierwszegoRaportu, t.report(numbers.front()).date);
    EXPECT_EQ(LiczLacznaNaleznosc(run), money(total));
}

}  // namespace

TEST(WholeCards, DailySumsEqualTheGeneratorsFigures) {
    struct Case { const char* preset; int width; };
    // Each preset at the widths listed. The folder name joins preset and width, so every case
    // writes its own tree.
    for (const Case c : {Case{"standard", 42}, Case{"standard", 57}, Case{"invoiceless", 42}, Case{"invoiceless", 57},
                         Case{"multicard", 42}, Case{"sevenrates", 42}, Case{"sevenrates", 57}}) {
        SCOPED_TRACE(std::string(c.preset) + " " + std::to_string(c.width));
        cardgen::Options o = cardgen::Preset(c.preset);
        o.width = c.width;
        checkCard(generate(o, std::string(c.preset) + std::to_string(c.width)));
    }
}

TEST(WholeCards, DigestsOfEveryFileAgainstSha1sumAndTheSktFiles) {
    const cardgen::Truths t = generate(cardgen::Preset("damaged"), "damaged");
    // Independent reference: sha1sum over every file of the tree.
    const std::string cmd = "cd '" + plat::fs::Native(t.outputFolder) + "' && find . -type f -print0 | sort -z | xargs -0 sha1sum";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char line[4096];
    int files = 0;
    while (fgets(line, sizeof line, p)) {
        std::string s(line);
        // The 44-character prefix is the 40 hex digits, two blanks and "./". The length size − 45
        // also drops the trailing newline.
        ASSERT_GT(s.size(), 43u);
        const std::string path = plat::fs::Join(t.outputFolder, plat::fromUtf8(s.substr(44, s.size() - 45)));
        unsigned char d[20];
        // LiczSkrotPliku returns 0 when it has filled the 20-byte digest.
        ASSERT_EQ(LiczSkrotPliku(path, d), 0) << path;
        char hex[41];
        // Each snprintf writes two hex digits plus a terminator, and the last terminator lands at
        // hex[40].
        for (int i = 0; i < 20; ++i) std::snprintf(hex + 2 * i, 3, "%02x", d[i]);
        EXPECT_EQ(std::string(hex, 40), s.substr(0, 40)) << path;
        ++files;
    }
    pclose(p);
    EXPECT_EQ(files, t.filesWritten);

    // Each report against its .skt, as the generator says the check must find it.
    const cardgen::CardCheck* check = t.check(t.targetCard);
    ASSERT_NE(check, nullptr);
    std::map<int, int> status(check->statuses.begin(), check->statuses.end());
    int compared = 0;
    for (const auto& r : t.reports) {
        if (!r.present || r.card != t.targetCard) continue;
        const std::string txt = plat::fs::Join(t.outputFolder, r.path);
        unsigned char d[20];
        ASSERT_EQ(LiczSkrotPliku(txt, d), 0);
        // A damaged text no longer matches the digest the generator recorded, so only undamaged
        // reports are compared.
        if (!r.damagedText) {
            EXPECT_EQ(std::memcmp(d, r.sha1.data(), 20), 0) << r.number;
        }
        const std::string skt = txt.substr(0, txt.size() - 3) + "skt";
        // 1 when the .skt is absent, 0 when its digest matches, and 2 when it differs. The .skt
        // path swaps the last three characters of the text path.
        const int ours = plat::fs::FileExists(skt) ? (PorownajSkrotZPlikiem(skt, d) == 0 ? 0 : 2) : 1;
        // Numbers without a status, and statuses of 0xFF, are left out of the comparison.
        if (status.count(r.number) && status[r.number] != 0xFF) {
            EXPECT_EQ(ours, status[r.number]) << r.number;
            ++compared;
        }
    }
    EXPECT_GT(compared, 30);
    // Label 1 has a damaged digest in this preset.
    EXPECT_FALSE(CzyPoprawnaEtykieta(t.targetFolder(), 1));
    const cardgen::Truths good = generate(cardgen::Preset("multicard"), "labels");
    // On the multicard preset every label from 1 to the target card must pass.
    for (int c = 1; c <= good.targetCard; ++c) {
        EXPECT_TRUE(CzyPoprawnaEtykieta(good.targetFolder(), c)) << c;
    }
}

TEST(WholeCards, HeaderAndRamLimit) {
    cardgen::Options o = cardgen::Preset("standard");
    // With 11 RAM resets the check returns true; with 10 it returns false.
    o.ramCountOverride = 11;
    const cardgen::Truths t = generate(o, "ram");
    plat::TStringList lista;
    plat::TLines naglowek;
    const std::string first = t.report(1).dir.substr(0, 7);   // YYYY/MM
    // Only the first month's folder is searched for the header of its last report.
    SzukajPliku(plat::fs::Join(t.targetFolder(), first), lista);
    ASSERT_TRUE(NaglowekOstatniegoRaportu(lista, naglowek));
    // The header is four lines, and the first holds the spaced title.
    ASSERT_EQ(naglowek.Count(), 4);
    EXPECT_TRUE(plat::Holds(naglowek[0], "K O P I A   K O N T R O L N A"));
    plat::TLines memo;
    EXPECT_TRUE(SprawdzPrzepekroczenieIlosciZerowanRAM(t.targetFolder(), memo));
    o.ramCountOverride = 10;
    EXPECT_FALSE(SprawdzPrzepekroczenieIlosciZerowanRAM(generate(o, "ram10").targetFolder(), memo));
}

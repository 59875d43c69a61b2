#include <gtest/gtest.h>

#include <cstdlib>

#include "core/errors.h"
#include "core/text.h"
#include "core/fs.h"
#include "core/lines.h"
#include "reader/header.h"
#include "scripted.h"

using namespace kw;

namespace {

void write(const std::string& path, const std::string& bytes) {
    ASSERT_EQ(system(("mkdir -p '" + path.substr(0, path.rfind('/')) + "'").c_str()), 0);
    ASSERT_TRUE(plat::fs::WriteWholeFile(path, bytes));
}

const std::string kPrint = std::string(42, 'd') + "\t\r\n";   // a marker-1 line

std::string file(const std::string& header) { return header + kPrint + "body\r\n"; }

// A device header's width line.
const std::string K = "K O P I A   K O N T R O L N A";

}  // namespace

TEST(Header, LinesBeforeTheFirstPrint) {
    const std::string dir = kwtest::TempDir();
    struct Case { std::string bytes; std::vector<std::string> header; };
    // A receipt that lost its first line: its sale line (marker 2, its PTU
    // letter in column 42) already belongs to a print, and so does the
    // item-end line of an invoice.
    const std::string sprzedaz = std::string(40, 's') + " A \r\n", koniecFaktury = std::string(42, '-') + "\t\t \r\n";
    // A cancelled receipt that lost all above its dash line: its tail is a print's.
    const std::string ogonAnulowanego = std::string(42, '-') + "\r\n            A N U L O W A N Y             \r\n" +
                                        "S U M A    PLN                       61,58\r\n";
    // A stray byte before the first line: 43 characters ending in a blank,
    // which is no sale line without its letter in column 42.
    const std::string kopia = std::string("\x01") + "      K O P I A   K O N T R O L N A       ";
    // A file that lost its header and the head of its first print: the lines
    // above that print's closing line are its own (a non-fiscal print's body).
    const std::string zamkniecie = "00002/0020" + std::string(24, ' ') + "08:09:59 \t\r\n";
    const Case cases[] = {
        {file(K + "\r\nFIRMA\r\n"), {K, "FIRMA"}},
        {file(""), {}},
        {"no print at all\r\nx\r\n", {}},
        {K + "\r\nP A R A G O N\r\n" + sprzedaz + "S U M A\r\n" + kPrint, {K, "P A R A G O N"}},
        {K + "\r\n" + koniecFaktury + kPrint, {K}},
        {file(K + "\r\nFIRMA\r\n" + ogonAnulowanego), {K, "FIRMA"}},
        {file(K + "\r\nFIRMA\r\nPTU 23,00% A                          4,41\r\n"), {K, "FIRMA"}},
        {file(kopia + "\r\nFIRMA\r\n"), {kopia, "FIRMA"}},
        {"Wplata do kasy                      100,00\r\n" + zamkniecie + kPrint, {}},
        {file("FIRMA\r\nNIP 000-000-00-00\r\n"), {}},
    };
    for (const auto& c : cases) {
        const std::string path = plat::fs::Join(dir, "0001.txt");
        write(path, c.bytes);
        plat::TLines naglowek;
        NaglowekPliku(path, naglowek);
        std::vector<std::string> got;
        for (int i = 0; i < naglowek.Count(); ++i) got.push_back(naglowek.Strings(i));
        EXPECT_EQ(got, c.header);
    }
    plat::TLines naglowek, memo1;
    memo1.Add("before");
    write(plat::fs::Join(dir, "0002.txt"), file(K + "\r\nH2\r\n"));
    plat::TLines plik;
    plik.LoadFromFile(plat::fs::Join(dir, "0002.txt"));
    PobierzNaglowek(plik, naglowek, memo1);
    EXPECT_EQ(memo1.Text(), "before\r\n" + K + "\r\nH2\r\n");
    DrukujNaglowek(naglowek, memo1);
    EXPECT_EQ(memo1.Count(), 5);
    EXPECT_THROW(NaglowekPliku(plat::fs::Join(dir, "none.txt"), naglowek), plat::EFOpenError);
}

TEST(Header, MonthHeaderComesFromItsLastReportFile) {
    const std::string card = plat::fs::Join(kwtest::TempDir(), "ABC_12345678.001");
    write(card + "/2014/03/03/0010.txt", file(K + "\r\nday 3\r\n"));
    write(card + "/2014/03/17/0020.txt", file(K + "\r\nday 17 first\r\n"));
    write(card + "/2014/03/17/0021.txt", file(K + "\r\nday 17 last\r\n"));
    write(card + "/2014/04/01/0022.txt", file(K + "\r\napril\r\n"));
    plat::TStringList lista;
    plat::TLines naglowek;
    SzukajPliku(card + "/2014/03", lista);
    EXPECT_TRUE(NaglowekOstatniegoRaportu(lista, naglowek));
    EXPECT_EQ(lista.Count(), 3);
    EXPECT_TRUE(lista.Sorted());
    EXPECT_EQ(naglowek.Text(), K + "\r\nday 17 last\r\n");

    // An empty month: no header, no error.
    ASSERT_EQ(system(("mkdir -p '" + card + "/2014/05'").c_str()), 0);
    plat::TStringList pusta;
    SzukajPliku(card + "/2014/05", pusta);
    EXPECT_FALSE(NaglowekOstatniegoRaportu(pusta, naglowek));
    EXPECT_EQ(naglowek.Count(), 0);
    SzukajPliku(card + "/2014/06", pusta);
    EXPECT_FALSE(NaglowekOstatniegoRaportu(pusta, naglowek));
}

TEST(Header, RamResetLimitOverTheCardsLabels) {
    struct Case { std::vector<std::pair<int, int>> labels; bool over; int heldLabel; bool capitals = false; };
    const Case cases[] = {
        {{{1, 10}}, false, 1},
        {{{1, 11}}, true, 1},
        {{{1, 3}, {2, 12}, {3, 1}}, true, 2},
        {{{2, 12}}, true, 2},          // label 001 missing
        {{{1, 3}, {254, 11}}, true, 254},
        {{}, false, 0},
        {{{1, 3}, {2, 12}}, true, 2, true},   // names in capitals
    };
    for (const auto& c : cases) {
        const std::string dir = kwtest::TempDir();
        for (const auto& [n, count] : c.labels)
            write(plat::fs::Join(dir, plat::Format(c.capitals ? "ETYKIETA_%03d.TXT" : "etykieta_%03d.txt", n)),
                  plat::Format("Nośnik numer:  %03d\r\nx\r\nZerowań RAM%9d\r\n", n, count));
        plat::TLines memo;
        memo.Add("stale");
        EXPECT_EQ(SprawdzPrzepekroczenieIlosciZerowanRAM(dir, memo), c.over);
        if (c.heldLabel) EXPECT_EQ(memo.Strings(0), plat::Format("Nośnik numer:  %03d", c.heldLabel));
        else EXPECT_EQ(memo.Count(), 0);
    }
    const std::string dir = kwtest::TempDir();
    write(plat::fs::Join(dir, "etykieta_001.txt"), "Zerowań RAM: 3\r\n");
    plat::TLines memo;
    EXPECT_THROW(SprawdzPrzepekroczenieIlosciZerowanRAM(dir, memo), plat::EConvertError);
}

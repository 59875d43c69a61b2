#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core/fs.h"
#include "core/lines.h"
#include "platform/print.h"
#include "core/text.h"
#include "cardview/print_report.h"
#include "scripted.h"

using namespace plat;
using kw::OpcjeDruku;

namespace {

// Recording printer metrics: "X" 30 wide and 57 high, columns of 1380 from
// x0 = (4792 - 4140) / 2 = 326. A page height of 1027 gives R = 627 / 57 - 2 = 9,
// ten rows per column.
constexpr int kX0 = 326, kC = 1380, kH = 57, kT = 200, kR = 9;
constexpr int kStopkaX = (4792 - 30 * 13) / 2, kStopkaY = kT + (kR + 2) * kH;

struct Miejsce {
    int strona, kolumna, wiersz;
    std::string tekst;
    bool operator==(const Miejsce&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Miejsce& m) {
    return o << "{" << m.strona << "," << m.kolumna << "," << m.wiersz << ",\"" << m.tekst << "\"}";
}

struct Druk {
    std::vector<Miejsce> linie;
    std::vector<std::string> stopki;   // per page, in order
    int strony = 0;
};

Druk Odczytaj(const kwtest::RecordingPrinter& p) {
    Druk d;
    int strona = 0;
    for (const auto& op : p.ops) {
        if (op.kind == kwtest::RecordingPrinter::Op::Begin) strona = 1;
        if (op.kind == kwtest::RecordingPrinter::Op::NewPage) ++strona;
        if (op.kind != kwtest::RecordingPrinter::Op::Text) continue;
        if (op.y == kStopkaY) {
            EXPECT_EQ(op.x, kStopkaX) << op.text;
            d.stopki.push_back(op.text);
            continue;
        }
        EXPECT_EQ((op.x - kX0) % kC, 0) << op.text;
        EXPECT_EQ((op.y - kT) % kH, 0) << op.text;
        const int k = (op.y - kT) / kH;
        EXPECT_LE(k, kR) << "printed below the last row: " << op.text;
        d.linie.push_back({strona, (op.x - kX0) / kC, k, op.text});
    }
    d.strony = strona;
    return d;
}

TLines Memo(const std::vector<std::string>& linie) {
    TLines m;
    for (const auto& l : linie) m.Add(l);
    return m;
}

const std::string kKoniec = std::string(42, '-') + "     ";   // 47: block end

// n lines "<prefix>1".."<prefix>n".
std::vector<std::string> Blok(const std::string& prefix, int n) {
    std::vector<std::string> v;
    for (int i = 1; i <= n; ++i) v.push_back(prefix + std::to_string(i));
    return v;
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct DrukTest : ::testing::Test {
    kwtest::Harness h;
    void SetUp() override { h.printer.height = 1027; }
    Druk Drukuj(const std::vector<std::string>& linie, const OpcjeDruku& o) {
        h.printer.ops.clear();
        const TLines m = Memo(linie);
        const int n = kw::DrukujNaDrukarce(h.printer, m, o);
        Druk d = Odczytaj(h.printer);
        EXPECT_EQ(n, d.strony);
        return d;
    }
};

}  // namespace

TEST_F(DrukTest, PageSetupAndFooters) {
    const Druk d = Drukuj(Blok("a", 3), kw::DrukOkresowyFV);
    ASSERT_GE(h.printer.ops.size(), 3u);
    EXPECT_EQ(h.printer.ops[0].kind, kwtest::RecordingPrinter::Op::Portrait);
    EXPECT_EQ(h.printer.ops[1].kind, kwtest::RecordingPrinter::Op::Font);
    EXPECT_EQ(h.printer.ops[1].text, "Courier New");
    EXPECT_EQ(h.printer.ops[1].x, 6);
    EXPECT_EQ(d.linie, (std::vector<Miejsce>{{1, 0, 0, "a1"}, {1, 0, 1, "a2"}, {1, 0, 2, "a3"}}));
    EXPECT_EQ(d.stopki, std::vector<std::string>{"STRONA 1/1"});
    EXPECT_EQ(h.printer.ops.back().kind, kwtest::RecordingPrinter::Op::End);

    // 31 lines in one block: three full columns and one line on page 2.
    const Druk d2 = Drukuj(Blok("b", 31), kw::DrukOkresowyFV);
    EXPECT_EQ(d2.stopki, (std::vector<std::string>{"STRONA 1/2", "STRONA 2/2"}));
    EXPECT_EQ(d2.linie[29], (Miejsce{1, 2, 9, "b30"}));
    EXPECT_EQ(d2.linie[30], (Miejsce{2, 0, 0, "b31"}));
}

TEST_F(DrukTest, ABlockThatDoesNotFitMovesToTheNextColumn) {
    // 4 lines leave rows 4..9 (6 rows): a block of exactly 6 (R - k + 1) still
    // moves; a block of 5 stays.
    for (const OpcjeDruku& o : {kw::DrukOkresowyFV, kw::DrukOkresowy, kw::DrukPrzegladania}) {
        Druk d = Drukuj(Blok("a", 4) + std::vector<std::string>{kKoniec} + Blok("b", 6), o);
        EXPECT_EQ(d.linie[4], (Miejsce{1, 1, 0, "b1"}));
        EXPECT_EQ(d.linie[9], (Miejsce{1, 1, 5, "b6"}));
        d = Drukuj(Blok("a", 4) + std::vector<std::string>{kKoniec} + Blok("b", 5), o);
        EXPECT_EQ(d.linie[4], (Miejsce{1, 0, 4, "b1"}));
        EXPECT_EQ(d.linie[8], (Miejsce{1, 0, 8, "b5"}));
    }
    // A block moved from the third column starts the next page.
    const Druk d = Drukuj(Blok("a", 10) + Blok("b", 10) + Blok("c", 4) + std::vector<std::string>{kKoniec} + Blok("d", 7),
                          kw::DrukOkresowyFV);
    EXPECT_EQ(d.linie[24], (Miejsce{2, 0, 0, "d1"}));
    EXPECT_EQ(d.stopki, (std::vector<std::string>{"STRONA 1/2", "STRONA 2/2"}));
}

TEST_F(DrukTest, ABlockLongerThanAColumnGoesOnInTheNextColumnInEveryMember) {
    const auto linie = Blok("a", 2) + std::vector<std::string>{kKoniec} + Blok("b", 25);
    // The FV and browsing members: the block starts below row 2 would not fit,
    // so it moves to the top of column 1 and fills columns 1 and 2, then page 2.
    for (const OpcjeDruku& o : {kw::DrukOkresowyFV, kw::DrukPrzegladania}) {
        const Druk d = Drukuj(linie, o);
        EXPECT_EQ(d.linie[2], (Miejsce{1, 1, 0, "b1"}));
        EXPECT_EQ(d.linie[21], (Miejsce{1, 2, 9, "b20"}));
        EXPECT_EQ(d.linie[22], (Miejsce{2, 0, 0, "b21"}));
        EXPECT_EQ(d.strony, 2);
    }
    // The invoice-less member keeps a block whole in one column; only a block
    // longer than a whole column goes on at the top of the next one instead
    // of running off the page.
    const Druk d = Drukuj(linie, kw::DrukOkresowy);
    EXPECT_EQ(d.linie[2], (Miejsce{1, 1, 0, "b1"}));
    EXPECT_EQ(d.linie[11], (Miejsce{1, 1, 9, "b10"}));
    EXPECT_EQ(d.linie[12], (Miejsce{1, 2, 0, "b11"}));
    EXPECT_EQ(d.linie[22], (Miejsce{2, 0, 0, "b21"}));
    EXPECT_EQ(d.linie.back(), (Miejsce{2, 0, 4, "b25"}));
    EXPECT_EQ(d.stopki, (std::vector<std::string>{"STRONA 1/2", "STRONA 2/2"}));
    // At the top of a column the invoice-less member still moves a block that
    // does not fit below row 0, even one that would just fill the column.
    const Druk d2 = Drukuj(Blok("c", 10), kw::DrukOkresowy);
    EXPECT_EQ(d2.linie[0], (Miejsce{1, 1, 0, "c1"}));
    EXPECT_EQ(d2.linie[9], (Miejsce{1, 1, 9, "c10"}));
    const Druk d3 = Drukuj(Blok("c", 10), kw::DrukOkresowyFV);
    EXPECT_EQ(d3.linie[0], (Miejsce{1, 0, 0, "c1"}));
}

TEST_F(DrukTest, TheLastLineOnTheLastRowOfAPageBeginsAFooterOnlyPage) {
    // 30 lines fill the page. Members that split blocks go on to a page that
    // holds only its footer, and count it; the invoice-less member keeps its
    // blocks whole and begins no further page.
    Druk d = Drukuj(Blok("a", 10) + std::vector<std::string>{kKoniec} + Blok("b", 10) +
                        std::vector<std::string>{kKoniec} + Blok("c", 10),
                    kw::DrukOkresowyFV);
    EXPECT_EQ(d.linie.back(), (Miejsce{1, 2, 9, "c10"}));
    EXPECT_EQ(d.stopki, (std::vector<std::string>{"STRONA 1/2", "STRONA 2/2"}));
    EXPECT_EQ(d.strony, 2);
    d = Drukuj(Blok("a", 9) + std::vector<std::string>{kKoniec} + Blok("b", 9) + std::vector<std::string>{kKoniec} +
                   Blok("c", 9),
               kw::DrukOkresowy);
    EXPECT_EQ(d.linie.back(), (Miejsce{1, 2, 8, "c9"}));
    EXPECT_EQ(d.stopki, std::vector<std::string>{"STRONA 1/1"});
}

TEST_F(DrukTest, LinesAsPrinted) {
    const std::string l46(46, 'x'), l47(47, 'y'), l48(48, 'z');
    struct Case {
        std::string in;
        bool ciecie;
        std::string out;
    };
    const Case cases[] = {
        {"A\tB", false, "A       B"},
        {"12345678\tB", false, "12345678        B"},
        {"\t\tX", false, std::string(16, ' ') + "X"},
        {"abc\tde\tf", false, "abc     de      f"},
        {std::string(40, 'a') + "\tb", false, std::string(48, 'a').replace(40, 8, 8, ' ') + "b"},
        {std::string(41, 'a') + "\tb", false, std::string(41, 'a') + "\tb"},   // first tab at 42: kept
        {l46, false, l46},
        {l48, false, l48},
        {l48, true, std::string(42, 'z')},
        {"A\t" + std::string(50, 'q'), true, "A       " + std::string(34, 'q')},
    };
    for (const auto& c : cases) EXPECT_EQ(kw::PrzygotujLinijke(c.in, c.ciecie), c.out) << c.in;

    // 47-character lines are block ends wherever they stand; 46 and 48 are printed.
    for (const OpcjeDruku& o : {kw::DrukOkresowyFV, kw::DrukOkresowy, kw::DrukPrzegladania}) {
        const Druk d = Drukuj({l47, l46, l47, l47, l48, l47}, o);
        ASSERT_EQ(d.linie.size(), 2u);
        EXPECT_EQ(d.linie[0].tekst, o.CiecieDo42 ? std::string(42, 'x') : l46);
        EXPECT_EQ(d.linie[1].tekst, o.CiecieDo42 ? std::string(42, 'z') : l48);
        EXPECT_EQ(d.linie[1].wiersz, 1);
    }
}

TEST_F(DrukTest, DialogAndTooLittleToPrint) {
    TPrintDialog dialog;
    kw::DrukujRaport(dialog, Memo({"a", "b"}), kw::DrukOkresowyFV);   // cancelled
    EXPECT_TRUE(h.printer.ops.empty());
    EXPECT_TRUE(h.dialogs.Log().empty());
    h.dialogs.PrintAnswer(true);
    kw::DrukujRaport(dialog, Memo({"jedna"}), kw::DrukOkresowyFV);
    EXPECT_TRUE(h.printer.ops.empty());
    EXPECT_EQ(h.dialogs.Texts(), std::vector<std::string>{"Brak danych do wydrukowania"});
    h.dialogs.PrintAnswer(true);
    kw::DrukujRaport(dialog, Memo({"a", "b"}), kw::DrukOkresowyFV);
    EXPECT_EQ(Odczytaj(h.printer).linie.size(), 2u);
    EXPECT_EQ(h.dialogs.printDialogs, 3);
}

// A real print: the PDF's text holds the lines and the footer.
TEST(DrukPdf, PrintsLinesAndFooterToPdf) {
    const std::string pdf = fs::Join(kwtest::TempDir(), "raport.pdf");
    TQtPrinter drukarka;
    drukarka.PrintToPdf(pdf);
    TLines m;
    m.Add("          ŁĄCZNY RAPORT OKRESOWY          ");
    m.Add("SPRZEDAŻ OPOD. PTU A             1234,56");
    m.Add("A\tB");
    m.Add(kKoniec);
    for (int i = 1; i <= 400; ++i) m.Add("linia " + std::to_string(i));
    const int strony = kw::DrukujNaDrukarce(drukarka, m, kw::DrukOkresowyFV);
    ASSERT_TRUE(fs::FileExists(pdf));
    const std::string cmd = "pdftotext -layout '" + fs::Native(pdf) + "' -";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string tekst;
    char buf[4096];
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) tekst.append(buf, n);
    ASSERT_EQ(pclose(p), 0);
    const std::string t = fromUtf8(tekst);
    EXPECT_TRUE(Holds(t, "ŁĄCZNY RAPORT OKRESOWY"));
    EXPECT_TRUE(Holds(t, "SPRZEDAŻ OPOD. PTU A             1234,56"));
    EXPECT_TRUE(Holds(t, "A       B"));
    EXPECT_TRUE(Holds(t, "linia 400"));
    EXPECT_FALSE(Holds(t, std::string(42, '-')));
    EXPECT_GE(strony, 2);
    EXPECT_TRUE(Holds(t, "STRONA 1/" + IntToStr(strony)));
    EXPECT_TRUE(Holds(t, "STRONA " + IntToStr(strony) + "/" + IntToStr(strony)));
    if (const char* keep = std::getenv("KW_KEEP_PDF")) std::system(("cp '" + fs::Native(pdf) + "' '" + keep + "'").c_str());
}

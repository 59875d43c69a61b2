#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <tuple>

#include "platform/controls.h"
#include "platform/form.h"
#include "core/fs.h"
#include "core/lines.h"
#include "reader/print_width.h"
#include "reader/report_files.h"
#include "scripted.h"

using namespace kw;

namespace {

// The width line as the devices print it: the spaced title centred in w.
std::string widthLine(int w) {
    const std::string t = "K O P I A   K O N T R O L N A";
    std::string s(static_cast<std::size_t>((w - static_cast<int>(t.size())) / 2), ' ');
    s += t;
    s.append(static_cast<std::size_t>(w) - s.size(), ' ');
    return s;
}

void write(const std::string& path, const std::string& bytes) {
    const auto slash = path.rfind('/');
    ASSERT_EQ(system(("mkdir -p '" + path.substr(0, slash) + "'").c_str()), 0);
    ASSERT_TRUE(plat::fs::WriteWholeFile(path, bytes));
}

struct WidthGuard {
    int saved = IloscZnakowWWierszu;
    ~WidthGuard() { IloscZnakowWWierszu = saved; }
};

}  // namespace

TEST(Markers, CodesByLengthAndTailForAnyWidth) {
    const std::pair<const char*, int> tails[] = {
        {"", 0},       {"\t", 1},      {" ", 2},      {"x", 0},       {"\t\t", 3},     {"  ", 4},
        {" \t", 5},    {"\t ", 6},     {"x\t", 0},    {"   ", 7},      {"  \t", 8},     {" \t ", 9},
        {" \t\t", 10}, {"\t\t\t", 11}, {"\t\t ", 12}, {"\t \t", 0},    {"    ", 0},     {"        ", 0},
    };
    for (int w : {42, 57, 100}) {
        const std::string text(static_cast<std::size_t>(w), 'a');
        for (const auto& [tail, code] : tails) {
            EXPECT_EQ(PokazZnacznikLinijki(text + tail, w), code) << "w " << w << " tail " << testing::PrintToString(tail);
        }
        EXPECT_EQ(PokazZnacznikLinijki(text.substr(1) + "\t", w), 0) << w;   // W characters: no marker
        // Column W itself is never looked at.
        EXPECT_EQ(PokazZnacznikLinijki(text.substr(1) + " \t", w), 1) << w;
    }
    EXPECT_EQ(PokazZnacznikLinijki("", 42), 0);
}

TEST(Markers, TabsBeforeColumnWExpandToEightColumnStops) {
    // 40 characters: a TAB at 5 becomes 4 blanks, the final TAB (now at 43) stays.
    std::string line = "abcd\t" + std::string(34, 'x') + "\t";
    ASSERT_EQ(line.size(), 40u);
    EXPECT_EQ(PokazZnacznikLinijki(line, 42), 1);
    EXPECT_EQ(PokazZnacznikLinijki("abc\t", 42), 0);   // expands to 8
    // A TAB at W-1 still expands; the one at W ends the expansion.
    EXPECT_EQ(PokazZnacznikLinijki(std::string(40, 'a') + "\t\t", 42), 0);     // TAB at 41 -> 8 blanks: 49
    EXPECT_EQ(PokazZnacznikLinijki(std::string(41, 'a') + "\t\t\t", 42), 3);   // TAB at 42 and after stay: 44
    // Lines far too long are no markers, however wide the device.
    EXPECT_EQ(PokazZnacznikLinijki(std::string(500, 'a') + "\t", 42), 0);
    EXPECT_EQ(PokazZnacznikLinijki(std::string(30, '\t'), 42), 0);
    // The global width is the default.
    WidthGuard g;
    IloscZnakowWWierszu = 57;
    EXPECT_EQ(PokazZnacznikLinijki(std::string(57, 'a') + "\t"), 1);
    EXPECT_EQ(PokazZnacznikLinijki(std::string(42, 'a') + "\t"), 0);
}

// The marker rule written out plainly: build the expanded copy, then look.
int referenceMarker(std::string line, int w) {
    for (;;) {
        const auto t = line.find('\t');
        if (t == std::string::npos) break;
        const int p = static_cast<int>(t) + 1;
        if (!(p > 0 && p < w)) break;
        line.replace(t, 1, std::string(static_cast<std::size_t>(8 - (p - 1) % 8), ' '));
    }
    const int len = static_cast<int>(line.size());
    if (len < w || len > w + 8) return 0;
    const std::string tail = line.substr(static_cast<std::size_t>(len - std::min(len, 3)));
    const auto ends = [&](const char* t) { return tail.size() >= std::strlen(t) && tail.compare(tail.size() - std::strlen(t), std::string::npos, t) == 0; };
    if (len == w + 1) return ends("\t") ? 1 : ends(" ") ? 2 : 0;
    if (len == w + 2) return ends("\t\t") ? 3 : ends("  ") ? 4 : ends(" \t") ? 5 : ends("\t ") ? 6 : 0;
    if (len == w + 3) {
        const std::pair<const char*, int> rows[] = {{"   ", 7}, {"  \t", 8}, {" \t ", 9}, {" \t\t", 10}, {"\t\t\t", 11}, {"\t\t ", 12}};
        for (const auto& [t, code] : rows)
            if (tail == t) return code;
    }
    return 0;
}

TEST(Markers, AgreeWithThePlainRuleOnRandomLines) {
    unsigned seed = 12345;
    const auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
    const char alphabet[] = {'a', ' ', '\t'};
    for (int w : {8, 42, 57, 80}) {
        for (int k = 0; k < 20000; ++k) {
            const int len = static_cast<int>(next() % static_cast<unsigned>(w + 12));
            std::string line;
            for (int i = 0; i < len; ++i) line.push_back(alphabet[next() % (i < len - 4 ? 2u + (next() % 8 == 0) : 3u)]);
            ASSERT_EQ(PokazZnacznikLinijki(line, w), referenceMarker(line, w)) << "w " << w << " " << testing::PrintToString(line);
        }
    }
}

// A line's role written out plainly: the first character that is no blank,
// whole texts compared there, and blanks only after a centred one.
RolaLinii referenceRole(const std::string& l, char& tytul) {
    const std::size_t a = l.find_first_not_of(' ');
    if (a == std::string::npos) return RolaLinii::Zwykla;
    const auto at = [&](const std::string& t) { return l.compare(a, t.size(), t) == 0; };
    const auto centred = [&](const std::string& t) {
        return at(t) && l.find_first_not_of(' ', a + t.size()) == std::string::npos;
    };
    for (const char* t : {"P A R A G O N   F I S K A L N Y", "F A K T U R A   V A T", "# NIEFISKALNY #",
                          "R A P O R T   F I S K A L N Y"})
        if (centred(t)) {
            tytul = l[a];
            return RolaLinii::Tytul;
        }
    if (centred("A N U L O W A N Y")) return RolaLinii::Anulowanie;
    if (at("S U M A") || at("D O   Z A P")) return RolaLinii::Suma;
    if (at("PTU ") || at("Suma PTU")) return RolaLinii::Podsumowanie;
    const std::size_t b = l.find_first_not_of('-', a);
    if (l[a] == '-' && b - a >= 10 && (b == std::string::npos || l.find_first_not_of(' ', b) == std::string::npos))
        return RolaLinii::Kreska;
    return RolaLinii::Zwykla;
}

// Blanks skipped in runs of eight: every length and place of the first other
// character, and the roles read after them, against the plain rule.
TEST(LineRoles, BlanksBeforeAndAfterTheTextAgreeWithThePlainRule) {
    for (std::size_t n = 0; n < 40; ++n)
        for (std::size_t k = 0; k <= n; ++k) {
            std::string l(n, ' ');
            if (k < n) l[k] = 'x';
            EXPECT_EQ(PoSpacjach(l), k) << n << " " << k;
            EXPECT_EQ(PoSpacjach(l, std::min(k + 1, n)), n) << n << " " << k;
        }
    const char* teksty[] = {"P A R A G O N   F I S K A L N Y", "P A R A G O N   F I S K A L", "PTU 23,00% A   5,63",
                            "F A K T U R A   V A T", "# NIEFISKALNY #", "R A P O R T   F I S K A L N Y", "S U M A PLN 5,00",
                            "Suma PTU 1,00", "SUMA", "D O   Z A P Ł A T Y", "A N U L O W A N Y", "A N U L O W A N",
                            "----------", "---------", "------------------------------------------", "-", "x", ""};
    const char* ogony[] = {"", " ", "        ", "                 ", "\t", " x", "  -", " \t"};
    for (const char* t : teksty)
        for (std::size_t przed : {0, 1, 7, 8, 9, 15, 16, 17, 30})
            for (const char* ogon : ogony) {
                const std::string l = std::string(przed, ' ') + t + ogon;
                char a = 0, b = 0;
                EXPECT_EQ(RolaLiniiWydruku(l, a), referenceRole(l, b)) << testing::PrintToString(l);
                EXPECT_EQ(a, b) << testing::PrintToString(l);
                EXPECT_EQ(CzyTytulWydruku(l), referenceRole(l, b) == RolaLinii::Tytul) << testing::PrintToString(l);
                EXPECT_EQ(CzyAnulowany(l), referenceRole(l, b) == RolaLinii::Anulowanie) << testing::PrintToString(l);
            }
}

TEST(Width, TheLineThatCompletesThePattern) {
    struct Case { std::string bytes; std::optional<int> width; };
    const Case cases[] = {
        {widthLine(42) + "\r\nx\r\n", 42},
        {widthLine(57) + "\r\n", 57},
        {widthLine(42) + "\t\r\n", 43},
        {"header\r\n" + widthLine(42) + "\r\n", 42},
        {"KOPIAKONTROLNA\r\n", 14},
        {"KKOPIAKONTROLNA\r\n", std::nullopt},    // the second K is not retried
        {"KOPIA-KONTROLNA\r\n", std::nullopt},
        {"K O P I A\r\nK O N T R O L N A\r\n", std::nullopt},
        {widthLine(42), std::nullopt},            // no CR
        {std::string(1020, ' ') + "KOPIAKONTROLNA\r\n", std::nullopt},   // beyond 1024 bytes
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ZmierzSzerokosc(c.bytes), c.width) << c.bytes.substr(0, 30);
}

TEST(SearchFiles, ListsReportFilesDepthFirstAndMeasuresEach) {
    WidthGuard g;
    const std::string card = plat::fs::Join(kwtest::TempDir(), "ABC_12345678.001");
    write(card + "/2010/04/09/0003.txt", widthLine(42) + "\r\n");
    write(card + "/2010/04/10/0004.txt", widthLine(57) + "\r\n");
    write(card + "/2010/04/09/0003.skt", "x");
    write(card + "/2010/04/09/0003.TXT", "x");    // a twin in capitals: the small-letter name is listed
    write(card + "/2010/04/11/0005.TXT", "x");    // capitals alone: listed
    write(card + "/2010/04/11/0006.TXT", "x");    // twins without the small-letter name: the first in byte order
    write(card + "/2010/04/11/0006.Txt", "x");
    write(card + "/etykieta_001.txt", "x");
    write(card + "/any name/ab.txt12", "no width line");
    write(card + "/any name/AB.TXT12", "x");
    ASSERT_EQ(symlink("..", (card + "/2010/04/loop").c_str()), 0);   // would never end if entered

    plat::TForm form("F");
    plat::TLabel label(&form, "Label_szerokosc");
    plat::TStringList list;
    list.Add("kept");
    IloscZnakowWWierszu = 42;
    const WynikSzukania wynik = SzukajPliku(card, list, {true});
    ASSERT_EQ(list.Count(), 6);
    EXPECT_EQ(list[0], "kept");
    EXPECT_EQ(list[1], card + "/2010/04/09/0003.txt");
    EXPECT_EQ(list[2], card + "/2010/04/10/0004.txt");
    EXPECT_EQ(list[3], card + "/2010/04/11/0005.TXT");
    EXPECT_EQ(list[4], card + "/2010/04/11/0006.TXT");
    EXPECT_EQ(plat::fs::Resolve(card + "/2010/04/11/0006.txt"), list[4]);   // as a look-up takes it
    EXPECT_EQ(list[5], card + "/any name/ab.txt12");
    // The last file without a width line keeps what the one before gave. The
    // search only says so: the caller makes it the program's width.
    EXPECT_TRUE(wynik.zmierzono);
    EXPECT_EQ(wynik.szerokosc, 57);
    EXPECT_EQ(IloscZnakowWWierszu, 42);
    EXPECT_EQ(label.Caption(), "");
    UstawSzerokosc(wynik, &label);
    EXPECT_EQ(IloscZnakowWWierszu, 57);
    EXPECT_EQ(label.Caption(), "3 cale");

    // A trailing separator gives the same paths.
    plat::TStringList again;
    SzukajPliku(card + "/", again);
    EXPECT_EQ(again.Items(), std::vector<std::string>(list.Items().begin() + 1, list.Items().end()));

    // The card-only edition lists the same files and measures nothing.
    IloscZnakowWWierszu = 42;
    label.SetCaption("");
    plat::TStringList cardOnly;
    UstawSzerokosc(SzukajPliku(card, cardOnly, {false}), &label);
    EXPECT_EQ(cardOnly.Count(), 5);
    EXPECT_EQ(IloscZnakowWWierszu, 42);
    EXPECT_EQ(label.Caption(), "");

    plat::TStringList none;
    SzukajPliku(card + "/missing", none);
    EXPECT_EQ(none.Count(), 0);

    EXPECT_EQ(ZmierzSzerokoscPliku(card + "/2010/04/09/0003.txt"), 42);
    EXPECT_EQ(ZmierzSzerokoscPliku(card + "/nothing.txt"), std::nullopt);
}

// One damaged byte on the width line of the last report measures a width no
// device prints (43, 84, 85...): that file has no width line then, so the
// width stays what the undamaged reports before it give, for the serial-link
// edition's search and the card-only edition's check alike.
TEST(SearchFiles, ADamagedWidthLineMeasuresNoWidth) {
    // What the damaged line measures: `lines` widths and `plus` characters.
    struct Case { const char* name; std::string (*damage)(const std::string& line, const std::string& next); int lines, plus; };
    const Case cases[] = {
        {"NUL before the line", [](const std::string& l, const std::string& n) { return std::string(1, '\0') + l + "\r\n" + n; }, 1, 1},
        {"0xFF before the line", [](const std::string& l, const std::string& n) { return "\xFF" + l + "\r\n" + n; }, 1, 1},
        {"blank before the line", [](const std::string& l, const std::string& n) { return " " + l + "\r\n" + n; }, 1, 1},
        {"NUL inside the line, after the title",
         [](const std::string& l, const std::string& n) { return l.substr(0, l.size() - 2) + '\0' + l.substr(l.size() - 2) + "\r\n" + n; }, 1, 1},
        {"trailing blank", [](const std::string& l, const std::string& n) { return l + " \r\n" + n; }, 1, 1},
        {"line end lost", [](const std::string& l, const std::string& n) { return l + n; }, 2, 0},
        {"CR LF turned to LF", [](const std::string& l, const std::string& n) { return l + "\n" + n; }, 2, 1},
    };
    for (const int w : {42, 57}) {
        const std::string next = std::string(static_cast<std::size_t>(w), 'x') + "\r\n";
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(w));
            const std::string card = plat::fs::Join(kwtest::TempDir(), "ABC_12345678.001");
            write(card + "/2014/03/04/0002.txt", widthLine(w) + "\r\n" + next);
            const std::string damaged = c.damage(widthLine(w), next);
            write(card + "/2014/03/05/0003.txt", damaged);
            EXPECT_EQ(ZmierzSzerokosc(damaged), c.lines * w + c.plus);
            EXPECT_EQ(ZmierzSzerokoscPliku(card + "/2014/03/05/0003.txt"), std::nullopt);
            plat::TStringList list;
            const WynikSzukania wynik = SzukajPliku(card, list, {true});
            ASSERT_EQ(list.Count(), 2);
            EXPECT_EQ(wynik.szerokosc, w);
            EXPECT_EQ(InnaSzerokoscRaportow(list, w), std::nullopt);
        }
    }
    // A line end turned to a lone CR still ends the line where the device did.
    const std::string card = plat::fs::Join(kwtest::TempDir(), "ABC_12345678.001");
    write(card + "/0001.txt", widthLine(57) + "\r" + std::string(57, 'x') + "\r\n");
    EXPECT_EQ(ZmierzSzerokoscPliku(card + "/0001.txt"), 57);
}

// The card-only edition's word on a card printed on other paper: the first
// measured width that is not the chosen one, and both papers named.
TEST(SearchFiles, AWidthOtherThanTheChosenAndItsNotice) {
    const std::string card = plat::fs::Join(kwtest::TempDir(), "ABC_12345678.001");
    write(card + "/0001.txt", "no width line\r\n");
    write(card + "/0002.txt", widthLine(42) + "\r\n");
    write(card + "/0003.txt", widthLine(57) + "\r\n");
    plat::TStringList pliki;
    for (const char* n : {"/0001.txt", "/0002.txt", "/0003.txt", "/missing.txt"}) pliki.Add(card + n);
    EXPECT_EQ(InnaSzerokoscRaportow(pliki, 42), 57);
    EXPECT_EQ(InnaSzerokoscRaportow(pliki, 57), 42);
    plat::TStringList jednaki;
    for (const char* n : {"/0001.txt", "/0002.txt", "/missing.txt"}) jednaki.Add(card + n);
    EXPECT_EQ(InnaSzerokoscRaportow(jednaki, 42), std::nullopt);
    // The first file counts as much as any other.
    for (const auto& [pierwszy, wybrana, inna] : {std::tuple{"/0003.txt", 42, 57}, std::tuple{"/0002.txt", 57, 42}}) {
        plat::TStringList zPierwszym;
        for (const char* n : {pierwszy, "/0001.txt", "/missing.txt"}) zPierwszym.Add(card + n);
        EXPECT_EQ(InnaSzerokoscRaportow(zPierwszym, wybrana), inna) << pierwszy;
    }

    EXPECT_EQ(TekstInnejSzerokosci(57, 42),
              "Raporty na tej karcie mają szerokość wydruku 3 cale (57 znaków w wierszu), a wybrana jest szerokość "
              "2 cale (42 znaki w wierszu).\r\nSzerokość wydruku wybiera się w oknie głównym.");
    EXPECT_EQ(TekstInnejSzerokosci(43, 57).substr(0, 128),
              "Raporty na tej karcie mają szerokość wydruku 3 cale (43 znaki w wierszu), a wybrana jest szerokość "
              "3 cale (57 znaków w wierszu).");
}

TEST(SearchFiles, ReportNumberFromThePath) {
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"/c/2010/04/09/0003.txt", 3}, {"/c/2010/04/09/2200.txt", 2200}, {"/c/x/opis.txt", std::nullopt},
        {"/c/x/ab.txt12", std::nullopt}, {"0001.txt.bak", 1}, {"0001.txt", 1}, {"txt", std::nullopt},
        // Names in capitals, as a card's own file system may show them.
        {"/C/2010/04/09/0003.TXT", 3}, {"/c/2010/04/09/0004.Txt", 4}, {"/c/x/AB.TXT12", std::nullopt},
        {"/c/0007.txt/0008.TXT", 8}, {"0001.TXT.BAK", 1},
    };
    for (const auto& [path, n] : cases) EXPECT_EQ(NumerRaportuZeSciezki(path), n) << path;
    for (const char* name : {"ab.txt12", "0003.TXT", "0003.tXt", "AB.TXT12", "1234.txt"}) EXPECT_TRUE(CzyNazwaPlikuRaportu(name)) << name;
    for (const char* name : {"etykieta_001.txt", "0003.TX", "0003.skt", "notes.txt", "0003.SKT"})
        EXPECT_FALSE(CzyNazwaPlikuRaportu(name)) << name;
}

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <fstream>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/blocks.h"
#include "core/errors.h"
#include "core/fs.h"
#include "core/lines.h"
#include "scripted.h"

using namespace plat;

namespace {
std::vector<std::string> all(const TLines& l) {
    std::vector<std::string> v;
    for (int i = 0; i < l.Count(); ++i) v.emplace_back(l[i]);
    return v;
}
}  // namespace

TEST(TLines, LoadingSplitsLikeTheClassLibrary) {
    struct Case { std::string bytes; std::vector<std::string> lines; };
    const Case cases[] = {
        {"", {}},
        {"\r\n", {""}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {std::string("a\0b\tc\r\n", 7), {std::string("a\0b\tc", 5)}},
        {"\xB3\xF3\x9F\r\n", {"\xB3\xF3\x9F"}},
        {"a\r\rb\r\r\n\nc", {"a", "", "b", "", "", "c"}},
        {"\n\n", {"", ""}},
    };
    const std::string dir = kwtest::TempDir();
    for (const auto& c : cases) {
        const std::string path = fs::Join(dir, "f.txt");
        ASSERT_TRUE(fs::WriteWholeFile(path, c.bytes));
        TLines l;
        l.LoadFromFile(path);
        EXPECT_EQ(all(l), c.lines);
        TLines t;
        t.SetText(c.bytes);
        EXPECT_EQ(all(t), c.lines);
        TLines a;
        a.Add("before");
        a.AppendText(c.bytes);
        std::vector<std::string> expected{"before"};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        EXPECT_EQ(all(a), expected);
    }
}

// Line ends found many bytes at a time split exactly as one byte at a time:
// CR LF across a block boundary, lone CRs and LFs, runs of them, long lines.
TEST(TLines, LongTextsSplitLikeTheByteRule) {
    const auto reference = [](const std::string& t) {
        std::vector<std::string> v;
        std::size_t start = 0, i = 0;
        while (i < t.size()) {
            if (t[i] == '\r' || t[i] == '\n') {
                v.push_back(t.substr(start, i - start));
                if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') ++i;
                start = ++i;
            } else {
                ++i;
            }
        }
        if (start < t.size()) v.push_back(t.substr(start));
        return v;
    };
    unsigned x = 12345;
    const auto next = [&x] { return x = x * 1103515245u + 12345u, (x >> 16) & 0x7FFF; };
    const char pieces[] = {'a', 'b', '\t', ' ', '\r', '\n'};
    for (int round = 0; round < 300; ++round) {
        std::string t;
        const int n = static_cast<int>(next() % 200);
        for (int i = 0; i < n; ++i) {
            const unsigned r = next() % 16;
            if (r < 2) t += "\r\n";
            else t += pieces[r < 10 ? r % 4 : r % 6];
        }
        TLines l;
        l.SetText(t);
        EXPECT_EQ(all(l), reference(t)) << "round " << round;
        TLines a;
        a.Add("x");
        a.AppendText(t);
        std::vector<std::string> expected{"x"};
        const auto ref = reference(t);
        expected.insert(expected.end(), ref.begin(), ref.end());
        EXPECT_EQ(all(a), expected) << "round " << round;
    }
    // A CR LF whose two bytes fall in two blocks of sixteen.
    std::string t(15, 'a');
    t += "\r\nb";
    TLines l;
    l.SetText(t);
    EXPECT_EQ(all(l), (std::vector<std::string>{std::string(15, 'a'), "b"}));
}

TEST(TLines, ReadsOutsideAreEmptyAndEditsKeepOrder) {
    TLines l;
    EXPECT_EQ(l[0], "");
    EXPECT_EQ(l[-1], "");
    l.Add("one");
    l.Add("two");
    l.Add(l[0]);   // a view into the store itself
    EXPECT_EQ(all(l), (std::vector<std::string>{"one", "two", "one"}));
    EXPECT_EQ(l[3], "");
    EXPECT_EQ(l[-5], "");
    l.Delete(1);
    l.Delete(7);
    l.Add("zero");
    EXPECT_EQ(all(l), (std::vector<std::string>{"one", "one", "zero"}));
    l.Truncate(2);
    EXPECT_EQ(all(l), (std::vector<std::string>{"one", "one"}));
    EXPECT_EQ(l.Text(), "one\r\none\r\n");
    EXPECT_EQ(l.IndexOf("one"), 0);
    EXPECT_EQ(l.IndexOf("ONE"), -1);
}

TEST(TLines, DropFrontKeepsTheRestInItsOwnBuffer) {
    struct Przypadek {
        const char* nazwa;
        std::function<void(TLines&)> zrob;   // lines "a".."e" made another way
        int ile;
        std::vector<std::string> zostaje;
    };
    const auto piec = [](TLines& l) {
        for (const char* t : {"a", "bb", "", "dddd", "e"}) l.Add(t);
    };
    const std::vector<Przypadek> przypadki = {
        {"none", piec, 0, {"a", "bb", "", "dddd", "e"}},
        {"two", piec, 2, {"", "dddd", "e"}},
        {"all but the last", piec, 4, {"e"}},
        {"all", piec, 5, {}},
        {"more than there are", piec, 9, {}},
        // The front shared with another store, the rest split from a text.
        {"shared front",
         [](TLines& l) {
             TLines z;
             z.SetText("a\r\nbb");
             l.AddLines(z, 0, 2);
             l.AppendText("\r\ndddd\r\ne");
         },
         2, {"", "dddd", "e"}},
    };
    for (const Przypadek& c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        TLines l;
        c.zrob(l);
        const std::uint64_t rewizja = l.Revision();
        l.DropFront(c.ile);
        EXPECT_EQ(all(l), c.zostaje);
        EXPECT_EQ(l.Revision() != rewizja, c.ile > 0);
        l.Add("z");   // the store goes on as any other
        EXPECT_EQ(l.Last(), "z");
        EXPECT_EQ(l.Count(), static_cast<int>(c.zostaje.size()) + 1);
    }
}

// A view lives until its own line goes, and no store writes where another's
// line (or another line of its own) may be.
TEST(TLines, ViewsAndSharedLinesKeepTheirText) {
    TLines l;
    l.Add("one");
    l.Add("two");
    const std::string_view dwa = l[1];
    for (int i = 0; i < 20000; ++i) l.Add("line " + std::to_string(i));   // several new blocks
    l.Delete(0);
    l.Truncate(5000);
    l.DropFront(1);
    EXPECT_EQ(dwa, "two") << "a dropped line's neighbour moved";

    // A store cleared and filled again never writes where a sharer's lines are.
    TLines zrodlo;
    zrodlo.Add("alpha");
    TLines cel;
    cel.AddLines(zrodlo, 0, 1);
    cel.AddLines(zrodlo, 0, 1);   // two lines of one store on the same bytes
    zrodlo.Clear();
    zrodlo.Add("omega");
    cel.Delete(1);
    cel.Add("beta");
    { TLines koniec(std::move(zrodlo)); }   // the sharer gone: the bytes are cel's alone
    cel.Add("gamma");
    EXPECT_EQ(all(cel), (std::vector<std::string>{"alpha", "beta", "gamma"}));

    // Lines of 65,535 bytes and more keep their length, read, dropped and shared.
    const std::string dluga(70000, 'x'), dluzsza(1 << 20, 'y');
    const std::string plik = fs::Join(kwtest::TempDir(), "0002.txt");
    ASSERT_TRUE(fs::WriteWholeFile(plik, "a\r\n" + dluga + "\r\n" + std::string(65535, 'z')));
    TLines d;
    d.LoadFromFile(plik);
    d.Add(dluzsza);
    TLines dk(d);
    d.Delete(1);
    d.DropFront(1);
    TLines dw;
    dw.AddLines(dk, 1, 4);
    EXPECT_EQ(all(d), (std::vector<std::string>{std::string(65535, 'z'), dluzsza}));
    EXPECT_EQ(all(dw), (std::vector<std::string>{dluga, std::string(65535, 'z'), dluzsza}));
    // A moved-from store starts empty.
    TLines przeniesiony = std::move(dw);
    dw.Add("after");   // NOLINT(bugprone-use-after-move): a moved-from store is empty and usable
    EXPECT_EQ(all(dw), std::vector<std::string>{"after"});
    EXPECT_EQ(przeniesiony.Count(), 3);
}

// A store cleared and filled again never writes where another store's lines
// still are, however they came to share its bytes and however it is filled,
// for a small block and for a large one alike.
TEST(TLines, AClearedStoreNeverRefillsBytesAnotherStillHolds) {
    const std::string dir = kwtest::TempDir();
    struct Dzielenie {
        const char* nazwa;
        std::function<TLines(const TLines&)> zrob;
    };
    const Dzielenie dzielenia[] = {
        {"copy", [](const TLines& z) { return TLines(z); }},
        {"slice", [](const TLines& z) {
             TLines t;
             t.AddLines(z, 1, z.Count());
             return t;
         }},
    };
    for (const std::size_t linii : {1000, 100000}) {   // 20 KB and 2 MB
        std::string stary, nowy;
        for (std::size_t i = 0; i < linii; ++i) {
            stary += "old " + std::to_string(100000 + i) + "\r\n";
            nowy += "NEW " + std::to_string(100000 + i) + "\r\n";
        }
        const std::string p1 = fs::Join(dir, "0001.txt"), p2 = fs::Join(dir, "0002.txt");
        ASSERT_TRUE(fs::WriteWholeFile(p1, stary));
        ASSERT_TRUE(fs::WriteWholeFile(p2, nowy));
        struct Wypelnienie {
            const char* nazwa;
            std::function<void(TLines&)> zrob;
        };
        const Wypelnienie wypelnienia[] = {
            {"a file", [&](TLines& l) { ASSERT_TRUE(l.AppendFile(p2)); }},
            {"a text", [&](TLines& l) { l.AppendText(nowy); }},
            {"a line", [&](TLines& l) { l.Add(nowy.substr(0, nowy.size() / 2)); }},
        };
        for (const auto& d : dzielenia)
            for (const auto& w : wypelnienia) {
                SCOPED_TRACE(std::to_string(linii) + " lines, " + d.nazwa + ", " + w.nazwa);
                TLines zrodlo;
                ASSERT_TRUE(zrodlo.AppendFile(p1));
                const TLines dzielacy = d.zrob(zrodlo);
                const std::string przed = dzielacy.Text();
                zrodlo.Clear();
                w.zrob(zrodlo);
                EXPECT_EQ(dzielacy.Text(), przed);
            }
    }
}

// A memo's store assigned new lines keeps the memo's hook, and its revision
// moves past anything the memo drew.
TEST(TLines, AssignmentKeepsTheHookAndMovesTheRevisionOn) {
    int zmiany = 0;
    TLines memo;
    memo.OnChange = [&zmiany] { ++zmiany; };
    memo.Add("drawn");
    const std::uint64_t narysowana = memo.Revision();
    TLines inne;
    inne.Add("new");   // as many changes as the memo: the same revision
    ASSERT_EQ(inne.Revision(), narysowana);
    const struct {
        const char* nazwa;
        std::function<void()> przypisz;
        std::vector<std::string> wynik;
    } przypadki[] = {
        {"copied", [&] { memo = inne; }, {"new"}},
        {"moved", [&] { memo = TLines(inne); }, {"new"}},
        {"emptied", [&] { memo = TLines(); }, {}},
    };
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        const std::uint64_t przed = memo.Revision();
        const int zmianPrzed = zmiany;
        c.przypisz();
        EXPECT_EQ(all(memo), c.wynik);
        ASSERT_TRUE(memo.OnChange);
        EXPECT_GT(zmiany, zmianPrzed);
        EXPECT_GT(memo.Revision(), std::max(przed, narysowana));
        EXPECT_FALSE(memo.OnlyAppendedSince(przed));
    }
    EXPECT_FALSE(TLines(memo).OnChange) << "a copy is no memo's";
    // A memo's store moved out is emptied, and its memo hears of it.
    memo.Add("last");
    const int zmianPrzed = zmiany;
    const std::uint64_t przed = memo.Revision();
    const TLines wyniesione(std::move(memo));
    EXPECT_EQ(all(wyniesione), std::vector<std::string>{"last"});
    EXPECT_FALSE(wyniesione.OnChange);
    EXPECT_TRUE(memo.Empty());   // NOLINT(bugprone-use-after-move): a moved-from store is empty and usable
    EXPECT_GT(zmiany, zmianPrzed);
    EXPECT_FALSE(memo.OnlyAppendedSince(przed));
}

// The store against a plain list of strings: random adds, texts, files,
// slices of other stores (and of itself), drops, assignments and loads, with a
// view of every line read again after each step (freed bytes show under ASan).
TEST(TLines, RandomStepsAgreeWithAListOfStrings) {
    const std::string dir = kwtest::TempDir();
    struct Linia {
        std::string tekst;
        std::string_view widok;
    };
    std::mt19937 los(20261215);
    const auto ile = [&los](int n) { return static_cast<int>(los() % static_cast<unsigned>(n)); };
    const auto tekst = [&] {
        const int n = ile(10) == 0 ? 70000 + ile(3) : ile(12);
        std::string t(static_cast<std::size_t>(n), 'a');
        for (char& c : t) c = static_cast<char>('a' + ile(26));
        return t;
    };
    // Lines joined by CR LF, LF or CR, with or without a final line end. No
    // line is empty: one between a CR and an LF would make them one line end.
    const auto tresc = [&](std::vector<std::string>& linie) {
        std::string t;
        for (int n = 1 + ile(6), i = 0; i < n; ++i) {
            linie.push_back(tekst());
            if (linie.back().empty()) linie.back() = "x";
            t += linie.back();
            if (i + 1 < n || ile(2)) t += ile(3) == 0 ? "\n" : ile(2) ? "\r\n" : "\r";
        }
        return t;
    };
    constexpr int Sklepow = 3;
    std::array<TLines, Sklepow> s;
    std::array<std::vector<Linia>, Sklepow> m;
    const auto widoki = [&](int k) {
        for (int i = 0; i < static_cast<int>(m[k].size()); ++i) m[k][i].widok = s[k][i];
    };
    for (int krok = 0; krok < 4000; ++krok) {
        const int k = ile(Sklepow), z = ile(Sklepow);
        auto& l = s[k];
        auto& w = m[k];
        const int n = static_cast<int>(w.size());
        const int co = ile(12);
        SCOPED_TRACE("step " + std::to_string(krok) + ", kind " + std::to_string(co));
        const int od = n > 0 ? ile(n + 1) : 0;
        switch (co) {
        case 0:
        case 1: {
            const std::string t = tekst();
            l.Add(t);
            w.push_back({t, l.Last()});
            break;
        }
        case 2: {
            std::vector<std::string> nowe;
            const std::string t = tresc(nowe);
            l.AppendText(t);
            for (auto& x : nowe) w.push_back({x, {}});
            widoki(k);
            break;
        }
        case 3: {
            std::vector<std::string> nowe;
            const std::string plik = fs::Join(dir, std::to_string(krok) + ".txt");
            ASSERT_TRUE(fs::WriteWholeFile(plik, tresc(nowe)));
            if (ile(4) == 0) {
                l.LoadFromFile(plik);
                w.clear();
            } else {
                ASSERT_TRUE(l.AppendFile(plik));
            }
            for (auto& x : nowe) w.push_back({x, {}});
            widoki(k);
            break;
        }
        case 4:
        case 5: {
            const int zn = static_cast<int>(m[z].size());
            const int a = zn > 0 ? ile(zn + 1) : 0, b = a + ile(zn - a + 1);
            const std::vector<Linia> dodane(m[z].begin() + a, m[z].begin() + b);
            l.AddLines(s[z], a, b);
            for (const auto& x : dodane) w.push_back({x.tekst, {}});
            widoki(k);
            break;
        }
        case 6:
            l.DropFront(od);
            w.erase(w.begin(), w.begin() + std::min(od, n));
            break;
        case 7:
            l.Delete(od);
            if (od < n) w.erase(w.begin() + od);
            break;
        case 8:
            l.Truncate(od);
            w.resize(static_cast<std::size_t>(std::min(od, n)));
            break;
        case 9:
            if (ile(3) == 0) {
                l.Clear();
                w.clear();
            }
            break;
        case 10:
            if (z != k) {
                l = s[z];
                w = m[z];
                widoki(k);
            }
            break;
        case 11:
            if (z != k) {
                l = std::move(s[z]);
                w = std::move(m[z]);
                m[z].clear();
                widoki(k);
            }
            break;
        }
        for (int j = 0; j < Sklepow; ++j) {
            ASSERT_EQ(s[j].Count(), static_cast<int>(m[j].size())) << "store " << j;
            for (int i = 0; i < s[j].Count(); ++i) {
                ASSERT_EQ(s[j][i], m[j][i].tekst) << "store " << j << " line " << i;
                ASSERT_EQ(m[j][i].widok, m[j][i].tekst) << "store " << j << " line " << i << " (a view kept)";
            }
        }
    }
}

// Once read, a file's lines depend on nothing of it: not its bytes (cut,
// rewritten in place, replaced), not its being there; no descriptor or
// mapping of it stays. A file changed as it is read is one that cannot be
// read (the store unchanged, no NUL byte in it), and so is what is no regular
// file or is past the limit.
TEST(TLines, FilesReadAreTheStoresOwn) {
    std::string tekst;
    for (int i = 0; i < 5000; ++i) tekst += "line " + std::to_string(i) + "\r\n";   // many pages
    const auto ustaw = [&](const std::string& path, const std::string& bajty) {
        ASSERT_TRUE(fs::WriteWholeFile(path, bajty));
        // Written long ago: a write in the same clock tick as the reading still shows.
        const timespec dawno[2] = {{1600000000, 0}, {1600000000, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), dawno, 0), 0);
    };
    std::vector<kwtest::FileChange> zmiany = kwtest::FileChanges();
    zmiany.push_back({"grown", [](const std::string& p) { ASSERT_EQ(::truncate(p.c_str(), 1 << 20), 0); }});
    for (const auto& c : zmiany) {
        SCOPED_TRACE(c.name);
        const std::string dir = kwtest::TempDir();
        const std::string path = fs::Join(dir, "0001.txt");
        // After the read.
        ustaw(path, tekst);
        TLines l;
        l.Add("kept");
        ASSERT_TRUE(l.AppendFile(path));
        EXPECT_EQ(kwtest::HeldFiles(dir), std::vector<std::string>{});
        c.apply(path);
        EXPECT_EQ(l.Count(), 5001);
        EXPECT_EQ(l.Text(), "kept\r\n" + tekst);
        // While it is read: between the open and the first byte read.
        ustaw(path, tekst);
        bool zmieniony = false;
        fs::SetOpenedHookForTests([&](const std::string& otwarty) {
            if (otwarty != path || zmieniony) return;
            zmieniony = true;
            c.apply(path);
        });
        const bool przeczytany = l.AppendFile(path);
        fs::SetOpenedHookForTests({});
        ASSERT_TRUE(zmieniony);
        // A file replaced or removed after the open is still the one opened, read whole.
        const bool wciazTenSam = std::string_view(c.name) == "replaced" || std::string_view(c.name) == "removed";
        EXPECT_EQ(przeczytany, wciazTenSam);
        EXPECT_EQ(l.Text(), "kept\r\n" + tekst + (wciazTenSam ? tekst : ""));
        EXPECT_EQ(l.Text().find('\0'), std::string::npos);
        EXPECT_EQ(kwtest::HeldFiles(dir), std::vector<std::string>{});
    }

    // An empty file is checked as any other: one that grows as it is read is
    // not read as empty.
    {
        const std::string dir = kwtest::TempDir();
        const std::string path = fs::Join(dir, "0002.txt");
        ustaw(path, "");
        fs::SetOpenedHookForTests([&](const std::string& otwarty) {
            if (otwarty == path) {
                ASSERT_TRUE(fs::WriteWholeFile(path, "grown\r\n"));
            }
        });
        TLines l;
        l.Add("kept");
        EXPECT_FALSE(l.AppendFile(path));
        EXPECT_THROW(l.LoadFromFile(path), EFOpenError);
        fs::SetOpenedHookForTests({});
        EXPECT_EQ(all(l), std::vector<std::string>{"kept"});
        ASSERT_TRUE(l.AppendFile(path));   // as it is now, unchanged as it is read
        EXPECT_EQ(all(l), (std::vector<std::string>{"kept", "grown"}));
    }

    const std::string dir = kwtest::TempDir();
    const std::string fifo = fs::Join(dir, "0003.txt");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::string plik = fs::Join(dir, "0004.txt");
    ASSERT_TRUE(fs::WriteWholeFile(plik, tekst));
    TLines f;
    f.Add("kept");
    EXPECT_FALSE(f.AppendFile(fifo));
    EXPECT_FALSE(f.AppendFile(plik, 3));   // past the limit: nothing of it is read
    EXPECT_EQ(all(f), std::vector<std::string>{"kept"});
    EXPECT_EQ(kwtest::HeldFiles(dir), std::vector<std::string>{});
}

TEST(TLines, MissingFileRaisesAndKeepsTheContent) {
    TLines l;
    l.Add("kept");
    EXPECT_THROW(l.LoadFromFile("/nonexistent/folder/0001.txt"), EFOpenError);
    EXPECT_EQ(all(l), std::vector<std::string>{"kept"});
}

TEST(TStringList, IndexOutsideRaisesTheListError) {
    TStringList s;
    try {
        (void)s.Last();
        FAIL();
    } catch (const EListError& e) {
        EXPECT_EQ(e.Message(), "List index out of bounds (-1)");
    }
    s.Add("a");
    EXPECT_THROW((void)s.Strings(1), EListError);
    EXPECT_THROW(s.Delete(3), EListError);
}

TEST(TStringList, SortedModeSortsAtOnceAndStaysSorted) {
    TStringList s;
    s.Add("/c/2014/03/05/0005.txt");
    s.Add("/c/2014/03/01/0001.txt");
    s.Add("/c/2014/03/03/0003.txt");
    EXPECT_EQ(s[0], "/c/2014/03/05/0005.txt");   // unsorted until switched
    s.SetSorted(true);
    EXPECT_EQ(s[0], "/c/2014/03/01/0001.txt");
    EXPECT_EQ(s.Add("/c/2014/03/02/0002.txt"), 1);
    EXPECT_EQ(s.Add("/C/2014/03/04/0004.TXT"), 3);   // case-insensitive order
    EXPECT_EQ(s.Last(), "/c/2014/03/05/0005.txt");
    EXPECT_EQ(s.IndexOfIgnoreCase("/c/2014/03/04/0004.txt"), 3);
    EXPECT_EQ(s.IndexOf("/c/2014/03/04/0004.txt"), -1);
}

namespace {
// The bytes of this process's pages in memory.
std::int64_t resident() {
    std::ifstream statm("/proc/self/statm");
    std::int64_t size = 0, pages = 0;
    statm >> size >> pages;
    return pages * ::sysconf(_SC_PAGESIZE);
}
}  // namespace

// Memory is given back as soon as no store holds it: a block no line points
// into any more, and every block of a store that goes. Nothing is kept aside.
TEST(Blocks, MemoryOfStoresIsGivenBackWhenTheyGo) {
    constexpr std::int64_t MB = 1 << 20;
    const std::int64_t przed = resident();
    std::int64_t cien = 0;   // AddressSanitizer's shadow of what was written, a byte per eight: its own
    {
        TLines l;
        const std::string linia(60000, 'x');
        while (static_cast<std::int64_t>(l.Count()) * 60000 < 300 * MB) l.Add(linia);
        const std::int64_t pelny = resident();
        EXPECT_GE(pelny - przed, 290 * MB);
#if defined(__SANITIZE_ADDRESS__)
        cien = (pelny - przed) / 8;
#endif
        // The last line's block is kept; the blocks before it are given back.
        l.DropFront(l.Count() - 1);
        EXPECT_EQ(l[0], linia);
        EXPECT_LE(resident(), pelny - 100 * MB);
    }
    EXPECT_LE(resident() - przed, 16 * MB + cien);

    // A block is writable whole, lies on a 2 MB bound, and is too large to take.
    blocks::Block b = blocks::Take(3 << 20);
    ASSERT_GE(b.capacity, std::size_t{3} << 20);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b.data) % (2 << 20), 0u);
    std::memset(b.data, 'y', b.capacity);
    blocks::GiveBack(b);
    EXPECT_THROW(blocks::Take(~std::size_t{0}), std::bad_alloc);
}

// A large store's spans and a large array lie in blocks of their own, on 2 MB
// bounds, and go back to the system with them; a small array is the heap's.
TEST(Blocks, LargeArraysAreGivenBackWhenTheyGo) {
    constexpr std::int64_t MB = 1 << 20;
    const std::int64_t przed = resident();
    std::int64_t cien = 0;
    {
        TLines l;   // lines with no bytes: the spans are all its memory
        for (int i = 0; i < 4'000'000; ++i) l.Add("");
        TLines kopia(l);
        const std::int64_t pelny = resident();
        EXPECT_GE(pelny - przed, 60 * MB);
#if defined(__SANITIZE_ADDRESS__)
        cien = (pelny - przed) / 8;
#endif
        EXPECT_EQ(kopia.Count(), 4'000'000);
    }
    EXPECT_LE(resident() - przed, 8 * MB + cien);

    blocks::Vector<std::uint64_t> v;
    v.reserve(blocks::Allocator<std::uint64_t>::Room(blocks::Large / 8));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(v.data()) % (2 << 20), 0u);
    EXPECT_EQ(v.capacity() * 8, blocks::Capacity(blocks::Large));   // the whole block is room
    v.assign(v.capacity(), 7);
    v.shrink_to_fit();
    blocks::Vector<std::uint64_t> klein(16, 1);
    EXPECT_EQ(blocks::Allocator<std::uint64_t>::Room(16), 16u);
    EXPECT_EQ(klein.back() + v.back(), 8u);
}

// Views of lines stay valid while a store grows from the heap's small blocks
// into large ones, whichever way its lines come.
TEST(TLines, ViewsStayWhileAStoreGrowsIntoLargeBlocks) {
    const std::string dir = kwtest::TempDir();
    const auto linia = [](int i) { return "line " + std::to_string(i) + (i % 7 == 0 ? std::string(300, '-') : ""); };
    constexpr int Linii = 400'000;   // past a large block of bytes and of spans
    std::string tekst, polowa;   // every line, the first half of them
    for (int i = 0; i < Linii; ++i) {
        tekst += linia(i) + "\r\n";
        if (i == Linii / 2 - 1) polowa = tekst;
    }
    const std::string plik = fs::Join(dir, "0001.txt");
    ASSERT_TRUE(fs::WriteWholeFile(plik, polowa));
    TLines zrodlo;
    zrodlo.SetText(tekst);
    const std::vector<std::pair<const char*, std::function<void(TLines&)>>> sposoby = {
        {"Add", [&](TLines& l) { for (int i = 0; i < Linii; ++i) l.Add(linia(i)); }},
        {"AppendText in pieces", [&](TLines& l) {
             for (std::size_t a = 0; a < tekst.size();) {
                 const std::size_t k = tekst.find("\r\n", a + 20000);
                 const std::size_t b = k == std::string::npos ? tekst.size() : k + 2;
                 l.AppendText(std::string_view(tekst).substr(a, b - a));
                 a = b;
             }
         }},
        {"AddLines", [&](TLines& l) { for (int i = 0; i < Linii; i += 1000) l.AddLines(zrodlo, i, i + 1000); }},
        {"AppendFile then Add", [&](TLines& l) {
             ASSERT_TRUE(l.AppendFile(plik));
             for (int i = Linii / 2; i < Linii; ++i) l.Add(linia(i));
         }},
    };
    for (const auto& [nazwa, wypelnij] : sposoby) {
        SCOPED_TRACE(nazwa);
        TLines l;
        l.Add("first");
        const std::string_view pierwsza = l[0];
        wypelnij(l);
        ASSERT_EQ(l.Count(), Linii + 1);
        EXPECT_EQ(pierwsza, "first");
        EXPECT_EQ(pierwsza.data(), l[0].data());
        for (int i = 0; i < Linii; i += 997) ASSERT_EQ(l[i + 1], linia(i)) << i;
        EXPECT_EQ(l.Last(), linia(Linii - 1));
        const TLines kopia(l);
        EXPECT_EQ(kopia.Text(), l.Text());
    }
}

TEST(TLines, FilesReadIntoRoomReservedKeepTheirOwnText) {
    // Files read into a block reserved for them, then into the same store
    // again: each time the text of the file read, nothing of the one before.
    const std::string dir = kwtest::TempDir();
    std::string dlugi, krotki;
    for (int i = 0; i < 60000; ++i) dlugi += "long line " + std::to_string(i) + "\r\n";
    for (int i = 0; i < 1000; ++i) krotki += "short " + std::to_string(i) + "\n";
    const std::string p1 = fs::Join(dir, "0001.txt"), p2 = fs::Join(dir, "0002.txt");
    ASSERT_TRUE(fs::WriteWholeFile(p1, dlugi));
    ASSERT_TRUE(fs::WriteWholeFile(p2, krotki));
    for (int k = 0; k < 3; ++k) {
        TLines l;
        l.Reserve(100000, dlugi.size() + krotki.size());
        ASSERT_TRUE(l.AppendFile(k % 2 ? p2 : p1));
        ASSERT_TRUE(l.AppendFile(k % 2 ? p1 : p2));
        const std::string przeczytany = TLines(l).Text();
        EXPECT_EQ(przeczytany.size(), dlugi.size() + krotki.size() + 1000);   // LF became CR LF
        EXPECT_EQ(l[0], k % 2 ? "short 0" : "long line 0");
        EXPECT_EQ(l.Last(), k % 2 ? "long line 59999" : "short 999");
    }
}

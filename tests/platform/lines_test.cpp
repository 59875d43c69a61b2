#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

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
    l.Set(1, "a longer second line");
    l.Set(0, "1");
    l.Delete(2);
    l.Delete(7);
    EXPECT_EQ(all(l), (std::vector<std::string>{"1", "a longer second line"}));
    l.Insert(0, "zero");
    l.Truncate(2);
    EXPECT_EQ(all(l), (std::vector<std::string>{"zero", "1"}));
    EXPECT_EQ(l.Text(), "zero\r\n1\r\n");
    EXPECT_EQ(l.IndexOf("1"), 1);
    EXPECT_EQ(l.IndexOf("ZERO"), -1);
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
        // Lines edited in place lie out of order in the buffer.
        {"edited lines",
         [&](TLines& l) {
             piec(l);
             l.Set(3, "a line longer than it was");
             l.Insert(4, "new");
             l.Set(1, "b");
         },
         2, {"", "a line longer than it was", "new", "e"}},
    };
    for (const Przypadek& c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        TLines l;
        c.zrob(l);
        const std::uint64_t rewizja = l.Revision();
        l.DropFront(c.ile);
        EXPECT_EQ(all(l), c.zostaje);
        EXPECT_EQ(l.Revision() != rewizja, c.ile > 0);
        std::size_t bajty = 0;
        for (const auto& t : c.zostaje) bajty += t.size();
        EXPECT_LE(l.ByteSize(), bajty + 32);   // the dropped front's bytes are gone
        l.Add("z");   // the store goes on as any other
        EXPECT_EQ(l.Last(), "z");
        EXPECT_EQ(l.Count(), static_cast<int>(c.zostaje.size()) + 1);
    }
}

// A file's lines are read where the file is mapped: a line changed by code
// goes into the store's own bytes, never into the file or another store.
TEST(TLines, ALineChangedAfterLoadingLeavesTheFileAndSharersAlone) {
    const std::string path = fs::Join(kwtest::TempDir(), "0001.txt");
    ASSERT_TRUE(fs::WriteWholeFile(path, "alpha\r\nbeta\r\ngamma\r\n"));
    TLines l;
    l.LoadFromFile(path);
    TLines kawalek;
    kawalek.AddLines(l, 0, 3);
    l.Set(0, "a");                      // shorter: in place only in bytes of the store's own
    l.Set(1, "a longer line than beta");
    l.Insert(2, "new");
    l.Delete(3);
    l.Add("end");
    EXPECT_EQ(all(l), (std::vector<std::string>{"a", "a longer line than beta", "new", "end"}));
    EXPECT_EQ(all(kawalek), (std::vector<std::string>{"alpha", "beta", "gamma"}));
    std::string bajty;
    ASSERT_TRUE(fs::ReadWholeFile(path, bajty));
    EXPECT_EQ(bajty, "alpha\r\nbeta\r\ngamma\r\n");
    // Lines added by code and shared: a change in one store is not seen in the other.
    TLines wlasne;
    wlasne.Add("one");
    wlasne.Add("two");
    TLines drugi;
    drugi.AddLines(wlasne, 0, 2);
    drugi.Set(0, "1");
    wlasne.Set(1, "2");
    wlasne.Add("three");
    EXPECT_EQ(all(wlasne), (std::vector<std::string>{"one", "2", "three"}));
    EXPECT_EQ(all(drugi), (std::vector<std::string>{"1", "two"}));
    // Lines of 65,535 bytes and more keep their length, read, changed and shared.
    const std::string dluga(70000, 'x'), dluzsza(1 << 20, 'y');
    const std::string plik = fs::Join(kwtest::TempDir(), "0002.txt");
    ASSERT_TRUE(fs::WriteWholeFile(plik, "a\r\n" + dluga + "\r\n" + std::string(65535, 'z')));
    TLines d;
    d.LoadFromFile(plik);
    d.Add(dluzsza);
    TLines dk(d);
    d.Set(1, "short");
    d.Set(3, dluga);
    TLines dw;
    dw.AddLines(dk, 1, 4);
    EXPECT_EQ(all(d), (std::vector<std::string>{"a", "short", std::string(65535, 'z'), dluga}));
    EXPECT_EQ(all(dw), (std::vector<std::string>{dluga, std::string(65535, 'z'), dluzsza}));
    // What is dropped from the front goes; a moved-from store starts empty.
    kawalek.DropFront(3);
    EXPECT_EQ(kawalek.ByteSize(), 0u);
    TLines przeniesiony = std::move(drugi);
    drugi.Add("after");   // NOLINT(bugprone-use-after-move): a moved-from store is empty and usable
    EXPECT_EQ(all(drugi), std::vector<std::string>{"after"});
    EXPECT_EQ(all(przeniesiony), (std::vector<std::string>{"1", "two"}));
}

// A file that shrinks, is replaced or is not a regular file never ends the
// program: a shrunk file's lost bytes read as zeros, a replaced one as it was
// loaded, and a FIFO or a file past the limit is a file that cannot be read.
TEST(TLines, FilesThatChangeUnderTheStoreNeverEndTheProgram) {
    const std::string dir = kwtest::TempDir();
    std::string tekst;
    for (int i = 0; i < 5000; ++i) tekst += "line " + std::to_string(i) + "\r\n";   // many pages
    const std::string path = fs::Join(dir, "0001.txt");
    ASSERT_TRUE(fs::WriteWholeFile(path, tekst));
    TLines l;
    ASSERT_TRUE(l.AppendFile(path));
    ASSERT_EQ(l.Count(), 5000);
    ASSERT_EQ(::truncate(path.c_str(), 100), 0);
    std::size_t zera = 0;
    for (int i = 0; i < l.Count(); ++i)
        for (char c : l[i]) zera += c == '\0';
    EXPECT_EQ(l[0], "line 0");
    EXPECT_GT(zera, 0u);
    EXPECT_EQ(l.Count(), 5000);

    const std::string drugi = fs::Join(dir, "0002.txt");
    ASSERT_TRUE(fs::WriteWholeFile(drugi, tekst));
    TLines r;
    ASSERT_TRUE(r.AppendFile(drugi));
    const std::string nowy = fs::Join(dir, "new.txt");
    ASSERT_TRUE(fs::WriteWholeFile(nowy, "other\r\n"));
    ASSERT_EQ(::rename(nowy.c_str(), drugi.c_str()), 0);
    EXPECT_EQ(r.Last(), "line 4999");
    EXPECT_EQ(r.Text(), tekst);

    const std::string fifo = fs::Join(dir, "0003.txt");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    TLines f;
    f.Add("kept");
    EXPECT_FALSE(f.AppendFile(fifo));
    EXPECT_FALSE(f.AppendFile(drugi, 3));   // past the limit: nothing of it is read
    EXPECT_EQ(all(f), std::vector<std::string>{"kept"});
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

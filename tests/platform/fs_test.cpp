#include <gtest/gtest.h>

#include <fcntl.h>
#include <time.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/errors.h"
#include "core/fs.h"
#include "core/lines.h"
#include "scripted.h"

using namespace plat;

TEST(Fs, ListingIsSortedWithoutDotsAndDoesNotCallLinksFolders) {
    const std::string d = kwtest::TempDir();
    for (const char* n : {"b.txt", "A.txt", ".hidden", "c"}) fs::WriteWholeFile(fs::Join(d, n), "x");
    ::mkdir(fs::Native(fs::Join(d, "B_dir")).c_str(), 0755);
    ASSERT_EQ(::symlink(fs::Native(d).c_str(), fs::Native(fs::Join(d, "loop")).c_str()), 0);
    auto list = fs::List(d);
    ASSERT_TRUE(list);
    std::vector<std::string> names;
    for (const auto& e : *list) names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{".hidden", "A.txt", "b.txt", "B_dir", "c", "loop"}));
    EXPECT_TRUE((*list)[3].directory);
    EXPECT_FALSE((*list)[5].directory);
    EXPECT_TRUE((*list)[5].symlink && (*list)[5].linkToDirectory);
    EXPECT_FALSE(fs::List(fs::Join(d, "missing")));
}

TEST(Fs, BuiltNamesAreFoundWhateverTheirCase) {
    const std::string d = kwtest::TempDir();
    ::mkdir(fs::Native(fs::Join(d, "ABC_12345678.001")).c_str(), 0755);
    const std::string label = fs::Join(d, "ABC_12345678.001/ETYKIETA_001.TXT");
    ASSERT_TRUE(fs::WriteWholeFile(label, "label"));
    EXPECT_TRUE(fs::FileExists(fs::Join(d, "abc_12345678.001/etykieta_001.txt")));
    EXPECT_EQ(fs::ReadPrefix(fs::Join(d, "ABC_12345678.001/etykieta_001.txt"), 100), "label");
    EXPECT_FALSE(fs::FileExists(fs::Join(d, "ABC_12345678.001/etykieta_002.txt")));
    EXPECT_TRUE(fs::DirectoryExists(d + "/"));
    EXPECT_FALSE(fs::DirectoryExists(label));
    EXPECT_FALSE(fs::FileExists(d));
    EXPECT_FALSE(fs::DirectoryExists(""));
}

TEST(Fs, PathHelpers) {
    EXPECT_EQ(fs::ExcludeTrailingSep("/a/b//"), "/a/b");
    EXPECT_EQ(fs::ExcludeTrailingSep("/"), "/");
    EXPECT_EQ(fs::Join("/a/", "/b"), "/a/b");
    EXPECT_EQ(fs::LastComponent("/a/ABC_12345678.001/"), "ABC_12345678.001");
    EXPECT_EQ(fs::Absolute("/a/./b/../c"), "/a/c");
    EXPECT_EQ(fs::Absolute("x/y"), fs::Join(fs::StartFolder(), "x/y"));
}

TEST(Fs, RawReadsReportEndAndErrors) {
    const std::string d = kwtest::TempDir();
    const std::string p = fs::Join(d, "0001.skt");
    fs::WriteWholeFile(p, std::string(48, '\x07'));
    auto f = fs::File::OpenRead(p);
    ASSERT_TRUE(f);
    char buf[64];
    ASSERT_TRUE(f->Seek(24));
    EXPECT_EQ(f->Read(buf), 24);
    EXPECT_EQ(f->Read(buf), 0);
    EXPECT_FALSE(fs::File::OpenRead(d));   // a folder is not a file
    EXPECT_FALSE(fs::File::OpenRead(fs::Join(d, "none")));
}

TEST(Fs, OnlyRegularFilesAreReadAndNoFurtherThanTheirSizeAtOpen) {
    const std::string d = kwtest::TempDir();
    const std::string fifo = fs::Native(fs::Join(d, "0005.txt"));
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    ASSERT_EQ(::symlink("/dev/zero", fs::Native(fs::Join(d, "0006.txt")).c_str()), 0);
    // Neither blocks in the open nor gives endless bytes: both are files that cannot be read.
    EXPECT_FALSE(fs::File::OpenRead(fs::Join(d, "0005.txt")));
    EXPECT_FALSE(fs::File::OpenRead(fs::Join(d, "0006.txt")));
    EXPECT_FALSE(fs::ReadPrefix(fs::Join(d, "0006.txt"), 1024));
    EXPECT_FALSE(fs::ReadPrefix(fs::Join(d, "0005.txt"), 1024));

    const std::string p = fs::Join(d, "0007.txt");
    fs::WriteWholeFile(p, "abcd");
    auto f = fs::File::OpenRead(p);
    ASSERT_TRUE(f);
    {
        // The file grows after the open: the read ends where it ended then.
        const int fd = ::open(fs::Native(p).c_str(), O_WRONLY | O_APPEND);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, "efgh", 4), 4);
        ::close(fd);
    }
    // What was read is no one version of it.
    char buf[16];
    EXPECT_EQ(f->Size(), 4);
    EXPECT_EQ(f->Read(buf), -1);
}

namespace {
// Sleeps until just after the next whole second: what follows falls within one second.
void poczatekSekundy() {
    timespec teraz{};
    ::clock_gettime(CLOCK_REALTIME, &teraz);
    const long czekaj = 1'000'000'000 - teraz.tv_nsec + 2'000'000;
    const timespec t{czekaj / 1'000'000'000, czekaj % 1'000'000'000};
    ::nanosleep(&t, nullptr);
}
}  // namespace

// A change made while a file is read, of the same size and with its write
// time put back, shows in the change time alone: in its nanoseconds within one
// second; and where the file system's clock ticks coarsely, only once the tick
// of the file's last change has passed, which the read waits for.
TEST(Fs, AChangeKeepingSizeAndWriteTimeShowsInTheChangeTime) {
    struct Zegar {
        const char* nazwa;
        std::int64_t tick;
    };
    const Zegar zegary[] = {{"the kernel's clock", 0}, {"a clock ticking every 200 ms", 200'000'000}};
    const std::string bajty(100000, 'a');
    for (const Zegar& z : zegary) {
        SCOPED_TRACE(z.nazwa);
        fs::SetTickForTests(z.tick);
        const std::string p = fs::Join(kwtest::TempDir(), "0001.txt");
        poczatekSekundy();
        ASSERT_TRUE(fs::WriteWholeFile(p, bajty));
        int zmian = 0;
        fs::SetOpenedHookForTests([&](const std::string& otwarty) {
            ++zmian;
            kwtest::ZeroKeepingWriteTime(otwarty);
        });
        TLines l;
        EXPECT_FALSE(l.AppendFile(p));
        EXPECT_FALSE(fs::ReadPrefix(p, 1024));
        fs::SetOpenedHookForTests({});
        EXPECT_EQ(zmian, 2);
        // Left alone, it is read as it is now.
        ASSERT_TRUE(l.AppendFile(p));
        EXPECT_EQ(l.Text(), std::string(bajty.size(), '\0') + "\r\n");
    }
    fs::SetTickForTests(0);
}

namespace {
// Spins until the system's coarse clock (the one that stamps changes) moves on.
void nastepnyTik() {
    timespec a{}, b{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &a);
    do ::clock_gettime(CLOCK_REALTIME_COARSE, &b);
    while (b.tv_sec == a.tv_sec && b.tv_nsec == a.tv_nsec);
}
}  // namespace

// A file read right after it was written, its change within the clock's
// last tick: the read waits for that tick to pass and takes it. Written twice
// just after a tick begins, its change time asked for between (a file system
// may then stamp the second change with the exact time, finer than the
// clock), and read just after the next tick begins, when the clock is not
// yet a tick past the change.
TEST(Fs, AFileJustWrittenIsRead) {
    const std::string p = fs::Join(kwtest::TempDir(), "0001.txt");
    ASSERT_TRUE(fs::WriteWholeFile(p, ""));
    int nieprzeczytane = 0;
    for (int i = 0; i < 20; ++i) {
        const std::string bajty = "wersja " + std::to_string(i) + "\r\n";
        nastepnyTik();
        ASSERT_TRUE(fs::WriteWholeFile(p, "?"));
        struct stat st {};
        ASSERT_EQ(::stat(p.c_str(), &st), 0);
        ASSERT_TRUE(fs::WriteWholeFile(p, bajty));
        nastepnyTik();
        if (fs::ReadPrefix(p, 100) != bajty) ++nieprzeczytane;
    }
    EXPECT_EQ(nieprzeczytane, 0);
}

// A file larger than the loader's limit is one that cannot be read, whichever
// loader is asked; up to the limit it loads whole.
TEST(Fs, AWholeFileLoadsOnlyUpToItsLimit) {
    const std::string p = fs::Join(kwtest::TempDir(), "0001.txt");
    ASSERT_TRUE(fs::WriteWholeFile(p, "abcd\r\nefgh"));   // 10 bytes
    TLines l;
    l.Add("kept");
    EXPECT_FALSE(l.AppendFile(p, 9));
    EXPECT_THROW(l.LoadFromFile(p, 9), EFOpenError);
    TStringList s;
    EXPECT_THROW(s.LoadFromFile(p, 9), EFOpenError);
    EXPECT_EQ(l.Count(), 1);

    l.LoadFromFile(p, 10);
    EXPECT_EQ(l.Count(), 2);
}

TEST(Fs, ListingsPassOverNamesTheProgramCannotHoldAndTellWhyTheyFail) {
    const std::string d = kwtest::TempDir();
    fs::WriteWholeFile(fs::Join(d, "0005.txt"), "x");
    const std::string n = fs::Native(d);
    // Not UTF-8; Cyrillic; CJK.
    for (const char* name : {"/00\xff" "5.txt", "/\xd0\x9a\xd0\xb0\xd1\x80\xd1\x82\xd0\xb0", "/\xe5\x8d\xa1"}) {
        const int fd = ::open((n + name).c_str(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        ::close(fd);
    }
    // Polish letters are the program's own.
    fs::WriteWholeFile(fs::Join(d, "Łódź.txt"), "x");
    fs::ListError why = fs::ListError::Unreadable;
    auto list = fs::List(d, &why);
    ASSERT_TRUE(list);
    EXPECT_EQ(why, fs::ListError::None);
    std::vector<std::string> names;
    for (const auto& e : *list) names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"0005.txt", "Łódź.txt"}));
    auto all = fs::List(d, nullptr, true);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->size(), 5u);
    for (const auto& e : *all) EXPECT_EQ(e.exact, e.osName.empty()) << e.name;

    EXPECT_FALSE(fs::List(fs::Join(d, "missing"), &why));
    EXPECT_EQ(why, fs::ListError::Missing);
    EXPECT_FALSE(fs::List(fs::Join(d, "0005.txt"), &why));
    EXPECT_EQ(why, fs::ListError::Missing);
    fs::SetAccessHookForTests([](const std::string&) { return false; });
    EXPECT_FALSE(fs::List(d, &why));
    EXPECT_EQ(why, fs::ListError::Unreadable);
    fs::SetAccessHookForTests({});
    for (const auto& e : *all)
        if (!e.exact) ::unlink((n + "/" + e.osName).c_str());
}

TEST(Fs, NoFolderLinkIsFollowedBelowTheRoot) {
    const std::string d = kwtest::TempDir();
    ::mkdir(fs::Native(fs::Join(d, "card")).c_str(), 0755);
    ::mkdir(fs::Native(fs::Join(d, "card/2014")).c_str(), 0755);
    ::mkdir(fs::Native(fs::Join(d, "card/2014/03")).c_str(), 0755);
    ASSERT_EQ(::symlink("03", fs::Native(fs::Join(d, "card/2014/04")).c_str()), 0);
    ASSERT_EQ(::symlink("card", fs::Native(fs::Join(d, "chosen")).c_str()), 0);
    EXPECT_TRUE(fs::NoLinkBelow(fs::Join(d, "card"), fs::Join(d, "card/2014/03")));
    EXPECT_FALSE(fs::NoLinkBelow(fs::Join(d, "card"), fs::Join(d, "card/2014/04")));
    EXPECT_FALSE(fs::NoLinkBelow(fs::Join(d, "card"), fs::Join(d, "card/2014/04/07")));
    // The chosen card folder itself may be a link.
    EXPECT_TRUE(fs::NoLinkBelow(fs::Join(d, "chosen/"), fs::Join(d, "chosen/2014/03")));
    EXPECT_FALSE(fs::NoLinkBelow(fs::Join(d, "chosen/"), fs::Join(d, "chosen/2014/04")));
    EXPECT_TRUE(fs::NoLinkBelow(fs::Join(d, "card"), fs::Join(d, "card/2015/01")));   // missing: nothing to follow
}

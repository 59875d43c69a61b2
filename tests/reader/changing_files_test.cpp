// Files changed by another program while they are read: every read takes
// either one whole version of a file or none, whichever routine reads it.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/fs.h"
#include "core/lines.h"
#include "reader/digest.h"
#include "scripted.h"

using namespace kw;
namespace fs = plat::fs;

namespace {

std::string skrot(const std::string& bajty, const std::string& folder) {
    const std::string p = fs::Join(folder, "skrot.txt");
    EXPECT_TRUE(fs::WriteWholeFile(p, bajty));
    unsigned char d[20];
    EXPECT_EQ(LiczSkrotPliku(p, d), 0);
    return std::string(reinterpret_cast<const char*>(d), 20);
}

}  // namespace

// Zeroed in place with its write time put back between the open and the
// first byte read: the digest reads take it for a file that cannot be read
// (1), never for one that differs or matches.
TEST(ZmienianePliki, DigestReadsOfAFileChangedAsItIsReadCannotBeRead) {
    const std::string dir = kwtest::TempDir();
    const std::string txt = fs::Join(dir, "etykieta_001.txt"), skt = fs::Join(dir, "etykieta_001.skt");
    ASSERT_TRUE(fs::WriteWholeFile(txt, "Nośnik numer:  001\r\nABC 12345678\r\n"));
    unsigned char d[20], blok[24];
    ASSERT_EQ(LiczSkrotPliku(txt, d), 0);
    SzyfrujSkrot(blok, d);
    ASSERT_TRUE(fs::WriteWholeFile(skt, std::string(24, 'x') + std::string(reinterpret_cast<char*>(blok), 24)));
    ASSERT_TRUE(CzyPoprawnaEtykieta(dir, 1));

    struct Odczyt {
        const char* nazwa;
        std::string plik;
        std::function<int()> czytaj;
        int wynik;   // unchanged
    };
    const Odczyt odczyty[] = {
        {"text digest", txt, [&] { unsigned char x[20]; return LiczSkrotPliku(txt, x); }, 0},
        {"digest file", skt, [&] { return PorownajBlokSkrotu(skt, blok); }, 0},
        {"label check", txt, [&] { return CzyPoprawnaEtykieta(dir, 1) ? 0 : 1; }, 0},
    };
    for (const Odczyt& o : odczyty) {
        SCOPED_TRACE(o.nazwa);
        const std::string przed = kwtest::FileBytes(o.plik);
        fs::SetOpenedHookForTests([&](const std::string& otwarty) {
            if (otwarty == o.plik) kwtest::ZeroKeepingWriteTime(otwarty);
        });
        EXPECT_EQ(o.czytaj(), 1);
        fs::SetOpenedHookForTests({});
        ASSERT_TRUE(fs::WriteWholeFile(o.plik, przed));
        EXPECT_EQ(o.czytaj(), o.wynik);
    }
}

// A second program rewrites a file of 8 MB in place again and again, the same
// size each time and its write time put back, with either of two texts: a
// store's read and a digest read give one of the two whole, or nothing.
TEST(ZmienianePliki, AFileRewrittenOverAndOverIsReadAsOneVersionOrNotAtAll) {
    const std::string dir = kwtest::TempDir();
    const std::string p = fs::Join(dir, "0001.txt");
    std::string wersje[2];
    for (int w = 0; w < 2; ++w)
        for (int i = 0; static_cast<int>(wersje[w].size()) < (8 << 20); ++i)
            wersje[w] += (w ? "BBBB " : "aaaa ") + std::to_string(i) + "\r\n";
    wersje[1].resize(wersje[0].size(), 'B');
    const std::string skroty[2] = {skrot(wersje[0], dir), skrot(wersje[1], dir)};
    ASSERT_TRUE(fs::WriteWholeFile(p, wersje[0]));
    struct stat st {};
    ASSERT_EQ(::stat(p.c_str(), &st), 0);

    std::atomic<bool> koniec{false};
    std::thread pisarz([&] {
        const int fd = ::open(p.c_str(), O_WRONLY);
        for (int n = 1; fd >= 0 && !koniec; ++n) {
            const std::string& w = wersje[n % 2];
            if (::pwrite(fd, w.data(), w.size(), 0) != static_cast<ssize_t>(w.size())) break;
            const timespec czasy[2] = {st.st_atim, st.st_mtim};
            ::futimens(fd, czasy);
        }
        if (fd >= 0) ::close(fd);
    });
    int mieszane = 0, przeczytane = 0;
    for (int i = 0; i < 25; ++i) {
        plat::TLines l;
        if (l.AppendFile(p)) {
            ++przeczytane;
            const std::string t = l.Text();
            if (t != wersje[0] && t != wersje[1]) ++mieszane;
        }
        unsigned char d[20];
        if (LiczSkrotPliku(p, d) == 0) {
            ++przeczytane;
            const std::string s(reinterpret_cast<const char*>(d), 20);
            if (s != skroty[0] && s != skroty[1]) ++mieszane;
        }
    }
    koniec = true;
    pisarz.join();
    EXPECT_EQ(mieszane, 0) << "of " << przeczytane << " reads taken";
    // Left alone, it is read whole.
    plat::TLines l;
    ASSERT_TRUE(l.AppendFile(p));
    EXPECT_TRUE(l.Text() == wersje[0] || l.Text() == wersje[1]);
}

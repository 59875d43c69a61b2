// Report files joined into one store: read on the calling thread, file by
// file. A card read from the disk has the files ahead asked for, and nothing
// of the card stays open once the join has returned.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "core/fs.h"
#include "core/lines.h"
#include "core/text.h"
#include "reader/file_join.h"
#include "reader/loop_progress.h"
#include "scripted.h"

namespace fs = plat::fs;

namespace {

// Its pages dropped from the system's cache, as on a card read for the first time.
void zDysku(const std::string& p) {
    const int fd = ::open(p.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ::fdatasync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

}  // namespace

TEST(DolaczanePliki, ACardJoinedFromTheCacheOrTheDiskIsWholeAndNothingOfItStaysOpen) {
    const std::string dir = kwtest::TempDir();
    plat::TStringList lista;
    std::string razem;
    for (int f = 1; f <= 40; ++f) {
        std::string t;
        for (int i = 0; i < 2000; ++i) t += "plik " + std::to_string(f) + " linia " + std::to_string(i) + "\r\n";
        const std::string p = fs::Join(dir, plat::Format("%04d.txt", f));
        ASSERT_TRUE(fs::WriteWholeFile(p, t));
        lista.Add(p);
        razem += t;
    }
    std::map<std::string, int> otwarcia;
    fs::SetAccessHookForTests([&](const std::string& p) {
        ++otwarcia[p];
        return true;
    });
    for (const bool zimna : {false, true}) {
        SCOPED_TRACE(zimna ? "from the disk" : "from the cache");
        if (zimna)
            for (const auto& p : lista.Items()) zDysku(p);
        otwarcia.clear();
        plat::TLines zebrane;
        std::vector<int> poczatki;
        kw::raport::PostepPetli postep(nullptr, nullptr, false);
        ASSERT_TRUE(kw::raport::DolaczPliki(lista, zebrane, poczatki, postep));
        EXPECT_EQ(zebrane.Text(), razem);
        EXPECT_EQ(kwtest::HeldFiles(dir), std::vector<std::string>{});
        // From the cache each file is opened once, to be read; from the disk
        // the files ahead are asked for as well.
        int ile = 0;
        for (const auto& [p, n] : otwarcia) ile += n;
        if (zimna)
            EXPECT_GT(ile, lista.Count());
        else
            EXPECT_EQ(ile, lista.Count());
    }
    fs::SetAccessHookForTests({});
}

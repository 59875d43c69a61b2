#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/fs.h"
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
    std::string got;
    EXPECT_TRUE(fs::ReadWholeFile(fs::Join(d, "ABC_12345678.001/etykieta_001.txt"), got));
    EXPECT_EQ(got, "label");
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
    EXPECT_EQ(f->Read(buf, 50), 24);
    EXPECT_EQ(f->Read(buf, 50), 0);
    EXPECT_FALSE(fs::File::OpenRead(d));   // a folder is not a file
    EXPECT_FALSE(fs::File::OpenRead(fs::Join(d, "none")));
}

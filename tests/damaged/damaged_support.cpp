#include "damaged_support.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/fs.h"

namespace kwtest {

namespace sfs = std::filesystem;
using plat::fs::Native;

std::map<std::string, std::string> Drzewo(const std::string& folder) {
    std::map<std::string, std::string> m;
    const sfs::path root(Native(folder));
    for (auto it = sfs::recursive_directory_iterator(root); it != sfs::recursive_directory_iterator(); ++it) {
        const sfs::path& p = it->path();
        const std::string rel = sfs::relative(p, root).string();
        const auto st = sfs::symlink_status(p);
        if (sfs::is_symlink(st)) {
            m[rel] = "link:" + sfs::read_symlink(p).string();
        } else if (sfs::is_directory(st)) {
            m[rel] = "dir";
        } else if (sfs::is_regular_file(st)) {
            std::ifstream f(p, std::ios::binary);
            std::ostringstream b;
            b << f.rdbuf();
            m[rel] = "file:" + b.str();
        } else {
            m[rel] = "special";
        }
    }
    return m;
}

void UsunObceNazwy(const std::string& folder) {
    std::vector<sfs::path> obce;
    for (auto it = sfs::recursive_directory_iterator(Native(folder)); it != sfs::recursive_directory_iterator(); ++it)
        if (!plat::fs::RepresentableName(it->path().filename().string())) obce.push_back(it->path());
    for (const auto& p : obce) sfs::remove(p);
}

void Zastap(const std::string& plik, const std::function<void(const std::string&)>& czym) {
    ASSERT_EQ(::unlink(Native(plik).c_str()), 0) << plik;
    czym(Native(plik));
}
void Fifo(const std::string& n) { ASSERT_EQ(::mkfifo(n.c_str(), 0644), 0); }
void DoZera(const std::string& n) { ASSERT_EQ(::symlink("/dev/zero", n.c_str()), 0); }


}  // namespace kwtest

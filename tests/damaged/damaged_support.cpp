/*
 * Helpers for damaged-copy tests. Drzewo walks a folder and maps each entry's relative name to its
 * kind and content, reading regular files through Zawartosc, so two snapshots can be compared for
 * equality. Wiersze splits CR LF text into lines. UsunObceNazwy deletes entries whose names
 * RepresentableName rejects. Zastap unlinks a file and lets Fifo or DoZera create a FIFO or a link
 * to /dev/zero at its name. RozszerzRzadko grows a file with truncate and restores its old size
 * when the blocks show no hole.
 */
#include "damaged_support.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "core/fs.h"

namespace kwtest {

namespace sfs = std::filesystem;
using plat::fs::Native;

namespace {

// A file's bytes; of a large (sparse) one, its size, its time of change and
// its first MiB: a write anywhere changes the time.
std::string Zawartosc(const sfs::path& p) {
    constexpr std::size_t Duzy = std::size_t{1} << 20;
    std::ifstream f(p, std::ios::binary);
    // One byte more than 1 MiB is read, so a size above Duzy marks a large file without a separate
    // stat beforehand.
    std::string b(Duzy + 1, '\0');
    f.read(b.data(), static_cast<std::streamsize>(b.size()));
    b.resize(static_cast<std::size_t>(f.gcount()));
    if (b.size() <= Duzy) return b;
    struct stat st {};
    ::stat(p.c_str(), &st);
    return "large:" + std::to_string(st.st_size) + ":" + std::to_string(st.st_mtim.tv_sec) + "." +
           std::to_string(st.st_mtim.tv_nsec) + ":" + b.substr(0, Duzy);
}

}  // namespace

std::vector<std::string> Wiersze(const std::string& tekst) {
    std::vector<std::string> v;
    // b + 2 skips the CR LF, and the loop ends once a reaches the size, so "ab\r\ncd" gives "ab"
    // and "cd", "ab\r\n" gives only "ab", and an empty text gives no lines.
    for (std::size_t a = 0, b; a < tekst.size(); a = b + 2) {
        b = tekst.find("\r\n", a);
        if (b == std::string::npos) b = tekst.size();
        v.push_back(tekst.substr(a, b - a));
    }
    return v;
}

std::map<std::string, std::string> Drzewo(const std::string& folder) {
    std::map<std::string, std::string> m;
    const sfs::path root(Native(folder));
    for (auto it = sfs::recursive_directory_iterator(root); it != sfs::recursive_directory_iterator(); ++it) {
        const sfs::path& p = it->path();
        const std::string rel = sfs::relative(p, root).string();
        // symlink_status is used so a link is recorded by its target and is never followed into
        // /dev/zero or a FIFO.
        const auto st = sfs::symlink_status(p);
        if (sfs::is_symlink(st)) {
            m[rel] = "link:" + sfs::read_symlink(p).string();
        } else if (sfs::is_directory(st)) {
            m[rel] = "dir";
        } else if (sfs::is_regular_file(st)) {
            m[rel] = "file:" + Zawartosc(p);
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
    // The name must be free first, because mkfifo and symlink fail on an existing path.
    ASSERT_EQ(::unlink(Native(plik).c_str()), 0) << plik;
    czym(Native(plik));
}
void Fifo(const std::string& n) { ASSERT_EQ(::mkfifo(n.c_str(), 0644), 0); }
void DoZera(const std::string& n) { ASSERT_EQ(::symlink("/dev/zero", n.c_str()), 0); }

bool RozszerzRzadko(const std::string& plik, std::uint64_t rozmiar) {
    const std::string n = Native(plik);
    struct stat st {};
    if (::stat(n.c_str(), &st) != 0) return false;
    // The old size is kept so a file that cannot stay sparse is truncated back to it.
    const off_t byl = st.st_size;
    if (::truncate(n.c_str(), static_cast<off_t>(rozmiar)) != 0) return false;
    // Blocks for the bytes it had, and a little more: anything near the new size is no hole.
    if (::stat(n.c_str(), &st) != 0 || st.st_blocks * 512 > byl + (off_t{1} << 20)) {
        ::truncate(n.c_str(), byl);
        return false;
    }
    return true;
}


}  // namespace kwtest

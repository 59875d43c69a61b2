#include "core/fs.h"

#include <algorithm>
#include <array>
#include <cerrno>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>

#include "core/text.h"

namespace plat::fs {

namespace {

std::string currentAtStart() {
    char buf[4096];
    if (::getcwd(buf, sizeof buf)) return fromUtf8(buf);
    return "/";
}

const std::string& startFolder() {
    static const std::string s = currentAtStart();
    return s;
}

bool statPath(const std::string& native, struct stat& st) { return ::stat(native.c_str(), &st) == 0; }

AccessHook& accessHook() {
    static AccessHook h;
    return h;
}

bool allowed(const std::string& native) { return !accessHook() || accessHook()(native); }

OpenedHook& openedHook() {
    static OpenedHook h;
    return h;
}

}  // namespace

std::string Native(const std::string& path) { return toUtf8(path); }

void SetAccessHookForTests(AccessHook hook) { accessHook() = std::move(hook); }
void SetOpenedHookForTests(OpenedHook hook) { openedHook() = std::move(hook); }

std::string StartFolder() { return startFolder(); }

std::string Join(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    std::string n = name;
    while (!n.empty() && n.front() == Sep) n.erase(0, 1);
    return IncludeTrailingSep(folder) + n;
}

std::string IncludeTrailingSep(const std::string& path) {
    if (!path.empty() && path.back() == Sep) return path;
    return path + Sep;
}

std::string ExcludeTrailingSep(const std::string& path) {
    std::string p = path;
    while (p.size() > 1 && p.back() == Sep) p.pop_back();
    return p;
}

std::string LastComponent(const std::string& path) {
    const std::string p = ExcludeTrailingSep(path);
    const auto k = p.rfind(Sep);
    return k == std::string::npos ? p : p.substr(k + 1);
}

std::string Absolute(const std::string& path) {
    if (path.empty()) return path;
    std::string full = path.front() == Sep ? path : Join(startFolder(), path);
    std::vector<std::string> parts;
    std::size_t i = 0;
    while (i <= full.size()) {
        const std::size_t j = std::min(full.find(Sep, i), full.size());
        const std::string part = full.substr(i, j - i);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        i = j + 1;
    }
    std::string out;
    for (const auto& p : parts) {
        out += Sep;
        out += p;
    }
    if (out.empty()) out.assign(1, Sep);
    if (path.size() > 1 && path.back() == Sep && out != "/") out += Sep;
    return out;
}

bool RepresentableName(std::string_view utf8) {
    if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) return true;
    return toUtf8(fromUtf8(utf8)) == utf8;
}

std::optional<std::vector<Entry>> List(const std::string& folder, ListError* why, bool keepInexact) {
    if (why) *why = ListError::None;
    const std::string dirPath = Resolve(Absolute(folder.empty() ? std::string(".") : folder));
    const std::string native = Native(dirPath);
    auto failed = [why](int err) -> std::optional<std::vector<Entry>> {
        if (why) *why = err == ENOENT || err == ENOTDIR ? ListError::Missing : ListError::Unreadable;
        return std::nullopt;
    };
    if (!allowed(native)) return failed(EACCES);
    DIR* d = ::opendir(native.c_str());
    if (!d) return failed(errno);
    std::vector<Entry> out;
    for (;;) {
        errno = 0;
        dirent* e = ::readdir(d);
        if (!e) {
            const int err = errno;
            ::closedir(d);
            // A listing cut short by an error is no listing.
            if (err != 0) return failed(err == ENOENT ? EIO : err);
            break;
        }
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        Entry en;
        en.exact = RepresentableName(name);
        if (!en.exact && !keepInexact) continue;
        en.name = fromUtf8(name);
        if (!en.exact) en.osName = name;
        unsigned char type = e->d_type;
        if (type == DT_UNKNOWN || type == DT_LNK) {
            struct stat st {};
            const std::string child = native + (native.back() == '/' ? "" : "/") + name;
            if (::lstat(child.c_str(), &st) == 0) {
                if (S_ISLNK(st.st_mode)) {
                    en.symlink = true;
                    struct stat target {};
                    en.linkToDirectory = ::stat(child.c_str(), &target) == 0 && S_ISDIR(target.st_mode);
                } else if (S_ISDIR(st.st_mode)) {
                    en.directory = true;
                }
            }
        } else {
            en.directory = type == DT_DIR;
        }
        out.push_back(std::move(en));
    }
    std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return CompareText(a.name, b.name) < 0; });
    return out;
}

bool NoLinkBelow(const std::string& root, const std::string& path) {
    const std::string r = ExcludeTrailingSep(Resolve(Absolute(root)));
    const std::string p = ExcludeTrailingSep(Resolve(Absolute(path)));
    std::size_t i;
    if (r == "/") {
        i = 1;
    } else {
        if (p.compare(0, r.size(), r) != 0 || (p.size() > r.size() && p[r.size()] != Sep)) return true;
        i = r.size() + 1;
    }
    struct stat st {};
    while (i < p.size()) {
        const std::size_t j = std::min(p.find(Sep, i), p.size());
        if (::lstat(Native(p.substr(0, j)).c_str(), &st) != 0) return true;
        if (S_ISLNK(st.st_mode)) return false;
        i = j + 1;
    }
    return true;
}

std::string Resolve(const std::string& path) {
    if (path.empty()) return path;
    struct stat st {};
    if (::lstat(Native(path).c_str(), &st) == 0) return path;
    // Walk the components, matching each one case-insensitively on a miss.
    const std::string abs = Absolute(path);
    std::string cur = "/";
    std::size_t i = 1;
    while (i <= abs.size()) {
        const std::size_t j = std::min(abs.find(Sep, i), abs.size());
        const std::string part = abs.substr(i, j - i);
        i = j + 1;
        if (part.empty()) continue;
        std::string next = Join(cur, part);
        if (::lstat(Native(next).c_str(), &st) != 0) {
            DIR* d = ::opendir(Native(cur).c_str());
            if (!d) return path;
            // Of several, the one every listing takes too, whatever order the folder gives.
            std::optional<std::string> found;
            while (dirent* e = ::readdir(d)) {
                if (!RepresentableName(e->d_name)) continue;
                std::string name = fromUtf8(e->d_name);
                if (SameText(name, part) && (!found || TakenBefore(name, *found))) found = std::move(name);
            }
            ::closedir(d);
            if (!found) return path;
            next = Join(cur, *found);
        }
        cur = next;
    }
    if (path.back() == Sep) cur = IncludeTrailingSep(cur);
    return cur;
}

namespace {
// Whether a name holds a capital letter: a character that some other one is upper-cased to.
bool holdsCapital(std::string_view s) {
    static const auto capitals = [] {
        std::array<bool, 256> t{};
        for (int c = 0; c < 256; ++c) {
            const char u = UpCase(static_cast<char>(c));
            if (u != static_cast<char>(c)) t[static_cast<unsigned char>(u)] = true;
        }
        return t;
    }();
    return std::any_of(s.begin(), s.end(), [](char c) { return capitals[static_cast<unsigned char>(c)]; });
}
}  // namespace

bool TakenBefore(std::string_view a, std::string_view b) {
    const bool smallA = !holdsCapital(a), smallB = !holdsCapital(b);
    if (smallA != smallB) return smallA;
    return a < b;
}

bool DirectoryExists(const std::string& path) {
    if (path.empty()) return false;
    struct stat st {};
    return statPath(Native(Resolve(Absolute(path))), st) && S_ISDIR(st.st_mode);
}

bool FileExists(const std::string& path) {
    if (path.empty()) return false;
    struct stat st {};
    return statPath(Native(Resolve(Absolute(path))), st) && S_ISREG(st.st_mode);
}

std::string HomeFolder() { return IncludeTrailingSep(fromQ(QDir::homePath())); }

bool AppendWholeFile(const std::string& path, std::string& buf, std::uint64_t maxBytes) {
    auto f = File::OpenRead(path);
    if (!f || static_cast<std::uint64_t>(f->Size()) > maxBytes) return false;
    const std::size_t base = buf.size();
    // Read straight into the buffer, no further than the size the file had when opened.
    buf.resize(base + static_cast<std::size_t>(f->Size()));
    const long got = f->ReadUpTo(buf.data() + base, buf.size() - base);
    buf.resize(got < 0 ? base : base + static_cast<std::size_t>(got));
    return got >= 0;
}

bool ReadWholeFile(const std::string& path, std::string& out, std::uint64_t maxBytes) {
    std::string data;
    if (!AppendWholeFile(path, data, maxBytes)) return false;
    out.swap(data);
    return true;
}

std::optional<std::string> ReadPrefix(const std::string& path, std::size_t maxBytes) {
    auto f = File::OpenRead(path);
    if (!f) return std::nullopt;
    maxBytes = std::min(maxBytes, static_cast<std::size_t>(f->Size()));
    std::string out(maxBytes, '\0');
    const long got = f->ReadUpTo(out.data(), maxBytes);
    if (got < 0) return std::nullopt;
    out.resize(static_cast<std::size_t>(got));
    return out;
}

bool WriteWholeFile(const std::string& path, const std::string& bytes) {
    const int fd = ::open(Native(Absolute(path)).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return ::close(fd) == 0;
}

namespace {

// Without blocking: a FIFO would wait for a writer in the open itself. The
// name as given is tried first (one call where a look-up took two); only a
// name not there is looked for in other letter case.
int openToRead(const std::string& path, std::string& native) {
    const std::string absolute = Absolute(path);
    native = Native(absolute);
    const auto tryOpen = [](const std::string& n) {
        if (!allowed(n)) {
            errno = EACCES;
            return -1;
        }
        return ::open(n.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    };
    int fd = tryOpen(native);
    if (fd < 0 && (errno == ENOENT || errno == ENOTDIR)) {
        std::string resolved = Native(Resolve(absolute));
        if (resolved != native) {
            native = std::move(resolved);
            fd = tryOpen(native);
        }
    }
    return fd;
}

}  // namespace

std::optional<File> File::OpenRead(const std::string& path) {
    if (path.empty()) return std::nullopt;
    std::string native;
    const int fd = openToRead(path, native);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) {
        ::close(fd);
        return std::nullopt;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    File f(fd, static_cast<std::int64_t>(st.st_size), static_cast<std::int64_t>(st.st_mtim.tv_sec), st.st_mtim.tv_nsec);
    if (openedHook()) openedHook()(native);
    return f;
}

File& File::operator=(File&& o) noexcept {
    if (this != &o) {
        Close();
        fd_ = o.fd_;
        size_ = o.size_;
        changedSec_ = o.changedSec_;
        changedNsec_ = o.changedNsec_;
        pos_ = o.pos_;
        o.fd_ = -1;
    }
    return *this;
}

File::~File() { Close(); }

long File::Read(void* buf, std::size_t count) noexcept {
    if (fd_ < 0) return -1;
    // Never past the size at open: a file that grows meanwhile is not read without end.
    const std::int64_t left = size_ - pos_;
    if (left <= 0) return 0;
    if (static_cast<std::uint64_t>(count) > static_cast<std::uint64_t>(left)) count = static_cast<std::size_t>(left);
    if (count > (std::size_t{1} << 30)) count = std::size_t{1} << 30;   // the result fits a long anywhere
    for (;;) {
        const ssize_t n = ::read(fd_, buf, count);
        if (n < 0 && errno == EINTR) continue;
        if (n > 0) pos_ += n;
        return static_cast<long>(n);
    }
}

long File::ReadUpTo(char* to, std::size_t n) noexcept {
    std::size_t got = 0;
    while (got < n) {
        const long k = Read(to + got, n - got);
        if (k < 0) return -1;
        if (k == 0) break;
        got += static_cast<std::size_t>(k);
    }
    return static_cast<long>(got);
}

bool File::ReadWhole(char* to) noexcept {
    // Short: the file was cut as it was read.
    const auto n = static_cast<std::size_t>(Size());
    return ReadUpTo(to, n) == static_cast<long>(n) && Unchanged();
}

bool File::Seek(std::int64_t offset) noexcept {
    if (fd_ < 0 || offset < 0 || ::lseek(fd_, offset, SEEK_SET) != offset) return false;
    pos_ = offset;
    return true;
}

std::int64_t File::Size() const noexcept { return fd_ >= 0 ? size_ : -1; }

bool File::Unchanged() const noexcept {
    struct stat st {};
    return fd_ >= 0 && ::fstat(fd_, &st) == 0 && st.st_size == size_ && st.st_mtim.tv_sec == changedSec_ &&
           st.st_mtim.tv_nsec == changedNsec_;
}

void ReadAhead(const std::string& path) noexcept {
    try {
        if (path.empty()) return;
        // Only a hint: whatever the name is, it is opened without blocking,
        // and a FIFO or device refuses the advice.
        std::string native;
        const int fd = openToRead(path, native);
        if (fd < 0) return;
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_WILLNEED);
        ::close(fd);
    } catch (...) {
        // Only a hint: a name that cannot be resolved is read (and named) later.
    }
}

void File::Close() noexcept {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace plat::fs

#include "core/fs.h"

#include <algorithm>
#include <array>
#include <cerrno>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <sys/vfs.h>
#include <time.h>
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

namespace {

// A folder opened to be listed: without blocking, as the library's opendir
// opens one, but read straight from the kernel (opendir also asks the
// folder's status, a call per folder of a walk).
int openFolder(const std::string& native) {
    if (!allowed(native)) {
        errno = EACCES;
        return -1;
    }
    return ::open(native.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_DIRECTORY);
}

}  // namespace

std::optional<std::vector<Entry>> List(const std::string& folder, ListError* why, bool keepInexact) {
    if (why) *why = ListError::None;
    const std::string absolute = Absolute(folder.empty() ? std::string(".") : folder);
    std::string native = Native(absolute);
    auto failed = [why](int err) -> std::optional<std::vector<Entry>> {
        if (why) *why = err == ENOENT || err == ENOTDIR ? ListError::Missing : ListError::Unreadable;
        return std::nullopt;
    };
    // The name as given first (a walk lists the names it was given); only a
    // name not there is looked for in other letter case.
    int fd = openFolder(native);
    if (fd < 0 && (errno == ENOENT || errno == ENOTDIR)) {
        const int err = errno;
        std::string resolved = Native(Resolve(absolute));
        if (resolved == native) return failed(err);
        native = std::move(resolved);
        fd = openFolder(native);
    }
    if (fd < 0) return failed(errno);
    std::vector<Entry> out;
    alignas(dirent64) char buf[32768];
    for (;;) {
        const ssize_t n = ::getdents64(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int err = n < 0 ? errno : 0;
            ::close(fd);
            // A listing cut short by an error is no listing.
            if (err != 0) return failed(err == ENOENT ? EIO : err);
            break;
        }
        for (ssize_t at = 0; at < n;) {
            const auto* e = reinterpret_cast<const dirent64*>(buf + at);
            at += e->d_reclen;
            const std::string name = e->d_name;
            if (name == "." || name == "..") continue;
            Entry en;
            en.exact = RepresentableName(name);
            if (!en.exact && !keepInexact) continue;
            en.name = fromUtf8(name);
            if (!en.exact) en.osName = name;
            const unsigned char type = e->d_type;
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

namespace {
// The path's status, links followed: of the name as given, else (not there)
// of the one in other letter case.
bool statResolved(const std::string& path, struct stat& st) {
    const std::string absolute = Absolute(path);
    const std::string native = Native(absolute);
    if (statPath(native, st)) return true;
    if (errno != ENOENT && errno != ENOTDIR) return false;
    const std::string resolved = Native(Resolve(absolute));
    return resolved != native && statPath(resolved, st);
}
}  // namespace

bool DirectoryExists(const std::string& path) {
    if (path.empty()) return false;
    struct stat st {};
    return statResolved(path, st) && S_ISDIR(st.st_mode);
}

bool FileExists(const std::string& path) {
    if (path.empty()) return false;
    struct stat st {};
    return statResolved(path, st) && S_ISREG(st.st_mode);
}

std::string HomeFolder() { return IncludeTrailingSep(fromQ(QDir::homePath())); }

std::optional<std::string> ReadPrefix(const std::string& path, std::size_t maxBytes) {
    auto f = File::OpenRead(path);
    if (!f) return std::nullopt;
    std::string out(std::min(maxBytes, static_cast<std::size_t>(f->Size())), '\0');
    const std::int64_t got = f->Read(out);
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

namespace {

std::int64_t& testTick() {
    static std::int64_t t = 0;
    return t;
}

std::int64_t nanoseconds(const timespec& t) { return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

File::Stamp stampOf(const struct stat& st) {
    File::Stamp s{static_cast<std::int64_t>(st.st_size), nanoseconds(st.st_mtim), nanoseconds(st.st_ctim),
                  static_cast<std::uint64_t>(st.st_nlink)};
    if (const std::int64_t t = testTick()) {
        s.written -= s.written % t;
        s.changed -= s.changed % t;
    }
    return s;
}

// The clock the kernel stamps changes with: its time at the last tick
// (CLOCK_REALTIME_COARSE), or the true time (CLOCK_REALTIME).
std::int64_t clockNow(clockid_t clock = CLOCK_REALTIME_COARSE) {
    timespec t{};
    ::clock_gettime(clock, &t);
    return nanoseconds(t);
}

constexpr std::int64_t Millisecond = 1'000'000;
// FAT keeps change times to two seconds (vfat's in-memory ones to ten
// milliseconds); a FUSE file system stamps with a program's clock.
constexpr std::int64_t LongestTick = 2000 * Millisecond;

// How coarsely the file system holding fd stamps a change: never finer than
// the kernel's clock.
std::int64_t tickOf(int fd) {
    timespec res{};
    std::int64_t tick = ::clock_getres(CLOCK_REALTIME_COARSE, &res) == 0 ? nanoseconds(res) : 10 * Millisecond;
    struct statfs sf {};
    if (::fstatfs(fd, &sf) == 0) {
        constexpr unsigned long Fat = 0x4d44, ExFat = 0x2011BAB0, Fuse = 0x65735546;
        const auto type = static_cast<unsigned long>(sf.f_type);
        if (type == Fat || type == Fuse) tick = std::max(tick, LongestTick);
        if (type == ExFat) tick = std::max(tick, 10 * Millisecond);
    }
    return std::max(tick, testTick());
}

// The file's stamp once its last change lies a tick behind the clock (see
// File); nullopt when it is no regular file or still changing after a few
// changes.
std::optional<File::Stamp> settledStamp(int fd) {
    // A file still changing is given up after a few changes; one that has
    // stopped is waited for while the coarse clock, lagging on a busy
    // machine, catches up with its change (a bounded number of waits).
    constexpr int Tries = 4, Waits = 64;
    std::int64_t tick = 0;   // asked of the file system only when needed
    std::optional<File::Stamp> before;
    int changes = 0;
    for (int proba = 1;; ++proba) {
        // The clock before the stat: a change after the stat is stamped no earlier.
        const std::int64_t now = clockNow();
        // The coarse clock may lag the true time by more than a tick on a busy
        // machine, while a change may be stamped finely: only the true time
        // tells a clock set back.
        const std::int64_t trueNow = clockNow(CLOCK_REALTIME);
        // A write stamps the file as it begins, and a read may overlap it:
        // asking where the data begins waits for a write in progress where the
        // file system orders the two (ext4, btrfs, tmpfs; XFS orders each read
        // with the writes), so that one begun a tick ago is whole by now.
        ::lseek(fd, 0, SEEK_DATA);
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) return std::nullopt;
        const File::Stamp s = stampOf(st);
        const std::int64_t longest = std::max(LongestTick, testTick());
        if (s.changed + longest <= now) return s;
        if (tick == 0) tick = tickOf(fd);
        // A change time far ahead of the clock: the clock was set back, and
        // a change now is stamped apart from it.
        if (s.changed + tick <= now || s.changed > trueNow + 2 * tick) return s;
        if (!before || before->changed != s.changed || before->written != s.written || before->size != s.size) ++changes;
        if (changes == Tries || proba == Waits) return std::nullopt;
        before = s;
        // A change time may be finer than the clock read here (a file system
        // may stamp a change with the exact time once the time of the one
        // before was asked for), and this clock moves only at each tick: it
        // reads a tick past such a change only once the tick after has begun.
        const std::int64_t wait = s.changed + 2 * tick - now + tick / 4;
        const timespec t{static_cast<time_t>(wait / 1'000'000'000), static_cast<long>(wait % 1'000'000'000)};
        ::nanosleep(&t, nullptr);
    }
}

}  // namespace

void SetTickForTests(std::int64_t nanoseconds) { testTick() = nanoseconds; }

std::optional<File> File::OpenRead(const std::string& path) {
    if (path.empty()) return std::nullopt;
    std::string native;
    const int fd = openToRead(path, native);
    if (fd < 0) return std::nullopt;
    File f(fd);   // closed on every return without it
    const auto opened = settledStamp(fd);
    if (!opened) return std::nullopt;
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    f.opened_ = *opened;
    if (openedHook()) openedHook()(native);
    return f;
}

File& File::operator=(File&& o) noexcept {
    if (this != &o) {
        Close();
        fd_ = o.fd_;
        opened_ = o.opened_;
        pos_ = o.pos_;
        fromDisk_ = o.fromDisk_;
        o.fd_ = -1;
    }
    return *this;
}

File::~File() { Close(); }

long File::readSome(char* to, std::size_t count) noexcept {
    // Never past the size at open: a file that grows meanwhile is not read without end.
    const std::int64_t left = opened_.size - pos_;
    if (left <= 0) return 0;
    if (static_cast<std::uint64_t>(count) > static_cast<std::uint64_t>(left)) count = static_cast<std::size_t>(left);
    if (count > (std::size_t{1} << 30)) count = std::size_t{1} << 30;   // the result fits a long anywhere
    for (;;) {
        // Asked first of the system's cache alone: a read that would wait for
        // the disk says so (FromDisk), and is then made as any other.
        ssize_t n = -1;
        if (!fromDisk_) {
            iovec v{to, count};
            n = ::preadv2(fd_, &v, 1, pos_, RWF_NOWAIT);
            if (n < 0 && errno != EINTR) fromDisk_ = true;   // EAGAIN, or a file system that cannot tell
        }
        if (fromDisk_) n = ::pread(fd_, to, count, pos_);
        if (n < 0 && errno == EINTR) continue;
        if (n > 0) pos_ += n;
        return static_cast<long>(n);
    }
}

std::int64_t File::Read(std::span<char> buf, const Take& take) {
    if (fd_ < 0) return -1;
    std::uint64_t want = static_cast<std::uint64_t>(std::max<std::int64_t>(opened_.size - pos_, 0));
    if (!take) want = std::min<std::uint64_t>(want, buf.size());
    std::uint64_t got = 0;
    std::size_t held = 0;   // bytes in buf not yet handed on
    while (got < want) {
        if (held == buf.size()) {
            if (buf.empty()) return -1;
            take(std::string_view(buf.data(), held));
            held = 0;
        }
        const long k = readSome(buf.data() + held, static_cast<std::size_t>(std::min<std::uint64_t>(buf.size() - held, want - got)));
        if (k < 0) return -1;
        if (k == 0) break;   // cut: the check below says so
        held += static_cast<std::size_t>(k);
        got += static_cast<std::uint64_t>(k);
    }
    if (!unchanged()) return -1;
    if (take && held > 0) take(std::string_view(buf.data(), held));
    return static_cast<std::int64_t>(got);
}

bool File::Seek(std::int64_t offset) noexcept {
    if (fd_ < 0 || offset < 0) return false;
    pos_ = offset;
    return true;
}

std::int64_t File::Size() const noexcept { return fd_ >= 0 ? opened_.size : -1; }

// Its size, write time and change time as when opened. Only a file removed or
// replaced meanwhile (fewer links) may have a new change time: the bytes of
// the file opened are then as they were.
bool File::unchanged() const noexcept {
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) return false;
    const Stamp now = stampOf(st);
    return now.size == opened_.size && now.written == opened_.written &&
           (now.changed == opened_.changed || now.links < opened_.links);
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

// Files and folders by native "/" paths held as CP1250 text. No routine changes
// the process's current folder; relative paths are resolved against the folder
// that was current when the program started.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat::fs {

inline constexpr char Sep = '/';

struct Entry {
    std::string name;      // CP1250
    bool exact = true;        // the name survives the trip to CP1250 and back unchanged
    std::string osName;       // the OS name (UTF-8 bytes) of an entry that is not exact
    bool directory = false;   // a real folder (a symbolic link to a folder is not one)
    bool symlink = false;
    bool linkToDirectory = false;   // a symbolic link whose target is a folder
};

// Why a folder gave no listing: it is not there (or is no folder), or it is
// there and cannot be read.
enum class ListError { None, Missing, Unreadable };

// Every entry of a folder except "." and "..", hidden ones included, sorted by
// name case-insensitively (ties by bytes). nullopt when the folder cannot be listed.
// A name that the program's text cannot hold exactly (not UTF-8, or a character
// outside CP1250) is passed over, unless keepInexact (then marked in Entry::exact).
std::optional<std::vector<Entry>> List(const std::string& folder, ListError* why = nullptr,
                                       bool keepInexact = false);

// True when no component of `path` below `root` is a symbolic link (root itself
// may be reached through one); a missing component ends the test with true.
bool NoLinkBelow(const std::string& root, const std::string& path);

// True when the OS name survives the trip to CP1250 and back unchanged.
bool RepresentableName(std::string_view utf8);

bool DirectoryExists(const std::string& path);   // "" is false; a trailing "/" is fine
bool FileExists(const std::string& path);        // regular files only

// A name the program builds itself is found case-insensitively when the exact
// path is missing, as on the file systems the cards come from.
std::string Resolve(const std::string& path);
// Of names in one folder equal but for letter case, the one every look-up and
// listing takes: the one in small letters, else the first in byte order. True
// when `a` is taken before `b`.
bool TakenBefore(std::string_view a, std::string_view b);

// Absolute form of a path (relative to the start-up folder), without "." parts.
std::string Absolute(const std::string& path);
std::string StartFolder();
std::string HomeFolder();                        // with a trailing "/"

// Join with exactly one "/" between.
std::string Join(const std::string& folder, const std::string& name);
std::string IncludeTrailingSep(const std::string& path);
std::string ExcludeTrailingSep(const std::string& path);   // "/" stays "/"
std::string LastComponent(const std::string& path);

// Reading opens regular files only (a FIFO, socket or device, or a link to one,
// is a file that cannot be read), never blocks in the open, and reads no more
// than the file's size when it was opened.
//
// A whole file is loaded only up to maxBytes: a larger one (its size taken from
// the opened file) is a file that cannot be read, and nothing of it is read.
// The default is far above the busiest day a device writes (a few MB): a report
// file past it is a damaged copy, never a real one.
inline constexpr std::uint64_t WholeFileLimit = std::uint64_t{256} << 20;
bool ReadWholeFile(const std::string& path, std::string& out, std::uint64_t maxBytes = WholeFileLimit);
// The file's bytes appended to buf; false (buf unchanged) when it cannot be read.
bool AppendWholeFile(const std::string& path, std::string& buf, std::uint64_t maxBytes = WholeFileLimit);
std::optional<std::string> ReadPrefix(const std::string& path, std::size_t maxBytes);
bool WriteWholeFile(const std::string& path, const std::string& bytes);

// Raw reads: no exceptions; read() gives the bytes read, 0 at the end, -1 on error.
class File {
public:
    static std::optional<File> OpenRead(const std::string& path);
    File(File&& o) noexcept
        : fd_(o.fd_), size_(o.size_), changedSec_(o.changedSec_), changedNsec_(o.changedNsec_), pos_(o.pos_) {
        o.fd_ = -1;
    }
    File& operator=(File&& o) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File();
    long Read(void* buf, std::size_t count) noexcept;
    // Up to n bytes, fewer only at the file's end; -1 on an error.
    long ReadUpTo(char* to, std::size_t n) noexcept;
    // The whole file, Size() bytes, read into `to`: false when fewer could be
    // read or it changed meanwhile (Unchanged), when they are no one version of it.
    bool ReadWhole(char* to) noexcept;
    bool Seek(std::int64_t offset) noexcept;          // from the start
    std::int64_t Size() const noexcept;               // as it was when opened
    // False when the file's size or time of change is no longer what it was
    // when opened: what was read of it may be no one version of it.
    bool Unchanged() const noexcept;
    void Close() noexcept;
private:
    File(int fd, std::int64_t size, std::int64_t changedSec, long changedNsec)
        : fd_(fd), size_(size), changedSec_(changedSec), changedNsec_(changedNsec) {}
    int fd_ = -1;
    std::int64_t size_ = 0;
    std::int64_t changedSec_ = 0;   // the time of the last write when opened
    long changedNsec_ = 0;
    std::int64_t pos_ = 0;
};

// Asks the system to start reading a file into its cache now, so that a walk
// reading it later overlaps the disk with its own work. Nothing when it
// cannot be opened.
void ReadAhead(const std::string& path) noexcept;

// Tests only: called with the OS path before every open for reading and every
// listing (on whichever thread does it); false makes that file or folder one
// that cannot be read. An empty hook removes it.
using AccessHook = std::function<bool(const std::string& native)>;
void SetAccessHookForTests(AccessHook hook);
// Tests only: called with the OS path of a file just opened for reading,
// before any of its bytes is read (a test changes the file there, as if while
// it is read). An empty hook removes it.
using OpenedHook = std::function<void(const std::string& native)>;
void SetOpenedHookForTests(OpenedHook hook);

// The one message for a chosen folder whose path the program's text cannot hold.
inline constexpr const char* UnrepresentablePathText =
    "Ścieżka wybranego folderu zawiera znaki, których program nie obsługuje.\r\n"
    "Przenieś kopię elektroniczną do folderu o nazwie z liter alfabetu polskiego lub łacińskiego.";

// The OS name of a program path (UTF-8 bytes).
std::string Native(const std::string& path);

}  // namespace plat::fs

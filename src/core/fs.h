// Files and folders by native "/" paths held as CP1250 text. No routine changes
// the process's current folder; relative paths are resolved against the folder
// that was current when the program started.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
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
// Up to maxBytes from the file's start, read as File::Read reads; nullopt when
// it cannot be read.
std::optional<std::string> ReadPrefix(const std::string& path, std::size_t maxBytes);
bool WriteWholeFile(const std::string& path, const std::string& bytes);

// A file opened for reading, with what it was when opened: its size, its
// write time and its change time (ctime, which no program can set back).
//
// The file system stamps a change with its clock, which ticks coarsely (the
// kernel's tick, two seconds on a FAT card): a change made within the same
// tick as the one before leaves both times as they were. So a file whose last
// change lies within the current tick is opened only once that tick has
// passed, when any later change shows in its change time; one still changing
// after a few ticks is a file that cannot be read.
class File {
public:
    static std::optional<File> OpenRead(const std::string& path);
    File(File&& o) noexcept : fd_(o.fd_), opened_(o.opened_), pos_(o.pos_), fromDisk_(o.fromDisk_) { o.fd_ = -1; }
    File& operator=(File&& o) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File();
    // The one read of a file's bytes: from where the file stands to its end
    // (its size when opened) into `buf` from its front. Without `take`, no
    // more than buf holds; with it, whenever buf is full, and at the end, the
    // bytes in it are handed to `take` and it is filled again from its front.
    // The bytes read, fewer only at the file's end; -1 when a read failed or
    // the file is no longer what it was when opened (its size, write time or
    // change time): what was read is then no one version of it.
    using Take = std::function<void(std::string_view piece)>;
    std::int64_t Read(std::span<char> buf, const Take& take = {});
    bool Seek(std::int64_t offset) noexcept;          // from the start
    std::int64_t Size() const noexcept;               // as it was when opened
    // Whether a read had to wait for the disk: its bytes were not all in the
    // system's cache.
    bool FromDisk() const noexcept { return fromDisk_; }
    void Close() noexcept;

    // Size, write time and change time (in nanoseconds), and links.
    struct Stamp {
        std::int64_t size = 0, written = 0, changed = 0;
        std::uint64_t links = 0;
    };

private:
    explicit File(int fd) : fd_(fd) {}
    long readSome(char* to, std::size_t count) noexcept;
    bool unchanged() const noexcept;
    int fd_ = -1;
    Stamp opened_;
    std::int64_t pos_ = 0;
    bool fromDisk_ = false;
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
// Tests only: the file system's clock ticks once every `nanoseconds` (a FAT
// card's two seconds, say): the write and change times read are cut to it. 0
// puts the real clock back.
void SetTickForTests(std::int64_t nanoseconds);

// The one message for a chosen folder whose path the program's text cannot hold.
inline constexpr const char* UnrepresentablePathText =
    "Ścieżka wybranego folderu zawiera znaki, których program nie obsługuje.\r\n"
    "Przenieś kopię elektroniczną do folderu o nazwie z liter alfabetu polskiego lub łacińskiego.";

// The OS name of a program path (UTF-8 bytes).
std::string Native(const std::string& path);

}  // namespace plat::fs

// A whole report file mapped read-only, so that a line store can keep its
// bytes where the system already holds them: no copy, and no fresh memory for
// the system to clear first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/fs.h"

namespace plat::fs {

// The mapping lives as long as the object. A file that shrinks while mapped
// reads as zero bytes past its new end instead of ending the program (SIGBUS).
class MappedFile {
public:
    // nullopt when the file is not mapped: it cannot be opened, it is past
    // maxBytes, or its size changed as it was mapped (read it instead, which
    // takes no more than the size it had when opened). An empty file maps to
    // no bytes.
    static std::optional<MappedFile> Open(const std::string& path, std::uint64_t maxBytes = WholeFileLimit);
    MappedFile(MappedFile&& o) noexcept : data_(o.data_), size_(o.size_) { o.data_ = nullptr, o.size_ = 0; }
    MappedFile& operator=(MappedFile&& o) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();
    const char* Data() const noexcept { return data_; }
    std::size_t Size() const noexcept { return size_; }

private:
    MappedFile(const char* data, std::size_t size) : data_(data), size_(size) {}
    void release() noexcept;
    const char* data_ = nullptr;
    std::size_t size_ = 0;
};

// Asks the system to start reading a file into its cache now, so that a walk
// reading it later overlaps the disk with its own work. Nothing when it
// cannot be opened.
void ReadAhead(const std::string& path) noexcept;

}  // namespace plat::fs

// Line stores: what hidden memos, hidden list boxes and string lists are to the
// windows. Plain data, no widget.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/fs.h"

namespace plat {

// A memo's lines. One byte buffer plus line spans, so a year of daily reports
// (millions of lines) loads and walks fast. A line read past either end is the
// empty text. A view returned by operator[] stays valid until the store changes.
class TLines {
public:
    int Count() const noexcept { return static_cast<int>(spans_.size()); }
    bool Empty() const noexcept { return spans_.empty(); }
    std::string_view operator[](int i) const noexcept {
        if (i < 0 || static_cast<std::size_t>(i) >= spans_.size()) return {};
        const Span& s = spans_[static_cast<std::size_t>(i)];
        return std::string_view(buf_.data() + s.off, s.len);
    }
    std::string Strings(int i) const { return std::string((*this)[i]); }
    std::string_view Last() const noexcept { return (*this)[Count() - 1]; }

    void Add(std::string_view line);
    void Set(int i, std::string_view line);      // outside: nothing
    void Delete(int i) noexcept;                 // outside: nothing
    void Insert(int i, std::string_view line);   // i past the end appends
    void Truncate(int n) noexcept;               // keep lines 0..n-1
    // Drops lines 0..n-1: the bytes still in use move to the front of the same
    // buffer, so the lines kept are never held twice.
    void DropFront(int n) noexcept;
    void Clear() noexcept;
    int IndexOf(std::string_view s) const noexcept;   // byte equality, -1 when absent

    // CR, LF and CR LF each end a line; a final line end adds no empty line;
    // every other byte is kept. Replaces the content. EFOpenError when the file
    // cannot be read (the content is then unchanged); a file larger than
    // maxBytes is one that cannot be read (fs::ReadWholeFile).
    void LoadFromFile(const std::string& path, std::uint64_t maxBytes = fs::WholeFileLimit);
    void SetText(std::string_view text);
    void AppendText(std::string_view text);      // the same splitting, appended
    // A file's lines appended, read straight into the store; false (and the
    // content unchanged) when it cannot be read.
    bool AppendFile(const std::string& path, std::uint64_t maxBytes = fs::WholeFileLimit);
    std::string Text() const;                    // every line followed by CR LF

    void Reserve(std::size_t lines, std::size_t bytes);
    std::size_t ByteSize() const noexcept { return buf_.size(); }

    // Bumped by every change; a visible memo redraws lazily from it.
    std::uint64_t Revision() const noexcept { return revision_; }
    // True when every change since revision r was an Add (a view may append).
    bool OnlyAppendedSince(std::uint64_t r) const noexcept { return lastRewrite_ <= r; }
    std::function<void()> OnChange;   // a visible memo's hook

private:
    struct Span { std::uint64_t off; std::uint64_t len; };   // a line longer than 4 GiB keeps its length
    void changed(bool appendOnly) noexcept;
    void splitFrom(std::size_t from);
    void growSpans(std::size_t extra);
    void compactIfWasteful();
    std::string buf_;
    std::vector<Span> spans_;
    std::uint64_t revision_ = 0;
    std::uint64_t lastRewrite_ = 0;  // revision of the last change that was not an Add
    std::size_t garbage_ = 0;        // bytes of buf_ no span points to
};

// A list box's items or a string list: reading an item that is not there raises
// EListError. Sorted mode sorts at once and keeps later adds in order
// (case-insensitive, ties by bytes, stable).
class TStringList {
public:
    int Count() const noexcept { return static_cast<int>(items_.size()); }
    const std::string& Strings(int i) const;
    const std::string& operator[](int i) const { return Strings(i); }
    const std::string& Last() const { return Strings(Count() - 1); }
    int Add(std::string s);                      // index where it went
    void Delete(int i);                          // EListError outside
    void Clear() noexcept { items_.clear(); }
    int IndexOf(std::string_view s) const noexcept;             // byte equality
    int IndexOfIgnoreCase(std::string_view s) const noexcept;   // the visible list box's search
    bool Sorted() const noexcept { return sorted_; }
    void SetSorted(bool on);
    void LoadFromFile(const std::string& path, std::uint64_t maxBytes = fs::WholeFileLimit);   // as TLines
    const std::vector<std::string>& Items() const noexcept { return items_; }
private:
    std::vector<std::string> items_;
    bool sorted_ = false;
};

bool ListLess(std::string_view a, std::string_view b) noexcept;

}  // namespace plat

// Line stores: what hidden memos, hidden list boxes and string lists are to the
// windows. Plain data, no widget.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/fs.h"

namespace plat {

// A memo's lines: spans over blocks of bytes, so a year of daily reports
// (millions of lines) loads and walks fast. A file's lines are read where the
// system maps the file (no copy, no fresh memory cleared first); lines added
// or changed by code live in blocks of the store's own that never move, so a
// view of one line stays put while others are added. A line read past either
// end is the empty text. A view returned by operator[] stays valid until the
// line is changed or dropped, or the store is cleared.
class TLines {
public:
    TLines() = default;
    TLines(const TLines& o);
    TLines& operator=(const TLines& o);
    TLines(TLines&& o) noexcept;
    TLines& operator=(TLines&& o) noexcept;
    ~TLines();

    int Count() const noexcept { return static_cast<int>(spans_.size()); }
    bool Empty() const noexcept { return spans_.empty(); }
    std::string_view operator[](int i) const noexcept {
        if (i < 0 || static_cast<std::size_t>(i) >= spans_.size()) return {};
        const Span s = spans_[static_cast<std::size_t>(i)];
        return std::string_view(ptr(s), len(s));
    }
    std::string Strings(int i) const { return std::string((*this)[i]); }
    std::string_view Last() const noexcept { return (*this)[Count() - 1]; }

    void Add(std::string_view line);
    // Lines [from, to) of another store appended; they share its bytes (a
    // slice costs a span per line, never a copy of the text).
    void AddLines(const TLines& from, int first, int end);
    void Set(int i, std::string_view line);      // outside: nothing
    void Delete(int i) noexcept;                 // outside: nothing
    void Insert(int i, std::string_view line);   // i past the end appends
    void Truncate(int n) noexcept;               // keep lines 0..n-1
    // Drops lines 0..n-1, and gives back the bytes no kept line points into
    // (a walk that hands its lines out never holds them twice).
    void DropFront(int n);
    void Clear() noexcept;
    int IndexOf(std::string_view s) const noexcept;   // byte equality, -1 when absent

    // CR, LF and CR LF each end a line; a final line end adds no empty line;
    // every other byte is kept. Replaces the content. EFOpenError when the file
    // cannot be read (the content is then unchanged); a file larger than
    // maxBytes is one that cannot be read (fs::ReadWholeFile).
    void LoadFromFile(const std::string& path, std::uint64_t maxBytes = fs::WholeFileLimit);
    void SetText(std::string_view text);
    void AppendText(std::string_view text);      // the same splitting, appended
    // A file's lines appended; false (and the content unchanged) when it cannot
    // be read. A file that is not a regular file, or whose size changes as it
    // is opened, is read (no further than its size when opened) instead of mapped.
    bool AppendFile(const std::string& path, std::uint64_t maxBytes = fs::WholeFileLimit);
    std::string Text() const;                    // every line followed by CR LF

    // Room for `lines` lines' spans. The bytes of lines added by code come in
    // blocks that grow with what the store holds, never moved or copied.
    void Reserve(std::size_t lines);
    std::size_t ByteSize() const noexcept { return bytes_; }   // the bytes the lines' blocks hold

    // Bumped by every change; a visible memo redraws lazily from it.
    std::uint64_t Revision() const noexcept { return revision_; }
    // True when every change since revision r was an Add (a view may append).
    bool OnlyAppendedSince(std::uint64_t r) const noexcept { return lastRewrite_ <= r; }
    std::function<void()> OnChange;   // a visible memo's hook

private:
    // A line in 8 bytes: where it starts (a user-space address takes 48 bits)
    // and, in the top 16 bits, its length; a longer line's length is kept aside.
    struct Span { std::uint64_t v; };
    static constexpr std::uint64_t Address = (std::uint64_t{1} << 48) - 1;
    static constexpr std::uint64_t Long = 0xFFFF;
    static const char* ptr(Span s) noexcept { return reinterpret_cast<const char*>(s.v & Address); }
    std::uint64_t len(Span s) const noexcept {
        const std::uint64_t n = s.v >> 48;
        return n != Long ? n : longLines_.find(ptr(s))->second;
    }
    Span span(const char* p, std::uint64_t n) {
        if (n >= Long) {
            longLines_[p] = n;
            n = Long;
        }
        return {reinterpret_cast<std::uintptr_t>(p) | (n << 48)};
    }
    struct Block;
    void changed(bool appendOnly) noexcept;
    void drop() noexcept;                        // every line and block gone, no event
    void split(const char* b, std::size_t n);
    void growSpans(std::size_t extra);
    char* room(std::size_t n);                   // at least n bytes of our own, not yet taken
    const char* keep(std::string_view line);     // the line copied into our own bytes
    Block* ownBlockOf(const char* p) const noexcept;   // the block of ours the byte lies in, when we alone hold it
    void share(const TLines& o);
    void recount() noexcept;
    void compactIfWasteful();
    std::vector<Span> spans_;
    std::unordered_map<const char*, std::uint64_t> longLines_;   // lengths of lines of 65,535 bytes and more
    std::vector<std::shared_ptr<Block>> blocks_;
    Block* current_ = nullptr;       // the own block new lines go into
    std::weak_ptr<Block> currentRef_;   // ... while no other store shares it
    std::size_t bytes_ = 0;
    std::size_t garbage_ = 0;        // own bytes no span points to
    std::uint64_t revision_ = 0;
    std::uint64_t lastRewrite_ = 0;  // revision of the last change that was not an Add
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

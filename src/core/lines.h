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

#include "core/blocks.h"
#include "core/fs.h"

namespace plat {

// A memo's lines: spans over blocks of bytes, so a year of daily reports
// (millions of lines) loads and walks fast. Every line's bytes are the
// store's own, in blocks that never move: a file's lines are read into them
// whole (nothing of the file is held once it is read), and a view of one line
// stays put while others are added. A line read past either end is the empty
// text. A view returned by operator[] stays valid until that line is dropped
// or the store is cleared, assigned or loaded anew.
//
// Who owns a line's bytes: the block they were written into, held by every
// store that has a line in it (AddLines and copies share blocks, never bytes
// of their own). Bytes once written are never written again while a block is
// held, so no line can change another's text; a block shared even once is
// never written again at all, and a block the store alone held is filled anew
// only after Clear, when no line of it is left.
class TLines {
public:
    TLines() = default;
    // A copy or a move carries the lines, not the hook: OnChange belongs to
    // the memo that holds this store. Assigning keeps the target's hook, and
    // its revision moves past both stores', so no memo takes the new lines for
    // ones it has drawn.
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
    void Delete(int i) noexcept;                 // outside: nothing
    void Truncate(int n) noexcept;               // keep lines 0..n-1
    // Drops lines 0..n-1, and gives back the blocks no kept line points into
    // (a walk that hands its lines out never holds them twice).
    void DropFront(int n);
    void Clear() noexcept;
    int IndexOf(std::string_view s) const noexcept;   // byte equality, -1 when absent

    // CR, LF and CR LF each end a line; a final line end adds no empty line;
    // every other byte is kept. Replaces the content. EFOpenError when the file
    // cannot be read (AppendFile; the content is then unchanged).
    void LoadFromFile(const std::string& path, std::uint64_t maxBytes = fs::WholeFileLimit);
    void SetText(std::string_view text);
    void AppendText(std::string_view text);      // the same splitting, appended
    // A file's lines appended; false (and the content unchanged) when it cannot
    // be read (fs::File::Read): it cannot be opened, it is no regular file, it
    // is past maxBytes, or it changed as it was read (cut, grown or written
    // to), when its bytes are no one version of it. `fromDisk`, when given, is
    // set when the read had to wait for the disk.
    bool AppendFile(const std::string& path, std::uint64_t maxBytes = fs::WholeFileLimit, bool* fromDisk = nullptr);
    std::string Text() const;                    // every line followed by CR LF

    // Room for `lines` lines' spans in all, and for `bytes` more bytes of
    // files or text in one block, so that reading them moves nothing and asks
    // for memory once. Room never used costs address space only.
    void Reserve(std::size_t lines, std::size_t bytes = 0);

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
    void drop() noexcept;                        // every line gone, no event
    void take(TLines& o) noexcept;               // o's lines and blocks, o left empty
    void split(const char* b, std::size_t n);
    void takeRead(const char* p, std::size_t n);   // n bytes just read into room(n), as lines
    void growSpans(std::size_t extra);
    void newBlock(std::size_t n);
    char* room(std::size_t n);                   // at least n bytes of our own, not yet taken
    const char* keep(std::string_view line);     // the line copied into our own bytes
    void share(const TLines& o);
    void recount() noexcept;
    // Spans of a large store lie in 2 MB pages of their own (blocks::Allocator).
    using SpanRoom = blocks::Allocator<Span>;
    blocks::Vector<Span> spans_;
    std::unordered_map<const char*, std::uint64_t> longLines_;   // lengths of lines of 65,535 bytes and more
    std::vector<std::shared_ptr<Block>> blocks_;
    Block* current_ = nullptr;       // the block new lines go into: never one that was shared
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
    // Room for n items in all, so that adding them copies none.
    void Reserve(std::size_t n) { items_.reserve(n); }
    const std::vector<std::string>& Items() const noexcept { return items_; }
private:
    std::vector<std::string> items_;
    bool sorted_ = false;
};

bool ListLess(std::string_view a, std::string_view b) noexcept;

}  // namespace plat

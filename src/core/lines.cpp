#include "core/lines.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <unordered_set>
#include <utility>

#include <sys/mman.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/errors.h"
#include "core/file_map.h"
#include "core/fs.h"
#include "core/text.h"

namespace plat {

namespace {

// Room for many megabytes (a year of reports) is asked to come in 2 MB pages:
// filling it then takes one page fault where it took five hundred, and those
// faults were most of what joining the files cost.
void askForLargePages(const void* at, std::size_t bytes) noexcept {
#ifdef MADV_HUGEPAGE
    constexpr std::uintptr_t Page = std::uintptr_t{2} << 20;
    if (bytes < 4 * Page) return;
    const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(at) + Page - 1) & ~(Page - 1);
    const std::uintptr_t to = (reinterpret_cast<std::uintptr_t>(at) + bytes) & ~(Page - 1);
    if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);   // a hint only
#else
    (void)at;
    (void)bytes;
#endif
}

// Bytes a span can point to: user-space addresses take 48 bits.
bool wSpanie(const char* p, std::size_t n) noexcept {
    return reinterpret_cast<std::uintptr_t>(p) + n <= (std::uintptr_t{1} << 48) - 1;
}

// An own block is never smaller: lines added one by one take a block now and then.
constexpr std::size_t NajmniejszyBlok = std::size_t{64} << 10;

}  // namespace

// Bytes the lines point into: a block of the store's own (made uninitialised,
// filled as lines are added, never moved) or a file mapped whole. Stores that
// share lines share their blocks; an own block held by two stores is read only.
struct TLines::Block {
    std::unique_ptr<char[]> own;
    std::optional<fs::MappedFile> file;
    const char* data = nullptr;
    std::size_t capacity = 0;
    std::size_t used = 0;
};

TLines::TLines(const TLines& o) : OnChange(o.OnChange), revision_(o.revision_), lastRewrite_(o.lastRewrite_) {
    share(o);
    spans_ = o.spans_;
    longLines_ = o.longLines_;
}

TLines& TLines::operator=(const TLines& o) {
    if (this != &o) {
        TLines kopia(o);
        *this = std::move(kopia);
    }
    return *this;
}

TLines::TLines(TLines&& o) noexcept
    : OnChange(std::move(o.OnChange)), spans_(std::move(o.spans_)), longLines_(std::move(o.longLines_)),
      blocks_(std::move(o.blocks_)),
      current_(std::exchange(o.current_, nullptr)), currentRef_(std::move(o.currentRef_)), bytes_(std::exchange(o.bytes_, 0)),
      garbage_(std::exchange(o.garbage_, 0)), revision_(o.revision_),
      lastRewrite_(o.lastRewrite_) {
    o.spans_.clear();
    o.longLines_.clear();
    o.blocks_.clear();
}

TLines& TLines::operator=(TLines&& o) noexcept {
    if (this != &o) {
        OnChange = std::move(o.OnChange);
        spans_ = std::move(o.spans_);
        longLines_ = std::move(o.longLines_);
        blocks_ = std::move(o.blocks_);
        current_ = std::exchange(o.current_, nullptr);
        currentRef_ = std::move(o.currentRef_);
        bytes_ = std::exchange(o.bytes_, 0);
        garbage_ = std::exchange(o.garbage_, 0);
        revision_ = o.revision_;
        lastRewrite_ = o.lastRewrite_;
        o.spans_.clear();
        o.longLines_.clear();
        o.blocks_.clear();
    }
    return *this;
}

TLines::~TLines() = default;

void TLines::changed(bool appendOnly) noexcept {
    ++revision_;
    if (!appendOnly) lastRewrite_ = revision_;
    if (OnChange) OnChange();
}

char* TLines::room(std::size_t n) {
    if (current_ && currentRef_.use_count() == 1 && current_->capacity - current_->used >= n)
        return current_->own.get() + current_->used;
    // A new block, at least as large as all our own bytes so far: adding line
    // by line takes a logarithmic number of blocks, and nothing is ever copied.
    std::size_t wlasne = 0;
    for (const auto& b : blocks_)
        if (b->own) wlasne += b->used;
    const std::size_t pojemnosc = std::max({n, NajmniejszyBlok, wlasne});
    auto b = std::make_shared<Block>();
    b->own = std::make_unique_for_overwrite<char[]>(pojemnosc);
    b->data = b->own.get();
    b->capacity = pojemnosc;
    if (!wSpanie(b->data, pojemnosc)) throw std::bad_alloc();
    askForLargePages(b->data, pojemnosc);
    current_ = b.get();
    currentRef_ = b;
    blocks_.push_back(std::move(b));
    return current_->own.get();
}

const char* TLines::keep(std::string_view line) {
    if (line.empty()) return "";
    // The line may be a view into this very store: blocks never move, so it
    // stays readable while room is made.
    char* p = room(line.size());
    std::memcpy(p, line.data(), line.size());
    current_->used += line.size();
    bytes_ += line.size();
    return p;
}

TLines::Block* TLines::ownBlockOf(const char* p) const noexcept {
    for (const auto& b : blocks_)
        if (b->own && b.use_count() == 1 && p >= b->data && p < b->data + b->used) return b.get();
    return nullptr;
}

void TLines::Add(std::string_view line) {
    const char* p = keep(line);
    spans_.push_back(span(p, line.size()));
    changed(true);
}

void TLines::share(const TLines& o) {
    // Slices are often taken one document at a time from a store of a block or two.
    const bool malo = blocks_.size() * o.blocks_.size() <= 64;
    std::unordered_set<const Block*> mam;
    if (!malo)
        for (const auto& b : blocks_) mam.insert(b.get());
    const auto jest = [&](const Block* b) {
        if (!malo) return mam.count(b) > 0;
        return std::any_of(blocks_.begin(), blocks_.end(), [b](const auto& x) { return x.get() == b; });
    };
    for (const auto& b : o.blocks_) {
        if (jest(b.get())) continue;
        blocks_.push_back(b);
        bytes_ += b->own ? b->used : b->capacity;
    }
}

void TLines::AddLines(const TLines& from, int first, int end) {
    first = std::max(first, 0);
    end = std::min(end, from.Count());
    if (first >= end) return;
    if (&from == this) {
        // Views of our own lines, added one by one (they never move meanwhile).
        for (int i = first; i < end; ++i) Add((*this)[i]);
        return;
    }
    share(from);
    spans_.insert(spans_.end(), from.spans_.begin() + first, from.spans_.begin() + end);
    for (int i = first; i < end; ++i)
        if (const Span s = from.spans_[static_cast<std::size_t>(i)]; (s.v >> 48) == Long) longLines_[ptr(s)] = from.len(s);
    changed(true);
}

void TLines::Set(int i, std::string_view line) {
    if (i < 0 || i >= Count()) return;
    const std::string copy(line);
    Span& s = spans_[static_cast<std::size_t>(i)];
    const std::uint64_t n = len(s);
    if (Block* b = n > 0 ? ownBlockOf(ptr(s)) : nullptr; b && copy.size() <= n) {
        garbage_ += n - copy.size();
        std::memcpy(const_cast<char*>(ptr(s)), copy.data(), copy.size());
        s = span(ptr(s), copy.size());
    } else {
        if (b) garbage_ += n;
        s = span(keep(copy), copy.size());
    }
    changed(false);
    compactIfWasteful();
}

void TLines::Delete(int i) noexcept {
    if (i < 0 || i >= Count()) return;
    const Span s = spans_[static_cast<std::size_t>(i)];
    const std::uint64_t n = len(s);
    if (Block* b = n > 0 ? ownBlockOf(ptr(s)) : nullptr) {
        if (b == current_ && ptr(s) + n == b->data + b->used) {
            b->used -= n;   // the usual case: the last line added
            bytes_ -= n;
        } else {
            garbage_ += n;
        }
    }
    spans_.erase(spans_.begin() + i);
    if (spans_.empty()) Clear();
    changed(false);
}

void TLines::Insert(int i, std::string_view line) {
    if (i >= Count()) {
        Add(line);
        return;
    }
    if (i < 0) i = 0;
    const std::string copy(line);
    spans_.insert(spans_.begin() + i, span(keep(copy), copy.size()));
    changed(false);
}

void TLines::Truncate(int n) noexcept {
    if (n < 0) n = 0;
    if (n >= Count()) return;
    spans_.resize(static_cast<std::size_t>(n));
    if (spans_.empty()) {
        Clear();
        return;
    }
    changed(false);
}

// Blocks no span points into are given back; the own bytes no span points to
// are counted again.
void TLines::recount() noexcept {
    std::vector<std::pair<const char*, std::size_t>> po;   // block start, index: sorted by address
    po.reserve(blocks_.size());
    for (std::size_t k = 0; k < blocks_.size(); ++k) po.emplace_back(blocks_[k]->data, k);
    std::sort(po.begin(), po.end());
    std::vector<std::size_t> wskazane(blocks_.size(), 0);   // bytes of kept lines in each block
    std::vector<bool> uzyty(blocks_.size(), false);
    for (const Span s : spans_) {
        const std::uint64_t n = len(s);
        if (n == 0) continue;
        auto it = std::upper_bound(po.begin(), po.end(), std::make_pair(ptr(s), ~std::size_t{0}));
        if (it == po.begin()) continue;
        --it;
        uzyty[it->second] = true;
        wskazane[it->second] += n;
    }
    std::vector<std::shared_ptr<Block>> zostaja;
    bytes_ = 0;
    garbage_ = 0;
    for (std::size_t k = 0; k < blocks_.size(); ++k) {
        Block* b = blocks_[k].get();
        if (!uzyty[k] && b != current_) continue;
        if (b->own) {
            bytes_ += b->used;
            if (blocks_[k].use_count() == 1) garbage_ += b->used - std::min(b->used, wskazane[k]);
        } else {
            bytes_ += b->capacity;
        }
        zostaja.push_back(std::move(blocks_[k]));
    }
    blocks_ = std::move(zostaja);
}

void TLines::DropFront(int n) {
    if (n <= 0) return;
    if (n >= Count()) {
        Clear();
        return;
    }
    spans_.erase(spans_.begin(), spans_.begin() + n);
    // The block new lines go into is kept only while a line points into it.
    current_ = nullptr;
    currentRef_.reset();
    recount();
    changed(false);
}

void TLines::drop() noexcept {
    spans_.clear();
    longLines_.clear();
    blocks_.clear();
    current_ = nullptr;
    currentRef_.reset();
    bytes_ = 0;
    garbage_ = 0;
}

void TLines::Clear() noexcept {
    const bool had = !spans_.empty() || !blocks_.empty();
    drop();
    if (had) changed(false);
}

int TLines::IndexOf(std::string_view s) const noexcept {
    for (int i = 0; i < Count(); ++i)
        if ((*this)[i] == s) return i;
    return -1;
}

void TLines::Reserve(std::size_t lines) {
    if (lines > spans_.capacity()) {
        spans_.reserve(lines);
        askForLargePages(spans_.data(), spans_.capacity() * sizeof(Span));
    }
}

void TLines::compactIfWasteful() {
    std::size_t wlasne = 0;
    for (const auto& b : blocks_)
        if (b->own && b.use_count() == 1) wlasne += b->used;
    if (garbage_ < 4096 || garbage_ * 2 < wlasne) return;
    // The lines in our own blocks into one new block; the old ones go.
    std::vector<std::shared_ptr<Block>> stare;
    for (auto& b : blocks_)
        if (b->own && b.use_count() == 1) stare.push_back(b);
    auto nowy = std::make_shared<Block>();
    nowy->capacity = std::max<std::size_t>(wlasne - garbage_, 1);
    nowy->own = std::make_unique_for_overwrite<char[]>(nowy->capacity);
    nowy->data = nowy->own.get();
    for (Span& s : spans_) {
        const std::uint64_t n = len(s);
        if (n == 0) continue;
        for (const auto& b : stare) {
            if (ptr(s) < b->data || ptr(s) >= b->data + b->used) continue;
            char* p = nowy->own.get() + nowy->used;
            std::memcpy(p, ptr(s), n);
            nowy->used += n;
            s = span(p, n);
            break;
        }
    }
    std::erase_if(blocks_, [&](const std::shared_ptr<Block>& b) {
        return std::find(stare.begin(), stare.end(), b) != stare.end();
    });
    current_ = nowy.get();
    currentRef_ = nowy;
    blocks_.push_back(std::move(nowy));
    stare.clear();
    recount();
}

// Room for about `extra` more lines, growing geometrically so that appending
// file after file stays linear.
void TLines::growSpans(std::size_t extra) {
    const std::size_t need = spans_.size() + extra;
    if (need > spans_.capacity()) spans_.reserve(std::max(need, spans_.capacity() * 2));
}

// Splits b[0, n) into lines: CR, LF and CR LF each end a line, and a final
// line end adds no empty line. Line ends are found sixteen bytes at a time
// where the processor allows, so a year of daily reports (hundreds of
// thousands of short lines) is split in a few milliseconds, and a text of
// lone CRs costs no more than one of CR LFs.
void TLines::split(const char* b, std::size_t n) {
    std::size_t start = 0;
    bool poCR = false;   // the line end before `start` was a CR: an LF at `start` belongs to it
    const auto koniec = [&](std::size_t at) {
        if (b[at] == '\n' && poCR && at == start) {
            start = at + 1;
            poCR = false;
            return;
        }
        spans_.push_back(span(b + start, at - start));
        poCR = b[at] == '\r';
        start = at + 1;
    };
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; i + 16 <= n; i += 16) {
        // The file's pages lie apart in memory, where the processor's own
        // prefetch stops at each page end: ask for the bytes ahead.
        if ((i & 63) == 0)
            _mm_prefetch(reinterpret_cast<const char*>(reinterpret_cast<std::uintptr_t>(b) + i + 2048), _MM_HINT_T0);
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        unsigned m = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf))));
        while (m) {
            const unsigned k = static_cast<unsigned>(__builtin_ctz(m));
            m &= m - 1;
            if (b[i + k] == '\r' && k < 15 && (m & (1u << (k + 1))) && b[i + k + 1] == '\n') {
                // CR LF, the usual line end, in one step.
                spans_.push_back(span(b + start, i + k - start));
                start = i + k + 2;
                poCR = false;
                m &= m - 1;
                continue;
            }
            koniec(i + k);
        }
    }
#endif
    for (; i < n; ++i)
        if (b[i] == '\r' || b[i] == '\n') koniec(i);
    if (start < n) spans_.push_back(span(b + start, n - start));
}

void TLines::AppendText(std::string_view text) {
    if (text.empty()) return;
    // Lines stay where they stand in the block; their line ends are not reclaimed.
    const char* p = keep(text);
    // The spans grow by the vector's own doubling: a reserve of exactly this
    // text's lines at every call would copy them all at every call.
    split(p, text.size());
    changed(true);
}

void TLines::SetText(std::string_view text) {
    drop();
    AppendText(text);
    changed(false);
}

bool TLines::AppendFile(const std::string& path, std::uint64_t maxBytes) {
    auto m = fs::MappedFile::Open(path, maxBytes);
    if (m && !wSpanie(m->Data(), m->Size())) m.reset();   // read instead
    if (m) {
        if (m->Size() == 0) return true;
        auto b = std::make_shared<Block>();
        b->data = m->Data();
        b->capacity = b->used = m->Size();
        b->file = std::move(*m);
        growSpans(b->used / 40 + 1);
        split(b->data, b->used);
        bytes_ += b->capacity;
        blocks_.push_back(std::move(b));
        changed(true);
        return true;
    }
    // Not mapped: read into our own bytes, no further than the size the file had when opened.
    auto f = fs::File::OpenRead(path);
    if (!f || static_cast<std::uint64_t>(f->Size()) > maxBytes) return false;
    const auto n = static_cast<std::size_t>(f->Size());
    if (n == 0) return true;
    char* p = room(n);
    std::size_t got = 0;
    while (got < n) {
        const long k = f->Read(p + got, n - got);
        if (k < 0) return false;
        if (k == 0) break;
        got += static_cast<std::size_t>(k);
    }
    if (got == 0) return true;
    current_->used += got;
    bytes_ += got;
    growSpans(got / 40 + 1);
    split(p, got);
    changed(true);
    return true;
}

void TLines::LoadFromFile(const std::string& path, std::uint64_t maxBytes) {
    TLines loaded;
    if (!loaded.AppendFile(path, maxBytes)) throw EFOpenError(path);
    spans_.swap(loaded.spans_);
    longLines_.swap(loaded.longLines_);
    blocks_.swap(loaded.blocks_);
    std::swap(current_, loaded.current_);
    std::swap(currentRef_, loaded.currentRef_);
    std::swap(bytes_, loaded.bytes_);
    garbage_ = 0;
    changed(false);
}

std::string TLines::Text() const {
    std::size_t n = 0;
    for (const Span s : spans_) n += len(s) + 2;
    std::string out;
    out.reserve(n);
    for (int i = 0; i < Count(); ++i) {
        out.append((*this)[i]);
        out.append("\r\n");
    }
    return out;
}

// --- TStringList --------------------------------------------------------------

bool ListLess(std::string_view a, std::string_view b) noexcept { return CompareText(a, b) < 0; }

const std::string& TStringList::Strings(int i) const {
    if (i < 0 || i >= Count()) throw EListError(i);
    return items_[static_cast<std::size_t>(i)];
}

int TStringList::Add(std::string s) {
    if (!sorted_) {
        items_.push_back(std::move(s));
        return Count() - 1;
    }
    const auto it = std::upper_bound(items_.begin(), items_.end(), s,
                                     [](const std::string& a, const std::string& b) { return ListLess(a, b); });
    const auto at = it - items_.begin();
    items_.insert(it, std::move(s));
    return static_cast<int>(at);
}

void TStringList::Delete(int i) {
    if (i < 0 || i >= Count()) throw EListError(i);
    items_.erase(items_.begin() + i);
}

int TStringList::IndexOf(std::string_view s) const noexcept {
    for (int i = 0; i < Count(); ++i)
        if (items_[static_cast<std::size_t>(i)] == s) return i;
    return -1;
}

int TStringList::IndexOfIgnoreCase(std::string_view s) const noexcept {
    for (int i = 0; i < Count(); ++i)
        if (SameText(items_[static_cast<std::size_t>(i)], s)) return i;
    return -1;
}

void TStringList::SetSorted(bool on) {
    if (on && !sorted_)
        std::stable_sort(items_.begin(), items_.end(),
                         [](const std::string& a, const std::string& b) { return ListLess(a, b); });
    sorted_ = on;
}

void TStringList::LoadFromFile(const std::string& path, std::uint64_t maxBytes) {
    TLines l;
    l.LoadFromFile(path, maxBytes);
    items_.clear();
    items_.reserve(static_cast<std::size_t>(l.Count()));
    for (int i = 0; i < l.Count(); ++i) items_.emplace_back(l[i]);
    if (sorted_) SetSorted(false), SetSorted(true);
}

}  // namespace plat

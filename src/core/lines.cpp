#include "core/lines.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <unordered_set>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/blocks.h"
#include "core/errors.h"
#include "core/fs.h"
#include "core/text.h"

namespace plat {

namespace {

// Bytes a span can point to: user-space addresses take 48 bits.
bool wSpanie(const char* p, std::size_t n) noexcept {
    return reinterpret_cast<std::uintptr_t>(p) + n <= (std::uintptr_t{1} << 48) - 1;
}

// An own block is never smaller: lines added one by one take a block now and then.
constexpr std::size_t NajmniejszyBlok = std::size_t{64} << 10;
// A block no larger is kept through Clear for what comes next (a file read
// after file into one store), so its pages are not asked for again.
constexpr std::size_t BlokNaPotem = std::size_t{4} << 20;

}  // namespace

// Bytes the lines point into, made uninitialised and filled from the front,
// never moved. `used` bytes are taken; a block that some store shared with
// another (`shared`) is never written again, by either. A large block comes
// from (and goes back to) blocks::Take, a small one from the heap.
struct TLines::Block {
    explicit Block(std::size_t n) {
        if (n >= blocks::Large) {
            own = blocks::Take(n);
        } else {
            own.data = new char[n];
            own.capacity = n;
        }
    }
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;
    ~Block() {
        if (own.capacity >= blocks::Large)
            blocks::GiveBack(own);
        else
            delete[] own.data;
    }
    char* data() const noexcept { return own.data; }
    std::size_t capacity() const noexcept { return own.capacity; }
    blocks::Block own;
    std::size_t used = 0;
    bool shared = false;
};

TLines::TLines(const TLines& o) : revision_(o.revision_), lastRewrite_(o.lastRewrite_) {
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

TLines::TLines(TLines&& o) noexcept : revision_(o.revision_), lastRewrite_(o.lastRewrite_) { take(o); }

TLines& TLines::operator=(TLines&& o) noexcept {
    if (this != &o) {
        const std::uint64_t ich = o.revision_;
        drop();
        take(o);
        revision_ = std::max(revision_, ich);
        changed(false);
    }
    return *this;
}

TLines::~TLines() = default;

// The lines and blocks move; the hooks stay where they are, and o, emptied,
// tells its own.
void TLines::take(TLines& o) noexcept {
    const bool had = !o.spans_.empty();
    spans_ = std::move(o.spans_);
    longLines_ = std::move(o.longLines_);
    blocks_ = std::move(o.blocks_);
    current_ = std::exchange(o.current_, nullptr);
    o.spans_.clear();
    o.longLines_.clear();
    o.blocks_.clear();
    if (had) o.changed(false);
}

void TLines::changed(bool appendOnly) noexcept {
    ++revision_;
    if (!appendOnly) lastRewrite_ = revision_;
    if (OnChange) OnChange();
}

void TLines::newBlock(std::size_t n) {
    auto b = std::make_shared<Block>(n);
    if (!wSpanie(b->data(), b->capacity())) throw std::bad_alloc();
    current_ = b.get();
    blocks_.push_back(std::move(b));
}

// Where the store decides whose bytes are written: only past what the current
// block has taken, and only in a block no other store has ever held.
char* TLines::room(std::size_t n) {
    if (!current_ || current_->shared || current_->capacity() - current_->used < n) {
        // A new block, at least as large as all our own bytes so far: adding
        // line by line takes a logarithmic number of blocks, and nothing is
        // ever copied. So a store that has written blocks::Large bytes takes
        // its next blocks in 2 MB pages, while a small one (a label, a
        // document) stays in the heap's.
        std::size_t dotad = 0;
        for (const auto& b : blocks_) dotad += b->used;
        newBlock(std::max({n, NajmniejszyBlok, dotad}));
    }
    return current_->data() + current_->used;
}

const char* TLines::keep(std::string_view line) {
    if (line.empty()) return "";
    // The line may be a view into this very store: blocks never move, so it
    // stays readable while room is made.
    char* p = room(line.size());
    std::memcpy(p, line.data(), line.size());
    current_->used += line.size();
    return p;
}

void TLines::Add(std::string_view line) {
    const char* p = keep(line);
    if (spans_.size() == spans_.capacity()) growSpans(1);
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
        // Read only from now on, for both: neither may write where the other's lines may be.
        b->shared = true;
        if (jest(b.get())) continue;
        blocks_.push_back(b);
    }
    if (current_ && current_->shared) current_ = nullptr;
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

// A dropped line's bytes stay where they are, untouched, until its block goes:
// DropFront and Clear give blocks back.
void TLines::Delete(int i) noexcept {
    if (i < 0 || i >= Count()) return;
    spans_.erase(spans_.begin() + i);
    if (spans_.empty()) drop();
    changed(false);
}

void TLines::Truncate(int n) noexcept {
    if (n < 0) n = 0;
    if (n >= Count()) return;
    spans_.resize(static_cast<std::size_t>(n));
    if (spans_.empty()) drop();
    changed(false);
}

// Blocks no span points into are given back.
void TLines::recount() noexcept {
    std::vector<std::pair<const char*, std::size_t>> po;   // block start, index: sorted by address
    po.reserve(blocks_.size());
    for (std::size_t k = 0; k < blocks_.size(); ++k) po.emplace_back(blocks_[k]->data(), k);
    std::sort(po.begin(), po.end());
    std::vector<bool> uzyty(blocks_.size(), false);
    for (const Span s : spans_) {
        if (len(s) == 0) continue;
        auto it = std::upper_bound(po.begin(), po.end(), std::make_pair(ptr(s), ~std::size_t{0}));
        if (it == po.begin()) continue;
        uzyty[(--it)->second] = true;
    }
    std::vector<std::shared_ptr<Block>> zostaja;
    for (std::size_t k = 0; k < blocks_.size(); ++k)
        if (uzyty[k]) zostaja.push_back(std::move(blocks_[k]));
    blocks_ = std::move(zostaja);
    if (std::none_of(blocks_.begin(), blocks_.end(), [this](const auto& b) { return b.get() == current_; }))
        current_ = nullptr;
}

void TLines::DropFront(int n) {
    if (n <= 0) return;
    if (n >= Count()) {
        Clear();
        return;
    }
    spans_.erase(spans_.begin(), spans_.begin() + n);
    if (!longLines_.empty()) {
        // The lengths of long lines dropped go with them.
        std::unordered_set<const char*> dlugie;
        for (const Span s : spans_)
            if ((s.v >> 48) == Long) dlugie.insert(ptr(s));
        std::erase_if(longLines_, [&dlugie](const auto& e) { return dlugie.count(e.first) == 0; });
    }
    recount();
    changed(false);
}

void TLines::drop() noexcept {
    spans_.clear();
    longLines_.clear();
    // The block we alone wrote, when small, is kept for the next lines: no
    // line of it is left, so it is filled anew from its front.
    std::shared_ptr<Block> dalej;
    if (current_ && !current_->shared && current_->capacity() <= BlokNaPotem)
        for (auto& b : blocks_)
            if (b.get() == current_) dalej = std::move(b);
    blocks_.clear();
    current_ = nullptr;
    if (dalej) {
        dalej->used = 0;
        current_ = dalej.get();
        blocks_.push_back(std::move(dalej));
    }
}

void TLines::Clear() noexcept {
    const bool had = !spans_.empty();
    drop();
    if (had) changed(false);
}

int TLines::IndexOf(std::string_view s) const noexcept {
    for (int i = 0; i < Count(); ++i)
        if ((*this)[i] == s) return i;
    return -1;
}

void TLines::Reserve(std::size_t lines, std::size_t bytes) {
    if (lines > spans_.capacity()) spans_.reserve(SpanRoom::Room(lines));
    if (bytes > 0 && (!current_ || current_->shared || current_->capacity() - current_->used < bytes))
        newBlock(std::max(bytes, NajmniejszyBlok));
}

// Room for about `extra` more lines, growing geometrically so that appending
// file after file stays linear; a large room fills its whole block.
void TLines::growSpans(std::size_t extra) {
    const std::size_t need = spans_.size() + extra;
    if (need > spans_.capacity()) spans_.reserve(SpanRoom::Room(std::max(need, spans_.capacity() * 2)));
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
        // Small pages lie apart in memory, where the processor's own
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

bool TLines::AppendFile(const std::string& path, std::uint64_t maxBytes, bool* fromDisk) {
    auto f = fs::File::OpenRead(path);
    if (!f || static_cast<std::uint64_t>(f->Size()) > maxBytes) return false;
    const auto n = static_cast<std::size_t>(f->Size());
    // Read past what the block has taken; the bytes are taken only once the
    // whole file is read as it was when opened.
    char* p = n > 0 ? room(n) : nullptr;
    const bool whole = f->Read({p, n}) == static_cast<std::int64_t>(n);
    if (fromDisk) *fromDisk = f->FromDisk();
    if (!whole) return false;
    takeRead(p, n);
    return true;
}

// The file is split right after it is read, while its bytes are still in the
// processor's cache.
void TLines::takeRead(const char* p, std::size_t n) {
    if (n == 0) return;
    current_->used += n;
    growSpans(n / 40 + 1);
    split(p, n);
    changed(true);
}

void TLines::LoadFromFile(const std::string& path, std::uint64_t maxBytes) {
    TLines loaded;
    if (!loaded.AppendFile(path, maxBytes)) throw EFOpenError(path);
    drop();
    take(loaded);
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

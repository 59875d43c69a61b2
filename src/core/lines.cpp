#include "core/lines.h"

#include <algorithm>
#include <cstdint>

#include <sys/mman.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/errors.h"
#include "core/fs.h"
#include "core/text.h"

namespace plat {

void TLines::changed(bool appendOnly) noexcept {
    ++revision_;
    if (!appendOnly) lastRewrite_ = revision_;
    if (OnChange) OnChange();
}

void TLines::Add(std::string_view line) {
    // The line may be a view into this very buffer.
    const char* base = buf_.data();
    if (!line.empty() && line.data() >= base && line.data() < base + buf_.size()) {
        const std::size_t off = static_cast<std::size_t>(line.data() - base);
        const std::size_t len = line.size();
        buf_.reserve(buf_.size() + len);
        buf_.append(buf_, off, len);
        spans_.push_back({buf_.size() - len, static_cast<std::uint64_t>(len)});
    } else {
        spans_.push_back({buf_.size(), static_cast<std::uint64_t>(line.size())});
        buf_.append(line);
    }
    changed(true);
}

void TLines::Set(int i, std::string_view line) {
    if (i < 0 || i >= Count()) return;
    const std::string copy(line);
    Span& s = spans_[static_cast<std::size_t>(i)];
    if (copy.size() <= s.len) {
        garbage_ += s.len - copy.size();
        buf_.replace(s.off, copy.size(), copy);
        s.len = static_cast<std::uint64_t>(copy.size());
    } else {
        garbage_ += s.len;
        s = {buf_.size(), static_cast<std::uint64_t>(copy.size())};
        buf_.append(copy);
    }
    changed(false);
    compactIfWasteful();
}

void TLines::Delete(int i) noexcept {
    if (i < 0 || i >= Count()) return;
    const Span s = spans_[static_cast<std::size_t>(i)];
    if (s.off + s.len == buf_.size()) {
        buf_.resize(s.off);   // the usual case: the last line added
    } else {
        garbage_ += s.len;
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
    spans_.insert(spans_.begin() + i, Span{buf_.size(), static_cast<std::uint64_t>(copy.size())});
    buf_.append(copy);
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

void TLines::DropFront(int n) noexcept {
    if (n <= 0) return;
    if (n >= Count()) {
        Clear();
        return;
    }
    spans_.erase(spans_.begin(), spans_.begin() + n);
    // Lines edited in place may lie anywhere in the buffer: only the bytes
    // below the lowest kept line are dropped.
    std::uint64_t od = buf_.size(), uzyte = 0;
    for (const Span& s : spans_) {
        if (s.len > 0) od = std::min(od, s.off);
        uzyte += s.len;
    }
    for (Span& s : spans_) s.off = s.len > 0 ? s.off - od : 0;
    buf_.erase(0, od);
    garbage_ = buf_.size() - uzyte;
    changed(false);
}

void TLines::Clear() noexcept {
    const bool had = !spans_.empty() || !buf_.empty();
    spans_.clear();
    buf_.clear();
    garbage_ = 0;
    if (had) changed(false);
}

int TLines::IndexOf(std::string_view s) const noexcept {
    for (int i = 0; i < Count(); ++i)
        if ((*this)[i] == s) return i;
    return -1;
}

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

}  // namespace

void TLines::Reserve(std::size_t lines, std::size_t bytes) {
    if (lines > spans_.capacity()) {
        spans_.reserve(lines);
        askForLargePages(spans_.data(), spans_.capacity() * sizeof(Span));
    }
    if (bytes > buf_.capacity()) {
        buf_.reserve(bytes);
        askForLargePages(buf_.data(), buf_.capacity());
    }
}

void TLines::compactIfWasteful() {
    if (garbage_ < 4096 || garbage_ * 2 < buf_.size()) return;
    std::string nb;
    nb.reserve(buf_.size() - garbage_);
    for (Span& s : spans_) {
        const std::uint64_t off = nb.size();
        nb.append(buf_, s.off, s.len);
        s.off = off;
    }
    buf_.swap(nb);
    garbage_ = 0;
}

// Room for about `extra` more lines, growing geometrically so that appending
// file after file stays linear.
void TLines::growSpans(std::size_t extra) {
    const std::size_t need = spans_.size() + extra;
    if (need > spans_.capacity()) spans_.reserve(std::max(need, spans_.capacity() * 2));
}

// Splits buf_[from, end) into lines: CR, LF and CR LF each end a line, and a
// final line end adds no empty line. Line ends are found sixteen bytes at a
// time where the processor allows, so a year of daily reports (hundreds of
// thousands of short lines) is split in a few milliseconds, and a text of
// lone CRs costs no more than one of CR LFs.
void TLines::splitFrom(std::size_t from) {
    const char* b = buf_.data();
    const std::size_t n = buf_.size();
    std::size_t start = from;
    bool poCR = false;   // the line end before `start` was a CR: an LF at `start` belongs to it
    const auto koniec = [&](std::size_t at) {
        if (b[at] == '\n' && poCR && at == start) {
            start = at + 1;
            poCR = false;
            return;
        }
        spans_.push_back({start, static_cast<std::uint64_t>(at - start)});
        poCR = b[at] == '\r';
        start = at + 1;
    };
    std::size_t i = from;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        unsigned m = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf))));
        while (m) {
            const unsigned k = static_cast<unsigned>(__builtin_ctz(m));
            m &= m - 1;
            if (b[i + k] == '\r' && k < 15 && (m & (1u << (k + 1))) && b[i + k + 1] == '\n') {
                // CR LF, the usual line end, in one step.
                spans_.push_back({start, static_cast<std::uint64_t>(i + k - start)});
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
    if (start < n) spans_.push_back({start, static_cast<std::uint64_t>(n - start)});
}

void TLines::AppendText(std::string_view text) {
    // Lines stay where they stand in the buffer; their line ends are not reclaimed.
    const std::size_t base = buf_.size();
    buf_.append(text);
    // The spans grow by the vector's own doubling: a reserve of exactly this
    // text's lines at every call would copy them all at every call.
    splitFrom(base);
    if (!text.empty()) changed(true);
}

void TLines::SetText(std::string_view text) {
    spans_.clear();
    buf_.clear();
    garbage_ = 0;
    AppendText(text);
    changed(false);
}

bool TLines::AppendFile(const std::string& path, std::uint64_t maxBytes) {
    const std::size_t base = buf_.size();
    if (!fs::AppendWholeFile(path, buf_, maxBytes)) return false;
    if (buf_.size() > base) {
        growSpans((buf_.size() - base) / 40 + 1);
        splitFrom(base);
        changed(true);
    }
    return true;
}

void TLines::LoadFromFile(const std::string& path, std::uint64_t maxBytes) {
    TLines loaded;
    if (!loaded.AppendFile(path, maxBytes)) throw EFOpenError(path);
    buf_.swap(loaded.buf_);
    spans_.swap(loaded.spans_);
    garbage_ = 0;
    changed(false);
}

std::string TLines::Text() const {
    std::string out;
    out.reserve(buf_.size() + spans_.size() * 2);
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

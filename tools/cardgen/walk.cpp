/*
 * Records every directory and file as it passes through to the wrapped sink, keeping each file's
 * size, SHA-1 and first 64 bytes. WalkReports then walks one card folder from these records alone,
 * with no reading back. It visits year, month and day folders in ascending numeric order, and in
 * each day every number from the lowest to the highest .txt. Along the way it builds per-report
 * statuses and the whole-card digest block. LabelResult and CardDigestResult compare recorded
 * digest files against recorded SHA-1s in the same way, so all writing must be finished before
 * they run.
 */
#include "cardgen/walk.h"

#include <algorithm>
#include <vector>

#include "cardgen/digests.h"
#include "cardgen/labels.h"
#include "cardgen/layout.h"

namespace cardgen {

void TrackingSink::MakeDir(const std::string& rel) {
    inner_.MakeDir(rel);
    dirs.insert(rel);
}

void TrackingSink::Write(const std::string& rel, const std::string& data) {
    inner_.Write(rel, data);
    // Rewriting a path replaces its record, but bytes keeps adding, so it counts every write
    // rather than the final tree size.
    FileRecord& f = files[rel];
    f.size = static_cast<std::int64_t>(data.size());
    f.sha1 = Sha1(data);
    f.head = data.substr(0, 64);
    bytes += f.size;
}

const FileRecord* TrackingSink::File(const std::string& rel) const {
    const auto it = files.find(rel);
    return it == files.end() ? nullptr : &it->second;
}

namespace {

// Only the first n characters are tested, so "2023abc" passes for n = 4.
bool Digits(const std::string& s, std::size_t n) {
    if (s.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

// Names directly inside `dir`, folders or files.
std::vector<std::string> Children(const TrackingSink& tree, const std::string& dir, bool folders) {
    std::vector<std::string> out;
    const std::string prefix = dir + "/";
    const auto take = [&](const std::string& path) {
        // lower_bound jumps to the first path with the prefix and the loops stop at the first one
        // without it; take drops deeper entries, so listing "c" skips "c/2023/05".
        if (path.compare(0, prefix.size(), prefix) != 0) return;
        const std::string rest = path.substr(prefix.size());
        if (!rest.empty() && rest.find('/') == std::string::npos) out.push_back(rest);
    };
    if (folders) {
        for (auto it = tree.dirs.lower_bound(prefix); it != tree.dirs.end() && it->compare(0, prefix.size(), prefix) == 0; ++it)
            take(*it);
    } else {
        for (auto it = tree.files.lower_bound(prefix);
             it != tree.files.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it)
            take(it->first);
    }
    return out;
}

// Numbers of the folders whose names pass the check's test, visited ascending
// by the name rebuilt from the number.
std::vector<int> Visited(const TrackingSink& tree, const std::string& dir, std::size_t digits, int lo, int hi,
                         int offset) {
    std::vector<int> v;
    for (const std::string& name : Children(tree, dir, true)) {
        if (!Digits(name, digits)) continue;
        // Only the leading digits count, less offset: "2023" with offset 2000 gives 23. Sorting
        // and unique merge names such as "05" and "05x", which the walk then visits under the
        // rebuilt name "05".
        const int value = std::stoi(name.substr(0, digits)) - offset;
        if (value < lo || value > hi) continue;
        v.push_back(value);
    }
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
}

bool SktMatches(const FileRecord* skt, const Digest& d) {
    // The file needs 48 recorded bytes; its bytes 24..47 are compared with the block made from the
    // digest.
    if (skt == nullptr || skt->size < 48 || skt->head.size() < 48) return false;
    const Block b = SktBlock(d);
    return std::equal(b.begin(), b.end(), reinterpret_cast<const unsigned char*>(skt->head.data()) + 24);
}

}  // namespace

WalkResult WalkReports(const TrackingSink& tree, const std::string& card) {
    WalkResult w;
    CardDigestBuilder whole;
    char name[16];
    for (int y : Visited(tree, card, 4, 0, 49, 2000)) {
        std::snprintf(name, sizeof name, "%04d", 2000 + y);
        const std::string yd = card + "/" + name;
        for (int m : Visited(tree, yd, 2, 1, 12, 0)) {
            std::snprintf(name, sizeof name, "%02d", m);
            const std::string md = yd + "/" + name;
            for (int d : Visited(tree, md, 2, 1, 31, 0)) {
                std::snprintf(name, sizeof name, "%02d", d);
                const std::string dd = md + "/" + name;
                int lo = 0, hi = 0;
                for (const std::string& f : Children(tree, dd, false)) {
                    // Only names that start with four digits followed by ".txt" count, and numbers
                    // above 2200 are skipped.
                    if (!Digits(f, 4) || f.compare(4, 4, ".txt") != 0 || f.size() < 8) continue;
                    const int n = std::stoi(f.substr(0, 4));
                    if (n > 2200) continue;
                    if (lo == 0 || n < lo) lo = n;
                    if (n > hi) hi = n;
                }
                // A day folder with no such .txt adds nothing to the whole-card block.
                if (lo == 0) continue;
                Digest D{};   // a day folder's walk starts with nothing read
                // Every number in lo..hi is visited: 0005.txt and 0008.txt give visits 5 to 8,
                // with 6 and 7 at status 1.
                for (int n = lo; n <= hi; ++n) {
                    if (w.first == 0) w.first = n;
                    if (n > w.last) w.last = n;
                    int r;
                    const FileRecord* txt = tree.File(dd + "/" + Num4(n) + ".txt");
                    if (txt == nullptr) {
                        r = 1;
                    } else {
                        // D carries over, so a missing .txt adds the previous report's digest
                        // again, or zeros at the start of a day.
                        D = txt->sha1;
                        const FileRecord* skt = tree.File(dd + "/" + Num4(n) + ".skt");
                        r = skt == nullptr ? 1 : SktMatches(skt, D) ? 0 : 2;
                    }
                    // emplace keeps an existing entry, so the first visit decides the status,
                    // while correctVisits counts every matching visit.
                    w.status.emplace(n, r);
                    whole.Add(D);
                    if (r == 0) ++w.correctVisits;
                }
            }
        }
    }
    w.block = whole.Result();
    return w;
}

int LabelResult(const TrackingSink& tree, const std::string& card, int number) {
    const FileRecord* txt = tree.File(card + "/" + LabelName(number, "txt"));
    if (txt == nullptr) return 2;
    const FileRecord* skt = tree.File(card + "/" + LabelName(number, "skt"));
    if (skt == nullptr) return 1;
    return SktMatches(skt, txt->sha1) ? 0 : 2;
}

int CardDigestResult(const TrackingSink& tree, const std::string& path, const Block& walked) {
    const FileRecord* f = tree.File(path);
    if (f == nullptr) return 3;
    // A file under 48 bytes counts as differing; otherwise the walked block is compared with bytes
    // 24..47 of the recorded head.
    if (f->size < 48) return 2;
    return std::equal(walked.begin(), walked.end(), reinterpret_cast<const unsigned char*>(f->head.data()) + 24) ? 0 : 2;
}

}  // namespace cardgen

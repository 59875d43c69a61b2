// What the card check will find: the written tree is recorded as it is
// written, then walked by the check's name and digest rules.
#pragma once

#include <map>
#include <set>
#include <string>

#include "cardgen/sink.h"
#include "cardgen/truths.h"

namespace cardgen {

struct FileRecord {
    std::int64_t size = 0;
    Digest sha1{};
    std::string head;   // the first 64 bytes (digest files are 48)
};

// Passes everything on and remembers it.
class TrackingSink final : public FileSink {
public:
    explicit TrackingSink(FileSink& inner) : inner_(inner) {}
    void MakeDir(const std::string& rel) override;
    void Write(const std::string& rel, const std::string& bytes) override;
    std::string Root() const override { return inner_.Root(); }

    bool HasDir(const std::string& rel) const { return dirs.count(rel) != 0; }
    const FileRecord* File(const std::string& rel) const;

    std::set<std::string> dirs;
    std::map<std::string, FileRecord> files;
    std::int64_t bytes = 0;

private:
    FileSink& inner_;
};

// The report walk of one card folder: statuses, visits and the whole-card block.
struct WalkResult {
    std::map<int, int> status;   // first visit decides
    int first = 0, last = 0;     // 0: nothing visited
    int correctVisits = 0;
    Block block{};
};
WalkResult WalkReports(const TrackingSink& tree, const std::string& cardFolder);

// 0 correct, 1 digest file missing, 2 label missing or digests differ.
int LabelResult(const TrackingSink& tree, const std::string& cardFolder, int card);

// 0 equal, 2 differs, 3 no file.
int CardDigestResult(const TrackingSink& tree, const std::string& path, const Block& walked);

}  // namespace cardgen

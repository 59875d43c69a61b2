/*
 * Checks output paths and writes generated files either under a folder on disk or into an
 * in-memory set and map. Every MakeDir and Write on either sink first runs CheckRelative.
 * FolderSink then joins the path under its absolute root and touches the disk, while MemorySink
 * only records it. The FolderSink constructor must succeed first: it accepts an existing empty
 * folder or creates a missing one with mode 0755, and fails on a non-empty folder or a plain file.
 */
#include "cardgen/sink.h"

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

#include "cardgen/error.h"
#include "core/fs.h"

namespace cardgen {

// A leading '/' fails first; then each '/'-separated part must be non-empty and neither "." nor
// "..", so "a//b" and "a/" both fail on an empty part.
void CheckRelative(const std::string& rel) {
    Require(!rel.empty() && rel.front() != '/', "bad output path \"" + rel + "\"");
    std::size_t from = 0;
    for (;;) {
        const auto slash = rel.find('/', from);
        const std::string part = rel.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        Require(!part.empty() && part != "." && part != "..", "bad output path \"" + rel + "\"");
        if (slash == std::string::npos) break;
        from = slash + 1;
    }
}

FolderSink::FolderSink(const std::string& folder) {
    Require(!folder.empty(), "no output folder given");
    // The root is kept absolute and without a trailing separator, so root_ + "/" + rel always
    // yields exactly one separator.
    root_ = plat::fs::ExcludeTrailingSep(plat::fs::Absolute(folder));
    if (plat::fs::DirectoryExists(root_)) {
        const auto list = plat::fs::List(root_);
        Require(list.has_value(), "cannot list the output folder " + root_);
        Require(list->empty(), "the output folder is not empty: " + root_);
        return;
    }
    Require(!plat::fs::FileExists(root_), "the output path is a file: " + root_);
    if (::mkdir(plat::fs::Native(root_).c_str(), 0755) != 0)
        Fail("cannot create the output folder " + root_ + ": " + std::strerror(errno));
}

void FolderSink::MakeDir(const std::string& rel) {
    CheckRelative(rel);
    const std::string path = root_ + "/" + rel;
    // EEXIST is tolerated, so making the same folder twice succeeds; mkdir creates one level only,
    // so the parent must already exist.
    if (::mkdir(plat::fs::Native(path).c_str(), 0755) != 0 && errno != EEXIST)
        Fail("cannot create folder " + path + ": " + std::strerror(errno));
}

void FolderSink::Write(const std::string& rel, const std::string& bytes) {
    CheckRelative(rel);
    const std::string path = root_ + "/" + rel;
    Require(plat::fs::WriteWholeFile(path, bytes), "cannot write " + path);
}

void MemorySink::MakeDir(const std::string& rel) {
    CheckRelative(rel);
    dirs.insert(rel);
}

void MemorySink::Write(const std::string& rel, const std::string& bytes) {
    CheckRelative(rel);
    // A second Write to the same path replaces the earlier bytes.
    files[rel] = bytes;
}

}  // namespace cardgen

// Where the generated files go. Paths are relative, "/"-separated, and never
// leave the root: a folder on disk, or memory for tests.
#pragma once

#include <map>
#include <set>
#include <string>

namespace cardgen {

class FileSink {
public:
    virtual ~FileSink() = default;
    virtual void MakeDir(const std::string& rel) = 0;     // the parent exists
    virtual void Write(const std::string& rel, const std::string& bytes) = 0;
    virtual std::string Root() const { return {}; }
};

// A folder on disk: created when absent (its parent must exist); refused when
// it already holds anything.
class FolderSink final : public FileSink {
public:
    explicit FolderSink(const std::string& folder);
    void MakeDir(const std::string& rel) override;
    void Write(const std::string& rel, const std::string& bytes) override;
    std::string Root() const override { return root_; }

private:
    std::string root_;
};

class MemorySink final : public FileSink {
public:
    void MakeDir(const std::string& rel) override;
    void Write(const std::string& rel, const std::string& bytes) override;
    std::set<std::string> dirs;
    std::map<std::string, std::string> files;
};

// Refuses empty, absolute and ".." components.
void CheckRelative(const std::string& rel);

}  // namespace cardgen

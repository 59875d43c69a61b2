// Reading a generated tree back as bytes, for the structural tests.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include <QCryptographicHash>

namespace cgtest {

// Paths are relative to the root with "/" separators. A directory is listed only in dirs, and
// every other entry only in files.
struct Tree {
    std::set<std::string> dirs;
    std::map<std::string, std::string> files;   // relative path -> bytes
};

inline std::string ReadFile(const std::filesystem::path& p) {
    // Binary mode keeps CR LF and every other byte exactly as written.
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline Tree ReadTree(const std::string& root) {
    Tree t;
    // The order of iteration is unspecified, but the set and map sort their keys, so two reads of
    // equal trees compare equal.
    for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
        const std::string rel = std::filesystem::relative(e.path(), root).generic_string();
        if (e.is_directory())
            t.dirs.insert(rel);
        else
            t.files[rel] = ReadFile(e.path());
    }
    return t;
}

inline std::string Sha1(const std::string& bytes) {
    // The result is the raw 20-byte digest, not hex text.
    const QByteArray r = QCryptographicHash::hash(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
                                                  QCryptographicHash::Sha1);
    return std::string(r.constData(), static_cast<std::size_t>(r.size()));
}

inline bool EndsWith(const std::string& s, const std::string& tail) {
    // The size check comes first so the subtraction cannot wrap. An empty tail always matches.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace cgtest

// Small hand-made card folders for the card check: reports with their digest
// files, labels, the whole-card digest, and the faults a test plants. Digests
// come from Qt's SHA-1, not the program's.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

namespace kwtest {

using Sha = std::array<unsigned char, 20>;

Sha Sha1Of(const std::string& bytes);
// A 48-byte digest file: 24 zero bytes, then the encrypted block of `sha`.
std::string SktOf(const Sha& sha);

// A label of card `card`: 163 bytes while open, longer once closed (with
// `turnovers` turnover pairs after the closing lines).
std::string LabelText(const std::string& unique, int card, int first, int last, bool closed, int turnovers = 1);

class MiniCard {
public:
    // Creates base/LLL_DDDDDDDD.CCC.
    MiniCard(const std::string& base, const std::string& unique = "ABC 12345678", int card = 1);

    std::string base, unique, folder;
    int card;

    // Writes dir/NNNN.txt and its .skt (dir relative to the card folder, "2014/03/03")
    // and adds the report's digest to the whole-card digest.
    void Report(const std::string& dir, int n, const std::string& text = {});
    // Only adds to the whole-card digest (a report the walk cannot read).
    void Feed(const Sha& d) { walked_.push_back(d); }
    void Label(int n, int first, int last, bool closed, int turnovers = 1);
    void LabelBytes(int n, const std::string& text);   // label and a matching .skt
    // LLL_DDDDDDDD_CCC.skt over the digests fed so far.
    void CardDigest();
    std::string CardDigestPath() const;

    std::string Path(const std::string& rel) const;
    void Write(const std::string& rel, const std::string& bytes) const;
    void MakeDir(const std::string& rel) const;
    static std::string ReportText(int n);
    const std::vector<Sha>& Walked() const { return walked_; }

private:
    std::vector<Sha> walked_;
};

// Every file and folder below `root`, with the files' bytes (symbolic links by target).
std::map<std::string, std::string> Snapshot(const std::string& root);

}  // namespace kwtest

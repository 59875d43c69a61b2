// cardgen [--preset NAME] [--seed N] [--width 42|57] [--days N] [--currency-at N] OUT
// Writes a card tree into OUT (absent or empty) and says where the card folder is.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "cardgen/cardgen.h"
#include "cardgen/presets.h"
#include "core/text.h"

namespace {

// Lists the presets from PresetNames. It is called with stdout for --help, which exits 0, and with
// stderr on a bad command line, which exits 2.
void Usage(FILE* f) {
    std::fprintf(f,
                 "usage: cardgen [--preset NAME] [--seed N] [--width 42|57] [--days N] [--currency-at N] OUT\n"
                 "  writes a device's electronic-copy card folders into OUT (created when absent,\n"
                 "  refused when not empty) and prints the path of the card folder.\n"
                 "  --currency-at N: PLN up to report N-1, EUR from report N on (the preset's\n"
                 "  currency changes replaced).\n"
                 "presets:");
    for (const std::string& p : cardgen::PresetNames()) std::fprintf(f, " %s", p.c_str());
    std::fprintf(f, " (default: month)\n");
}

// Succeeds only when strtoull consumes the whole text. Null or empty text fails, so a flag given
// as the last argument is rejected. `out` is written even when the parse fails.
bool Number(const char* s, unsigned long long& out) {
    if (s == nullptr || *s == '\0') return false;
    char* end = nullptr;
    out = std::strtoull(s, &end, 10);
    return *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
    std::string preset = "month", folder;
    unsigned long long seed = 0, width = 0, days = 0, currencyAt = 0;
    bool haveSeed = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Null when `a` is the last argument; every value-taking flag then fails its check.
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        if (a == "-h" || a == "--help") {
            Usage(stdout);
            return 0;
        } else if (a == "--preset" && v) {
            preset = v;
            ++i;
        } else if (a == "--seed" && Number(v, seed)) {
            haveSeed = true;
            ++i;
        } else if (a == "--width" && Number(v, width) && (width == 42 || width == 57)) {
            ++i;
        } else if (a == "--days" && Number(v, days) && days >= 1 && days <= 2200) {
            ++i;
        } else if (a == "--currency-at" && Number(v, currencyAt) && currencyAt >= 2 && currencyAt <= 100000) {
            ++i;
        } else if (!a.empty() && a[0] != '-' && folder.empty()) {
            folder = a;
        } else {
            std::fprintf(stderr, "cardgen: bad argument \"%s\"\n", a.c_str());
            Usage(stderr);
            return 2;
        }
    }
    if (folder.empty()) {
        Usage(stderr);
        return 2;
    }
    try {
        cardgen::Options o = cardgen::Preset(preset);
        if (haveSeed) o.seed = seed;
        // Zero means "not given" for width, days and currencyAt, because their accepted ranges
        // exclude it. The seed needs `haveSeed` because 0 is a valid seed.
        if (width != 0) o.width = static_cast<int>(width);
        if (days != 0) o.days = static_cast<int>(days);
        // Replaces the preset's whole currency list. For example, --currency-at 5 gives PLN for
        // reports 1 to 4 and EUR from report 5 on. The lower bound of 2 keeps PLN at report 1.
        if (currencyAt != 0) o.currencies = {{1, "PLN"}, {static_cast<int>(currencyAt), "EUR"}};
        o.keepDocuments = false;   // the command line needs no figures
        // Preset and Generate report failures by throwing cardgen::Error, which is printed and
        // turned into exit code 1.
        const cardgen::Truths t = cardgen::Generate(o, plat::fromUtf8(folder));
        // Megabytes here are decimal: bytes divided by 1e6.
        std::printf("cardgen: %d files, %.1f MB, %zu daily reports, in %s\n", t.filesWritten,
                    static_cast<double>(t.bytesWritten) / 1e6, t.reports.size(), plat::toUtf8(t.outputFolder).c_str());
        std::printf("card folder: %s\n", plat::toUtf8(t.targetFolder()).c_str());
        return 0;
    } catch (const cardgen::Error& e) {
        std::fprintf(stderr, "%s\n", plat::toUtf8(e.what()).c_str());
        return 1;
    }
}

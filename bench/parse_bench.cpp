// Benchmark driver (not a test): reads a card folder the way the report
// windows and the label check do, so bench/parse.sh can time it against cat
// and sha1sum over the same files.
//   kw_bench_parse parse CARD   every daily report of every report file summed
//   kw_bench_parse sha1 PATH... the SHA-1 of each file, printed like sha1sum
#include <cstdio>
#include <cstring>
#include <string>

#include <QCoreApplication>

#include "core/fs.h"
#include "core/lines.h"
#include "core/text.h"
#include "reader/daily_sums.h"
#include "reader/digest.h"
#include "reader/report_files.h"

using namespace kw;

namespace {

int parse(const std::string& card) {
    plat::TStringList files;
    SzukajPliku(card, files);
    files.SetSorted(true);
    StructSumaRaportu suma;
    ZerujStruktureRaportu(suma);
    bool faktury = false;
    std::string brakujace;
    OknoRaportu okno{WariantRaportu::OkresoweFV, &faktury, &brakujace, nullptr};
    plat::TLines memo;
    long reports = 0, lines = 0;
    for (const auto& f : files.Items()) {
        memo.LoadFromFile(f);
        lines += memo.Count();
        for (int i = 0; i < memo.Count(); ++i) {
            if (PokazZnacznikLinijki(memo[i]) != ZnacznikRaportDobowy) continue;
            AnalizujRaportDobowy(memo, i, suma, okno);
            ++reports;
        }
    }
    std::printf("files: %d\nreports: %ld\nlines: %ld\ntotal: %s\n", files.Count(), reports, lines,
                plat::toUtf8(LiczLacznaNaleznosc(suma)).c_str());
    return 0;
}

int sha1(int argc, char** argv) {
    for (int i = 2; i < argc; ++i) {
        unsigned char d[20];
        if (LiczSkrotPliku(argv[i], d) != 0) {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            return 1;
        }
        for (unsigned char b : d) std::printf("%02x", b);
        std::printf("  %s\n", argv[i]);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc >= 3 && std::strcmp(argv[1], "parse") == 0) return parse(argv[2]);
    if (argc >= 2 && std::strcmp(argv[1], "sha1") == 0) return sha1(argc, argv);
    std::fprintf(stderr, "usage: kw_bench_parse parse CARD | sha1 FILE...\n");
    return 2;
}

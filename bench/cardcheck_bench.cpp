// Benchmark driver (not a test): the card check of one card folder, the walk
// and its result text, on one thread with no window toolkit.
//   kw_bench_cardcheck CARD [RUNS]
// Prints the best time of RUNS checks and the result message of the last.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "cardwalk/card_name.h"
#include "cardwalk/card_walk.h"
#include "cardwalk/result_text.h"
#include "core/fs.h"
#include "core/text.h"
#include "reader/digest.h"

namespace {

// Folders listed on this thread; never stopped, no progress shown.
class Kontekst final : public kw::KontekstSprawdzania {
public:
    std::vector<kw::ZawartoscKatalogu> WejdzDoKatalogow(const std::vector<std::string>& katalogi) override {
        return kw::ListujKatalogi(katalogi);
    }
    bool Przerwac() const override { return false; }
    void PokazPostep(int) override {}
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: kw_bench_cardcheck CARD [RUNS]\n");
        return 2;
    }
    namespace fs = plat::fs;
    const std::string card = fs::ExcludeTrailingSep(fs::Absolute(plat::fromUtf8(argv[1])));
    const int runs = argc > 2 ? std::atoi(argv[2]) : 3;
    const std::string klucz = kw::KluczSkrotu();
    std::string wynik;
    double best = -1;
    for (int i = 0; i < runs; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        kw::StanSprawdzaniaKarty stan;
        int kod = kw::SprawdzaniePrzerwane;
        if (kw::AnalizujNazweKataloguKarty(kw::NazwaOstatniegoKatalogu(card), stan.NumerUnikatowyKarty,
                                           stan.NumerKarty)) {
            stan.Przygotuj(stan.NumerKarty, klucz);
            Kontekst kontekst;
            kod = kw::SprawdzKarte(kontekst, stan, card);
        }
        wynik = kw::TekstKoncaSprawdzania(stan, kod);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (best < 0 || s < best) best = s;
    }
    std::printf("check_seconds: %.4f\n", best);
    std::printf("result:\n%s\n", plat::toUtf8(wynik).c_str());
    return 0;
}

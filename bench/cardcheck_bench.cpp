// Benchmark driver (not a test): the card check of one card folder as the
// main window runs it (worker, progress window, result message), headless.
//   kw_bench_cardcheck CARD [RUNS]
// Prints the best time of RUNS checks and the result message of the last.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <QApplication>
#include <QElapsedTimer>

#include "cardcheck/progress_window.h"
#include "cardcheck/worker.h"
#include "platform/app.h"
#include "platform/dialogs.h"
#include "core/text.h"
#include "core/thread.h"

namespace {

// Takes the result message instead of showing it.
class Wynik final : public plat::IDialogs {
public:
    std::string text;
    bool Message(plat::MsgKind, const std::string&, const std::string& t) override {
        text = t;
        return true;
    }
    bool PrintDialog() override { return false; }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: kw_bench_cardcheck CARD [RUNS]\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::string card = plat::fromUtf8(argv[1]);
    const int runs = argc > 2 ? std::atoi(argv[2]) : 3;
    Wynik wynik;
    plat::SetDialogs(&wynik);
    kw::TTrwaSpr okno;
    kw::TrwaSpr = &okno;
    double best = -1;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        new kw::WatekSprawdzaniaKarty(card, true);
        okno.ShowModal();
        plat::TThread::WaitForAll();
        const double s = static_cast<double>(t.nsecsElapsed()) / 1e9;
        if (best < 0 || s < best) best = s;
    }
    kw::TrwaSpr = nullptr;
    plat::SetDialogs(nullptr);
    std::printf("check_seconds: %.4f\n", best);
    std::printf("result:\n%s\n", plat::toUtf8(wynik.text).c_str());
    return 0;
}

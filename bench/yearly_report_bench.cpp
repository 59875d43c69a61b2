// Benchmark driver (not a test): the full periodic report by dates over one
// year of a card, built by the real window offscreen, as "Pokaż" builds it.
//   kw_bench_yearly CARD_FOLDER YEAR [short]
// Prints "name: value" lines: the time of the press of "Pokaż" in the process
// (without starting Qt), split into building the report into Memo1 and the
// text view taking the finished lines; the report's size, and a digest of its
// text so that two runs can be compared.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <QApplication>
#include <QCryptographicHash>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include "platform/app.h"
#include "core/datetime.h"
#include "platform/dialogs.h"
#include "core/fs.h"
#include "core/lines.h"
#include "core/text.h"
#include "no_boxes.h"
#include "reader/globals.h"
#include "reports/periodic_window.h"

namespace {


// The moment the report memo is shown again: the report is built, and what
// follows is the text view taking its lines.
class ChwilaPokazania final : public QObject {
public:
    std::chrono::steady_clock::time_point kiedy{};
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Show && kiedy == std::chrono::steady_clock::time_point{})
            kiedy = std::chrono::steady_clock::now();
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: kw_bench_yearly CARD_FOLDER YEAR [short]\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BezOkien okna;
    PrzygotujPomiar(okna);

    const int rok = std::atoi(argv[2]);
    const bool pelny = !(argc > 3 && std::string(argv[3]) == "short");
    kw::FolderKopiiElektronicznej = plat::fs::IncludeTrailingSep(plat::fromUtf8(argv[1]));
    auto* w = new kw::TRaportyOkresoweFV();
    w->Show();
    w->RadioGroup1.Choose(1);
    w->DateTimePicker1.Choose(plat::EncodeDate(rok, 1, 1));
    w->DateTimePicker2.Choose(plat::EncodeDate(rok, 12, 31));
    w->RadioGroup2.Choose(pelny ? 1 : 0);

    // The window as the user sees it before pressing: painted once.
    for (int i = 0; i < 3; ++i) plat::Application.ProcessMessagesNow();
    ChwilaPokazania pokazanie;
    w->Memo1.Widget()->installEventFilter(&pokazanie);

    const auto t0 = std::chrono::steady_clock::now();
    plat::Application.Guard([w] { w->BitBtn9Click(); });
    const auto t1 = std::chrono::steady_clock::now();

    const plat::TLines& m = w->Memo1.Lines;
    const std::string tekst = m.Text();
    const QByteArray d = QCryptographicHash::hash(QByteArrayView(tekst.data(), static_cast<qsizetype>(tekst.size())),
                                                  QCryptographicHash::Sha1);
    std::printf("report_lines: %d\n", m.Count());
    std::printf("report_bytes: %zu\n", tekst.size());
    std::printf("report_sha1: %s\n", d.toHex().constData());
    std::printf("boxes_shown: %d\n", okna.boxes);
    const auto tb = pokazanie.kiedy == std::chrono::steady_clock::time_point{} ? t1 : pokazanie.kiedy;
    std::printf("build_seconds: %.4f\n", std::chrono::duration<double>(tb - t0).count());
    std::printf("display_seconds: %.4f\n", std::chrono::duration<double>(t1 - tb).count());
    std::printf("show_seconds: %.4f\n", std::chrono::duration<double>(t1 - t0).count());
    std::fflush(stdout);
    if (std::getenv("KW_BENCH_STATUS")) {
        FILE* f = std::fopen("/proc/self/status", "r");
        char l[256];
        while (f && std::fgets(l, sizeof l, f))
            if (std::strncmp(l, "VmHWM", 5) == 0 || std::strncmp(l, "VmRSS", 5) == 0) std::fputs(l, stderr);
        if (f) std::fclose(f);
    }
    // The process ends here: tearing the window down is no part of the figure.
    std::_Exit(0);
}

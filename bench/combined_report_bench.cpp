// Benchmark driver (not a test): the full combined report over every card of
// a generated device, built by the real window offscreen as the wizard builds
// it: the last card's folder, then each earlier card's folder, "Dalej" after each.
//   kw_bench_combined DEVICE_FOLDER [short]
// Prints "name: value" lines: the time of the presses of "Dalej" in the process
// (without starting Qt), the report's size and a digest of its text.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <QApplication>
#include <QCryptographicHash>

#include "combined/combined_window.h"
#include "platform/app.h"
#include "core/datetime.h"
#include "platform/dialogs.h"
#include "core/fs.h"
#include "core/text.h"
#include "no_boxes.h"

namespace {
// A "Vm...:" line of /proc/self/status, in kB.
long PamiecProcesu(const char* pole) {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    char linia[256];
    long kb = -1;
    const std::size_t n = std::strlen(pole);
    while (std::fgets(linia, sizeof linia, f))
        if (std::strncmp(linia, pole, n) == 0 && linia[n] == ':') kb = std::strtol(linia + n + 1, nullptr, 10);
    std::fclose(f);
    return kb;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: kw_bench_combined DEVICE_FOLDER [short]\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BezOkien okna;
    PrzygotujPomiar(okna);

    // The card folders of the device, by name: the last one is the last card.
    const std::string urzadzenie = plat::fromUtf8(argv[1]);
    std::string ostatni;
    std::string wzor;   // the folder name without its card number
    for (const auto& e : plat::fs::List(urzadzenie).value_or(std::vector<plat::fs::Entry>{}))
        if (e.directory) ostatni = plat::fs::Join(urzadzenie, e.name);
    if (ostatni.empty()) {
        std::fprintf(stderr, "no card folder in %s\n", argv[1]);
        return 2;
    }
    wzor = ostatni.substr(0, ostatni.size() - 3);

    auto* w = new kw::TRaportyLaczne();
    w->Show();
    w->RadioGroup2.Choose(argc > 2 && std::string(argv[2]) == "short" ? 0 : 1);
    for (int i = 0; i < 3; ++i) plat::Application.ProcessMessagesNow();

    const auto t0 = std::chrono::steady_clock::now();
    int nacisniecia = 0;
    std::string folder = ostatni;
    do {
        w->DirectoryListBox1.DoubleClick(folder);
        plat::Application.Guard([w] { w->BitBtn1Click(); });
        ++nacisniecia;
        folder = wzor + plat::Format("%03d", kw::StanLacznych().NumerBiezacegoNosnika);
    } while (kw::StanLacznych().StanKreatora == 1 && nacisniecia < 100);
    w->Memo1.Sync();
    const auto t1 = std::chrono::steady_clock::now();

    const std::string tekst = w->Memo1.Lines.Text();
    const QByteArray d = QCryptographicHash::hash(QByteArrayView(tekst.data(), static_cast<qsizetype>(tekst.size())),
                                                  QCryptographicHash::Sha1);
    std::printf("presses: %d\n", nacisniecia);
    std::printf("report_lines: %d\n", w->Memo1.Lines.Count());
    std::printf("report_bytes: %zu\n", tekst.size());
    std::printf("report_sha1: %s\n", d.toHex().constData());
    std::printf("boxes_shown: %d\n", okna.boxes);
    std::printf("build_seconds: %.4f\n", std::chrono::duration<double>(t1 - t0).count());
    // The window closed as the main window closes it (freed once its modal
    // show returns): what the process holds then, beside its peak.
    delete w;
    for (int i = 0; i < 3; ++i) plat::Application.ProcessMessagesNow();
    std::printf("peak_resident_kb: %ld\n", PamiecProcesu("VmHWM"));
    std::printf("closed_resident_kb: %ld\n", PamiecProcesu("VmRSS"));
    std::fflush(stdout);
    // The process ends here: tearing the rest down is no part of the figure.
    std::_Exit(0);
}

// Benchmark driver (not a test): the browsing window offscreen on a card of
// one very busy day, its daily report chosen (loaded, its document numbers
// listed) and "Pokaż" pressed for the whole receipt range.
//   kw_bench_browsing CARD_FOLDER
// Prints "name: value" lines: the time of choosing the report and of the
// press (Memo1 built while hidden, then shown); the file's documents, the
// sizes, and a digest of the text so that two runs can be compared.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <QApplication>
#include <QCryptographicHash>

#include "platform/app.h"
#include "platform/dialogs.h"
#include "core/fs.h"
#include "core/lines.h"
#include "core/text.h"
#include "no_boxes.h"
#include "reader/globals.h"
#include "reader/report_files.h"
#include "sales/browse_window.h"

namespace {

double sekundy(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: kw_bench_browsing CARD_FOLDER\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BezOkien okna;
    PrzygotujPomiar(okna);
    kw::FolderKopiiElektronicznej = plat::fs::IncludeTrailingSep(plat::fromUtf8(argv[1]));
    auto* w = new kw::TPrzegladanieSprzedazy();
    w->Show();
    for (int i = 0; i < 3; ++i) plat::Application.ProcessMessagesNow();

    // Choosing the report: its file loaded and both number lists filled.
    const int raport = w->ComboBox1.Count() - 1;
    const auto t0 = std::chrono::steady_clock::now();
    w->ComboBox1.Choose(raport);
    const auto t1 = std::chrono::steady_clock::now();

    // "Pokaż" of every receipt: Memo1 built while hidden, then shown.
    w->ComboBox2.Choose(0);
    w->ComboBox3.Choose(w->ComboBox3.Count() - 1);
    for (int i = 0; i < 3; ++i) plat::Application.ProcessMessagesNow();
    const auto t2 = std::chrono::steady_clock::now();
    plat::Application.Guard([w] { w->BitBtn9Click(); });
    // What is still queued for the view (drawing the lines in sight).
    plat::Application.ProcessMessagesNow();
    const auto t3 = std::chrono::steady_clock::now();

    int paragony = 0, faktury = 0, oddzielone = 0;
    for (int i = 0; i < w->UkryteMemo.Count(); ++i) {
        const int z = kw::PokazZnacznikLinijki(w->UkryteMemo[i]);
        paragony += z == kw::ZnacznikKoniecPozycjiParagonu;
        faktury += z == kw::ZnacznikKoniecPozycjiFaktury;
    }

    const plat::TLines& m = w->Memo1.Lines;
    const std::string tekst = m.Text();
    const QByteArray d = QCryptographicHash::hash(QByteArrayView(tekst.data(), static_cast<qsizetype>(tekst.size())),
                                                  QCryptographicHash::Sha1);
    for (int i = 0; i < w->Memo1.Lines.Count(); ++i) oddzielone += w->Memo1.Lines[i].size() == 47;
    std::printf("file_lines: %d\n", w->UkryteMemo.Count());
    std::printf("file_receipts: %d\n", paragony);
    std::printf("file_invoices: %d\n", faktury);
    std::printf("receipts_shown: %d\n", oddzielone);
    std::printf("receipt_range: %s..%s\n", w->ComboBox2.Text().c_str(), w->ComboBox3.Text().c_str());
    std::printf("invoice_range: %s..%s\n", w->ComboBox4.Text().c_str(), w->ComboBox5.Text().c_str());
    std::printf("shown_lines: %d\n", m.Count());
    std::printf("shown_sha1: %s\n", d.toHex().constData());
    std::printf("boxes_shown: %d\n", okna.boxes);
    std::printf("load_seconds: %.4f\n", sekundy(t0, t1));
    std::printf("show_seconds: %.4f\n", sekundy(t2, t3));
    std::fflush(stdout);
    std::_Exit(0);
}

// Benchmark driver (not a test): the sales search over a year (or years) of a card, run
// by the real window offscreen as "Szukaj" runs it.
//   kw_bench_search CARD_FOLDER YEAR[-LAST_YEAR] table|list [LETTER]
// "table": part of a goods name, as a result table; "list": a PTU letter (B
// unless given), as a document list. Prints "name: value" lines: the time of
// the press of "Szukaj" and of the views' work it left queued, in the process
// (without starting Qt), the size of the result, and a digest of it so that
// two runs can be compared.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <QApplication>
#include <QCryptographicHash>

#include "platform/app.h"
#include "core/datetime.h"
#include "platform/dialogs.h"
#include "core/fs.h"
#include "core/lines.h"
#include "core/text.h"
#include "no_boxes.h"
#include "reader/globals.h"
#include "sales/search_window.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: kw_bench_search CARD_FOLDER YEAR[-LAST_YEAR] table|list [LETTER]\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BezOkien okna;
    PrzygotujPomiar(okna);

    const int rok = std::atoi(argv[2]);
    const char* kreska = std::strchr(argv[2], '-');
    const int rokDo = kreska ? std::atoi(kreska + 1) : rok;
    const bool lista = std::string(argv[3]) == "list";
    kw::FolderKopiiElektronicznej = plat::fs::IncludeTrailingSep(plat::fromUtf8(argv[1]));
    auto* w = new kw::TWyszukiwanieSprzedazy();
    w->Show();
    w->DateTimePicker1.Choose(plat::EncodeDate(rok, 1, 1));
    w->DateTimePicker2.Choose(plat::EncodeDate(rokDo, 12, 31));
    if (lista) {
        w->RadioGroup1.Choose(kw::WgSymbolu);
        w->ComboBox_PTU.Choose(argc > 4 ? argv[4][0] - 'A' : 1);
        w->CheckBox_PokazParagon.SetChecked(true);
    } else {
        w->RadioGroup1.Choose(kw::WgNazwy);
        w->Edit_Nazwa.SetText("mleko");
    }
    for (int i = 0; i < 3; ++i) plat::Application.ProcessMessagesNow();

    const auto t0 = std::chrono::steady_clock::now();
    plat::Application.Guard([w] { w->BitBtn9Click(); });
    // What is still queued for the views (the list laid out, the lines in sight drawn).
    plat::Application.ProcessMessagesNow();
    const auto t1 = std::chrono::steady_clock::now();

    std::string tekst = w->Memo1.Lines.Text();
    for (const std::string& s : w->ListBox_Paragony.Items().Items()) tekst += s + "\n";
    const QByteArray d = QCryptographicHash::hash(QByteArrayView(tekst.data(), static_cast<qsizetype>(tekst.size())),
                                                  QCryptographicHash::Sha1);
    std::printf("result_lines: %d\n", w->Memo1.Lines.Count());
    std::printf("documents_listed: %d\n", w->ListBox_Paragony.Count());
    std::printf("loaded_lines: %d\n", w->UkryteMemo.Count());
    std::printf("result_sha1: %s\n", d.toHex().constData());
    std::printf("boxes_shown: %d\n", okna.boxes);
    std::printf("search_seconds: %.4f\n", std::chrono::duration<double>(t1 - t0).count());
    std::fflush(stdout);
    // The process ends here: tearing the window down is no part of the figure.
    std::_Exit(0);
}

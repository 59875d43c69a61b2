#include "shell/startup.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <QApplication>
#include <QWidget>
#include <QTimer>

#include "cardcheck/folder_picker.h"
#include "cardcheck/progress_window.h"
#include "combined/combined_window.h"
#include "controlnumbers/daily_window.h"
#include "controlnumbers/help_window.h"
#include "controlnumbers/receipt_window.h"
#include "controlnumbers/serial_windows.h"
#include "platform/app.h"
#include "core/text.h"
#include "reader/globals.h"
#include "reports/periodic_window.h"
#include "sales/browse_window.h"
#include "sales/search_window.h"
#include "shell/menu.h"
#include "shell/program_icon.h"

using namespace plat;

namespace kw {

int Uruchom(int argc, char** argv) {
    QApplication app(argc, argv);
    InstallFontSubstitutes();
    InstallTranslations();
    UstawIkoneProgramu();
    Application.Guard([&] {
        Application.Title = "Vorlan Raporty";
        Application.CreateForm<TMenuGlowne>();
        // The report, browsing and search commands build a window of their own
        // each time: these five are made at start and never shown.
        Application.CreateForm<TRaportyOkresowe>();
        Application.CreateForm<TRaportyLaczne>();
        Application.CreateForm<TPrzegladanieSprzedazy>();
        Application.CreateForm<TWyszukiwanieSprzedazy>();
        Application.CreateForm<TRaportyOkresoweFV>();
        // The card check lists its folders directly and needs no hidden window.
        Application.CreateForm(TrwaSpr);
        Application.CreateForm(WybierzFolder);
        // The card-only edition has no control-number windows.
        if (BiezacaEdycja == Edycja::LaczeSzeregowe) {
            Application.CreateForm(NrKontrolnyRapDobowego);
            Application.CreateForm(Odbieranie);
            Application.CreateForm(NrKontrolnyPar);
            Application.CreateForm(PomocNrKontrolnyRapDobowego);
            Application.CreateForm(PomocNrKontrolnyPar);
            Application.CreateForm(CzekajNaRs);
            Application.CreateForm(ParametryTransmisji);
        }
    });
    // Lets an automated check see that the main window came up; the window is
    // then closed the usual way, so the check ends as soon as it knows.
    if (std::getenv("KWITOWNIK_REPORT_START")) {
        QTimer::singleShot(0, [] {
            TForm* f = Application.MainForm();
            if (!f) return;
            std::string rozmiary;
            for (const QSize& s : f->Widget()->windowIcon().availableSizes())
                rozmiary += (rozmiary.empty() ? "" : ",") + std::to_string(s.width());
            std::printf("main window: %s %dx%d visible=%d icon=%s\n", toUtf8(f->Caption()).c_str(), f->ClientWidth(),
                        f->ClientHeight(), f->Visible() ? 1 : 0, rozmiary.c_str());
            std::fflush(stdout);
            f->Close();
        });
    }
    Application.Run();
    Application.DestroyForms();
    return 0;
}

}  // namespace kw

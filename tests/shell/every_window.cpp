/*
 * Lists each window of the program as a name paired with a factory that makes it. Before
 * constructing its window, each factory sets the globals that window reads as it opens: the
 * edition and FolderKopiiElektronicznej. Factories that do not set the edition take whatever
 * edition is current. Run in list order, the entries after the card-only main window keep that
 * edition until the periodic FV entry sets the serial-link edition again.
 */
#include "every_window.h"

#include "cardcheck/folder_picker.h"
#include "cardcheck/progress_window.h"
#include "combined/combined_window.h"
#include "controlnumbers/daily_window.h"
#include "controlnumbers/help_window.h"
#include "controlnumbers/receipt_window.h"
#include "controlnumbers/serial_windows.h"
#include "core/fs.h"
#include "reader/globals.h"
#include "reports/periodic_window.h"
#include "sales/browse_window.h"
#include "sales/search_window.h"
#include "shell/menu.h"

namespace kwtest {

using namespace plat;

// The [&] factories capture t by reference, so t must outlive every call to the returned
// factories.
Okna KazdeOkno(const cardgen::Truths& t) {
    return {
        {"main window, serial-link edition", [] { return std::make_unique<kw::TMenuGlowne>(); }},
        {"main window, card-only edition",
         [] {
             // The edition stays set after this call and affects every later factory that does not
             // set its own.
             kw::BiezacaEdycja = kw::Edycja::TylkoKarta;
             return std::make_unique<kw::TMenuGlowne>();
         }},
        {"periodic reports FV",
         [&] {
             kw::BiezacaEdycja = kw::Edycja::LaczeSzeregowe;
             // The periodic FV, browsing and search windows get the card's target folder, while
             // periodic and combined get outputFolder.
             kw::FolderKopiiElektronicznej = fs::IncludeTrailingSep(t.targetFolder());
             return std::make_unique<kw::TRaportyOkresoweFV>();
         }},
        {"periodic reports",
         [&] {
             kw::FolderKopiiElektronicznej = fs::IncludeTrailingSep(t.outputFolder);
             return std::make_unique<kw::TRaportyOkresowe>();
         }},
        {"combined report",
         [&] {
             kw::FolderKopiiElektronicznej = fs::IncludeTrailingSep(t.outputFolder);
             return std::make_unique<kw::TRaportyLaczne>();
         }},
        {"sales browsing",
         [&] {
             kw::FolderKopiiElektronicznej = fs::IncludeTrailingSep(t.targetFolder());
             return std::make_unique<kw::TPrzegladanieSprzedazy>();
         }},
        {"sales search",
         [&] {
             kw::FolderKopiiElektronicznej = fs::IncludeTrailingSep(t.targetFolder());
             return std::make_unique<kw::TWyszukiwanieSprzedazy>();
         }},
        {"folder choice", [] { return std::make_unique<kw::TWybierzFolder>(); }},
        {"card check progress", [] { return std::make_unique<kw::TTrwaSpr>(); }},
        {"waiting for the answer", [] { return std::make_unique<kw::TOdbieranie>(); }},
        {"waiting for the line", [] { return std::make_unique<kw::TCzekajNaRs>(); }},
        {"serial settings", [] { return std::make_unique<kw::TParametryTransmisji>(); }},
        {"daily-report control number", [] { return std::make_unique<kw::TNrKontrolnyRapDobowego>(); }},
        {"receipt control number", [] { return std::make_unique<kw::TNrKontrolnyPar>(); }},
        {"daily-report control number help", [] { return std::make_unique<kw::TPomocNrKontrolnyRapDobowego>(); }},
        {"receipt control number help", [] { return std::make_unique<kw::TPomocNrKontrolnyPar>(); }},
    };
}


}  // namespace kwtest

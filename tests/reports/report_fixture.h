// A generated card opened in a periodic-report window, for the report tests.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cardgen/cardgen.h"
#include "cardgen/presets.h"
#include "core/datetime.h"
#include "reports/periodic_window.h"
#include "scripted.h"

namespace kwrep {

// The clock of every report test: 15-06-2014 12:34:56.
void UstalZegar();

// Generates the card into a fresh folder and opens the window on it as the
// "Raporty okresowe" command does: FV on the card folder, the invoice-less
// window on the folder that holds the card folders.
class Okno {
public:
    // `przedOtwarciem` may change the generated tree before the window opens on it.
    explicit Okno(const cardgen::Options& o, bool bezFaktur = false,
                  const std::function<void(const cardgen::Truths&)>& przedOtwarciem = {});
    ~Okno();
    kw::TRaportyOkresoweFV& w() { return *w_; }
    const cardgen::Truths& t() const { return t_; }

    // Choices as a user makes them, then "Pokaż".
    void Miesiecznie(const std::string& miesiac, bool pelny);    // "YYYY\MM"
    void WgDat(const std::string& od, const std::string& do_, bool pelny);   // dd-mm-yyyy
    void WgNumerow(int od, int do_, bool pelny);
    // As a user's click: an error reaches the exception box.
    void Pokaz();
    std::vector<std::string> Linie() const;   // Memo1
    // The texts of the boxes shown since the last call.
    std::vector<std::string> Komunikaty();

    kwtest::Harness h;
private:
    cardgen::Truths t_;
    std::unique_ptr<kw::TRaportyOkresoweFV> w_;
    std::size_t widziane_ = 0;
};

// A small card with every event a periodic report shows, over two months:
// reports 1..6 on 28-03-2014 .. 02-04-2014; a RAM reset at 2, a cancelled-
// receipt overflow at 3, PTU rates changed from 3, report 4 missing, the
// currency changed at 6; one receipt of one item a day, invoices as asked.
cardgen::Options KartaZdarzen(int szerokosc, bool faktury);

plat::TDateTime Data(const std::string& ddmmyyyy);
std::vector<std::string> Linie(const plat::TLines& l);

}  // namespace kwrep

// Generated devices of several cards and the combined-report window driven as
// a user drives it: a folder chosen in the folder list, then "Dalej".
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cardgen/cardgen.h"
#include "cardgen/presets.h"
#include "combined/combined_window.h"
#include "reader/globals.h"
#include "scripted.h"

namespace kwlacz {

// The device written into a fresh folder; every file's bytes remembered so a
// test can tell that nothing was changed.
class Urzadzenie {
public:
    explicit Urzadzenie(const cardgen::Options& o);
    const cardgen::Truths& t() const { return t_; }
    std::string Folder(int karta) const { return t_.cardFolder(karta); }
    bool BezZmian() const;

private:
    cardgen::Truths t_;
    std::map<std::string, std::string> pliki_;
};

class Okno {
public:
    Okno();   // a new window, shown as the main window shows it
    ~Okno();
    kw::TRaportyLaczne& w() { return *w_; }
    // Points the folder list at `folder` (a double click) and presses "Dalej".
    void Dalej(const std::string& folder);
    void Rodzaj(bool pelny) { w_->RadioGroup2.Choose(pelny ? 1 : 0); }
    std::vector<std::string> Linie() const;
    // The texts of the boxes shown since the last call.
    std::vector<std::string> Komunikaty();
    bool KontrolkiWlaczone() const;

    kwtest::Harness h;

private:
    std::unique_ptr<kw::TRaportyLaczne> w_;
    std::size_t widziane_ = 0;
};

// The notice before a report that leaves out a lost card (one whose label the
// last card's folder lacks).
std::string BrakEtykiety(int karta);

// Every card of the device given in turn: the last card first, then the
// earlier ones in the order the wizard asks for them.
void CalyRaport(Okno& o, const Urzadzenie& u, bool pelny);

// The lines of a full or short report over every card of the device, built
// in a new window of the running program (nothing of the state reset first).
std::vector<std::string> RaportWNowymOknie(const Urzadzenie& u, bool pelny);

// The device's reports whose files are there (a lost card's are not).
std::vector<int> ObecneRaporty(const Urzadzenie& u);

// RaportWNowymOknie on a device whose card 3 is lost: the notice naming it
// comes first, and every currency run equals the generator's figures.
std::vector<std::string> RaportZgodnyZPrawda(const Urzadzenie& u, bool pelny);

// The device of the golden texts: four cards, the third lost; a currency
// change inside card 1 and one at the start of card 2; rates changed inside
// card 2; a cancelled-receipt overflow; one receipt of one item a day.
cardgen::Options MaleUrzadzenie(int szerokosc, bool faktury);

}  // namespace kwlacz

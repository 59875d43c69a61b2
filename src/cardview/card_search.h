// A search for a card's files that may take a while (a slow card): for its
// length the window is busy (the busy cursor, input held off), its bar moves
// with no known end beside "Klawisz ESC - przerwij.", and pending events go
// through as the walk goes on, so a key is heard at once.
#pragma once

#include <chrono>
#include <exception>
#include <functional>

#include "platform/controls.h"
#include "reader/report_files.h"

namespace kw {

// Raised out of the search when the window says stop: nothing of it is used,
// the width it would have measured included. A handler takes it as a stop; a
// catch-all that cleans up and rethrows lets it through.
struct SzukanieKartyPrzerwane : std::exception {
    const char* what() const noexcept override { return "Operacja przerwana"; }
};

// Where a window shows its work; null: the window has no such control.
struct WidokSzukania {
    plat::TProgressBar* pasek = nullptr;
    plat::TLabel* klawiszEsc = nullptr;   // "Klawisz ESC - przerwij."
};

// Tests only: the walk lets events through at every step (true), as a test
// that stops it at each of its points in turn needs, or every
// raport::OdstepPostepu (false, the default).
void KrokNaKazdymDlaTestow(bool naKazdym);

class TSzukanieKarty {
public:
    // `przerwano` is asked after each pass of pending events; true ends the
    // search with SzukanieKartyPrzerwane. The bar and the label are put back
    // as they were when the search ends, however it ends.
    TSzukanieKarty(plat::TForm& okno, WidokSzukania widok, std::function<bool()> przerwano);
    TSzukanieKarty(const TSzukanieKarty&) = delete;
    TSzukanieKarty& operator=(const TSzukanieKarty&) = delete;

    // The search's options with that pass: before each folder and entry once
    // a while has passed since the last one (passing events per entry would
    // cost more than the walk), and at once before a file is opened.
    OpcjeSzukania Opcje(OpcjeSzukania o) const;
    // The pass at once, for a read of the card outside the search (a label).
    void Krok() const;

private:
    void krokPoChwili() const;
    static std::function<void()> wygladSpoczynku(WidokSzukania widok);
    std::function<bool()> przerwano_;
    plat::TBusyScope zajety_;
    mutable std::chrono::steady_clock::time_point ostatni_{};   // the last pass; none yet: the first one runs
};

}  // namespace kw

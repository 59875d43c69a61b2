// Progress and Esc in the long loops of the periodic reports: the progress bar,
// pending messages and the stop question "Czy przerwać operację?".
#pragma once

#include <chrono>
#include <cstddef>
#include <vector>

namespace plat {
class TProgressBar;
class TLines;
class TStringList;
}

namespace kw::raport {

class PostepPetli {
public:
    // `przerwij` null: the window never asks (its abort flag is never set).
    // `pompuj` false: no messages are processed either.
    PostepPetli(plat::TProgressBar* pasek, int* przerwij, bool pompuj = true)
        : pasek_(pasek), przerwij_(przerwij), pompuj_(pompuj) {}

    // Once per line: true when the user answered Yes to the stop question.
    // Pending messages are served every few hundred lines: per line they would
    // cost more than the loop itself, and a key pressed meanwhile is seen a
    // few microseconds later.
    bool Krok(int pozycja) {
        if ((licznik_++ & (Co - 1)) != 0) return false;
        return Teraz(pozycja);
    }
    // At once (per file loaded).
    bool Teraz(int pozycja);

private:
    static constexpr unsigned Co = 256;
    plat::TProgressBar* pasek_;
    int* przerwij_;
    bool pompuj_;
    unsigned licznik_ = 0;
    std::chrono::steady_clock::time_point pokazano_{};
};

// Every file of the list, in order, appended to `zebrane`, with room made for
// them all at once; the start lines of the daily reports are noted into
// `poczatki` while each file is fresh in the cache. False when the user
// stopped it. A file that cannot be read, one past the load limit included,
// raises ENieczytelnaKarta naming it.
// `dalszeRaporty`: daily reports that later calls will append (a store joined
// card by card). Room is made for them now too, at this list's mean file size
// with a margin, so the store is not moved at every card; room never used
// costs address space only. `poczatkiPlikow`, when given, gets the line each
// file begins at.
bool DolaczPliki(const plat::TStringList& lista, plat::TLines& zebrane, std::vector<int>& poczatki,
                 PostepPetli& postep, bool krokPoPliku = false, std::size_t dalszeRaporty = 0,
                 std::vector<int>* poczatkiPlikow = nullptr);

}  // namespace kw::raport

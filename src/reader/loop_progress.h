// Progress and Esc in the long loops over report files (reports, browsing,
// search): the progress bar, pending messages and the stop question
// "Czy przerwać operację?".
#pragma once

#include <chrono>

namespace plat {
class IPosition;
}

namespace kw::raport {

// How often a long loop shows its progress and lets events through: a few
// dozen times a second is all the eye can follow, and a key heard that much
// later is heard at once to the user.
inline constexpr std::chrono::milliseconds OdstepPostepu{20};

// The stop question of a window whose abort flag is set (Esc): true on Yes;
// No clears the flag and the work goes on. False at once while it is clear
// (or null: a window that never asks).
bool Przerwac(int* przerwij);

class PostepPetli {
public:
    // `przerwij` null: the window never asks (its abort flag is never set).
    // `pompuj` false: no messages are processed either.
    PostepPetli(plat::IPosition* pasek, int* przerwij, bool pompuj = true)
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
    plat::IPosition* pasek_;
    int* przerwij_;
    bool pompuj_;
    unsigned licznik_ = 0;
    std::chrono::steady_clock::time_point pokazano_{};
};

}  // namespace kw::raport

#include "reader/loop_progress.h"

#include "core/view.h"
#include "reader/text_routines.h"

namespace kw::raport {

bool PostepPetli::Teraz(int pozycja) {
    // The bar paints itself at every step it moves: it is moved once an
    // OdstepPostepu has passed.
    const auto teraz = std::chrono::steady_clock::now();
    if (pasek_ && teraz - pokazano_ >= OdstepPostepu) {
        pasek_->SetPosition(pozycja);
        pokazano_ = teraz;
    }
    if (pompuj_) plat::ProcessMessages();
    return Przerwac(przerwij_);
}

bool Przerwac(int* przerwij) {
    if (!przerwij || *przerwij != 1) return false;
    if (CzyPrzerwacOperacje()) return true;
    *przerwij = 0;
    return false;
}

}  // namespace kw::raport

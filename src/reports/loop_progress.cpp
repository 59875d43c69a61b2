#include "reports/loop_progress.h"

#include "platform/app.h"
#include "platform/controls.h"
#include "reader/text_routines.h"

namespace kw::raport {

bool PostepPetli::Teraz(int pozycja) {
    if (pasek_) pasek_->SetPosition(pozycja);
    if (pompuj_) plat::Application.ProcessMessages();
    if (przerwij_ && *przerwij_ == 1) {
        if (CzyPrzerwacOperacje()) return true;
        *przerwij_ = 0;
    }
    return false;
}

}  // namespace kw::raport

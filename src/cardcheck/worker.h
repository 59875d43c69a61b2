// The card-check worker: one check of one card folder on its own thread while
// the main window holds the progress window. Files are read on this thread;
// folders are listed, the progress window updated and the result shown on the
// GUI thread. It frees itself when it ends.
#pragma once

#include <functional>
#include <string>

#include "cardwalk/check_state.h"
#include "core/thread.h"

namespace kw {

class WatekSprawdzaniaKarty : public plat::TThread {
public:
    // Starts at once. `koniec` becomes the end event (run on the GUI thread as
    // the worker ends); it is stored before the work begins.
    WatekSprawdzaniaKarty(const std::string& sciezkaKarty, bool pokazWynik,
                          std::function<void(plat::TThread*)> koniec = {});

    const std::string SciezkaKarty;   // absolute, no trailing separator
    const bool PokazWynik;

protected:
    void Execute() override;

private:
    class Kontekst;
    void pokazNumerKarty();
    void pokazPostep(int raport);
    void zamknijOknoPostepu();
    void pokazWynikSprawdzania(int kod);

    StanSprawdzaniaKarty stan_;
    std::string klucz_;
};

}  // namespace kw

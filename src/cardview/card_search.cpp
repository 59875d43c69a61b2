/*
 * Keeps a window responsive during a card's file search. The constructor shows the bar working and
 * the Esc hint, and the busy scope restores their earlier look when it ends. Opcje hooks the
 * search's progress callback to Krok, which pumps messages and throws SzukanieKartyPrzerwane once
 * the stop test returns true.
 */
#include "cardview/card_search.h"

#include "platform/app.h"
#include "reader/loop_progress.h"

using namespace plat;

namespace kw {

std::function<void()> TSzukanieKarty::wygladSpoczynku(WidokSzukania widok) {
    // Visibility is read now, before the constructor shows them, so the restore returns each one
    // to how it was.
    const bool pasek = widok.pasek && widok.pasek->Visible();
    const bool esc = widok.klawiszEsc && widok.klawiszEsc->Visible();
    return [widok, pasek, esc] {
        if (widok.pasek) {
            widok.pasek->SetWorking(false);
            widok.pasek->SetVisible(pasek);
        }
        if (widok.klawiszEsc) widok.klawiszEsc->SetVisible(esc);
    };
}

TSzukanieKarty::TSzukanieKarty(TForm& okno, WidokSzukania widok, std::function<bool()> przerwano)
    : przerwano_(std::move(przerwano)), zajety_(okno, wygladSpoczynku(widok)) {
    if (widok.pasek) {
        widok.pasek->SetWorking(true);
        widok.pasek->Show();
    }
    if (widok.klawiszEsc) widok.klawiszEsc->Show();
    // Drawn before the first folder is listed, which may be slow itself.
    okno.Repaint();
}

OpcjeSzukania TSzukanieKarty::Opcje(OpcjeSzukania o) const {
    o.postep = [this](bool teraz) {
        if (teraz) Krok();
        else krokPoChwili();
    };
    return o;
}

namespace {
bool& naKazdymKroku() {
    static bool k = false;
    return k;
}
}  // namespace

void KrokNaKazdymDlaTestow(bool naKazdym) { naKazdymKroku() = naKazdym; }

void TSzukanieKarty::krokPoChwili() const {
    // Throttled: messages are pumped only once OdstepPostepu has passed since the last Krok,
    // unless tests force every step.
    if (naKazdymKroku() || std::chrono::steady_clock::now() - ostatni_ >= raport::OdstepPostepu) Krok();
}

void TSzukanieKarty::Krok() const {
    Application.ProcessMessages();
    ostatni_ = std::chrono::steady_clock::now();
    if (przerwano_ && przerwano_()) throw SzukanieKartyPrzerwane{};
}

}  // namespace kw

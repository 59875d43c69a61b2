/*
 * Runs one card check on a worker thread. Execute parses the unique and card numbers from the last
 * folder name, prepares the check state with the digest key taken in the constructor, and hands a
 * Kontekst to SprawdzKarte. Kontekst routes folder listings, progress and the stop test back to
 * this thread object. Every window or message change goes through Synchronize to the GUI thread.
 * The progress window TrwaSpr is closed on both a normal end and an error and may already be gone,
 * so each touch checks it first.
 */
#include "cardcheck/worker.h"

#include "cardcheck/progress_window.h"
#include "cardwalk/card_name.h"
#include "cardwalk/card_walk.h"
#include "cardwalk/result_text.h"
#include "platform/app.h"
#include "platform/dialogs.h"
#include "core/errors.h"
#include "core/fs.h"
#include "core/text.h"
#include "reader/digest.h"

namespace kw {

namespace fs = plat::fs;

// Folder listings run on the GUI thread, one synchronised call for the
// folders of a level (a month's days at once): each call waits for the GUI thread.
class WatekSprawdzaniaKarty::Kontekst final : public KontekstSprawdzania {
public:
    explicit Kontekst(WatekSprawdzaniaKarty& w) : w_(w) {}
    std::vector<ZawartoscKatalogu> WejdzDoKatalogow(const std::vector<std::string>& katalogi) override {
        std::vector<ZawartoscKatalogu> wynik;
        w_.Synchronize([&] { wynik = ListujKatalogi(katalogi); });
        return wynik;
    }
    bool Przerwac() const override { return w_.Terminated(); }
    void PokazPostep(int raport) override { w_.pokazPostep(raport); }

private:
    WatekSprawdzaniaKarty& w_;
};

WatekSprawdzaniaKarty::WatekSprawdzaniaKarty(const std::string& sciezkaKarty, bool pokazWynik,
                                             std::function<void(plat::TThread*)> koniec)
    : SciezkaKarty(fs::ExcludeTrailingSep(fs::Absolute(sciezkaKarty))), PokazWynik(pokazWynik),
      klucz_(KluczSkrotu()) {
    OnTerminate = std::move(koniec);
    FreeOnTerminate = true;
    Start();
}

void WatekSprawdzaniaKarty::Execute() {
    // Stays SprawdzaniePrzerwane when the folder name does not parse: no check runs, yet the
    // window is still closed and the result is reported with this code.
    int kod = SprawdzaniePrzerwane;
    try {
        if (AnalizujNazweKataloguKarty(NazwaOstatniegoKatalogu(SciezkaKarty), stan_.NumerUnikatowyKarty,
                                       stan_.NumerKarty)) {
            stan_.Przygotuj(stan_.NumerKarty, klucz_);
            pokazNumerKarty();
            Kontekst kontekst(*this);
            kod = SprawdzKarte(kontekst, stan_, SciezkaKarty);
        }
    } catch (const plat::EThreadAborted&) {
        throw;   // the GUI thread is gone
    } catch (...) {
        // Whatever stopped the check, the progress window must not stay open.
        const std::exception_ptr e = std::current_exception();
        zamknijOknoPostepu();
        Synchronize([e] { plat::Application.HandleException(e); });
        return;
    }
    zamknijOknoPostepu();
    if (PokazWynik) pokazWynikSprawdzania(kod);
    // The read buffer is emptied only after a normal end; the error path returns before this line.
    stan_.BuforOdczytu = {};
}

void WatekSprawdzaniaKarty::pokazNumerKarty() {
    // For card number 7 the card part reads "007", after the unique number and a dot.
    const std::string tekst = plat::Format("Karta: %s.%03d.", stan_.NumerUnikatowyKarty.c_str(), stan_.NumerKarty);
    Synchronize([&] {
        if (!TrwaSpr) return;
        TrwaSpr->Label2.SetCaption(tekst);
        TrwaSpr->ProgressBar1.SetPosition(0);
    });
}

void WatekSprawdzaniaKarty::pokazPostep(int raport) {
    const std::string tekst = plat::Format("Sprawdzam raport: %u.", static_cast<unsigned>(raport));
    Synchronize([&] {
        if (!TrwaSpr) return;
        TrwaSpr->Label3.SetCaption(tekst);
        // The bar position is the report number itself.
        TrwaSpr->ProgressBar1.SetPosition(raport);
    });
}

void WatekSprawdzaniaKarty::zamknijOknoPostepu() {
    Synchronize([] {
        if (TrwaSpr) TrwaSpr->Close();
    });
}

void WatekSprawdzaniaKarty::pokazWynikSprawdzania(int kod) {
    const std::string tekst = TekstKoncaSprawdzania(stan_, kod);
    Synchronize([&] { plat::ShowMessage(tekst); });
}

}  // namespace kw

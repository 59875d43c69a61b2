#include "reports/loop_progress.h"

#include "platform/app.h"
#include <algorithm>
#include <filesystem>
#include <new>
#include <system_error>

#include "platform/controls.h"
#include "platform/fs.h"
#include "platform/lines.h"
#include "reports/start_lines.h"
#include "reader/text_routines.h"

namespace kw::raport {

bool PostepPetli::Teraz(int pozycja) {
    // The bar paints itself at every step it moves: a few dozen times a second
    // is all the eye can follow.
    const auto teraz = std::chrono::steady_clock::now();
    if (pasek_ && teraz - pokazano_ >= std::chrono::milliseconds(20)) {
        pasek_->SetPosition(pozycja);
        pokazano_ = teraz;
    }
    if (pompuj_) plat::Application.ProcessMessages();
    if (przerwij_ && *przerwij_ == 1) {
        if (CzyPrzerwacOperacje()) return true;
        *przerwij_ = 0;
    }
    return false;
}

bool DolaczPliki(const plat::TStringList& lista, plat::TLines& zebrane, std::vector<int>& poczatki,
                 PostepPetli& postep, bool krokPoPliku, std::size_t dalszeRaporty) {
    // Room for everything at once: growing a year of lines step by step would
    // copy it several times and, for a while, hold it twice. A file past the
    // load limit is never loaded, so it takes no room.
    std::size_t razem = 0;
    for (int f = 0; f < lista.Count(); ++f) {
        std::error_code blad;
        const auto rozmiar = std::filesystem::file_size(plat::fs::Native(lista.Strings(f)), blad);
        if (!blad && rozmiar <= plat::fs::WholeFileLimit) razem += static_cast<std::size_t>(rozmiar);
    }
    const auto zrobMiejsce = [&zebrane](std::size_t bajty) {
        zebrane.Reserve(static_cast<std::size_t>(zebrane.Count()) + bajty / 40 + 16, zebrane.ByteSize() + bajty);
    };
    // The reports still to come at this list's mean file size and a quarter
    // more, but never past sixteen times this list: a damaged label may name
    // any range.
    const std::size_t naPlik = lista.Count() > 0 ? razem / static_cast<std::size_t>(lista.Count()) : 0;
    const std::size_t dalsze = std::min(dalszeRaporty * (naPlik + naPlik / 4), 16 * razem);
    try {
        zrobMiejsce(razem + dalsze);
    } catch (const std::bad_alloc&) {
        zrobMiejsce(razem);   // more than the address space gives: room for this list only
    }
    for (int f = 0; f < lista.Count(); ++f) {
        const std::string& sciezka = lista.Strings(f);
        const int przed = zebrane.Count();
        if (!zebrane.AppendFile(sciezka)) throw ENieczytelnaKarta::Raport(sciezka);
        for (int i = przed; i < zebrane.Count(); ++i)
            if (PoczatekRaportuDobowego(zebrane[i])) poczatki.push_back(i);
        if (postep.Teraz(f)) return false;
        if (krokPoPliku && postep.Teraz(f + 1)) return false;
    }
    return true;
}

}  // namespace kw::raport

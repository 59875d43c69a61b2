#include "reader/header.h"

#include "core/errors.h"
#include "core/fs.h"
#include "core/lines.h"
#include "core/text.h"
#include "reader/digest.h"
#include "reader/labels.h"

namespace kw {

using namespace plat;

int DlugoscNaglowka(const TLines& plik) {
    for (int i = 0; i < plik.Count(); ++i)
        if (PokazZnacznikLinijki(plik[i]) != ZnacznikBrak || CzyTytulWydruku(plik[i])) return i;
    return 0;
}

void NaglowekPliku(const std::string& plik, TLines& MemoNaglowek) {
    MemoNaglowek.LoadFromFile(plik);
    MemoNaglowek.Truncate(DlugoscNaglowka(MemoNaglowek));
}

void PobierzNaglowek(const TLines& plik, TLines& MemoNaglowek, TLines& Memo1) {
    MemoNaglowek.Clear();
    const int k = DlugoscNaglowka(plik);
    for (int i = 0; i < k; ++i) MemoNaglowek.Add(plik[i]);
    DrukujNaglowek(MemoNaglowek, Memo1);
}

bool NaglowekOstatniegoRaportu(TStringList& UkrytyListBox, TLines& MemoNaglowek) {
    UkrytyListBox.SetSorted(true);
    if (UkrytyListBox.Count() == 0) {
        // An empty month gives its empty report: no header, no error.
        MemoNaglowek.Clear();
        return false;
    }
    try {
        NaglowekPliku(UkrytyListBox.Last(), MemoNaglowek);
    } catch (const EFOpenError&) {
        throw ENieczytelnaKarta::Raport(UkrytyListBox.Last());
    }
    return true;
}

void DrukujNaglowek(const TLines& MemoNaglowek, TLines& Memo1) {
    for (int i = 0; i < MemoNaglowek.Count(); ++i) Memo1.Add(MemoNaglowek[i]);
}

bool SprawdzPrzepekroczenieIlosciZerowanRAM(const std::string& folderEtykiet, TLines& UkryteMemo) {
    UkryteMemo.Clear();
    // One listing of the folder, labels named in any letter case.
    for (const auto& [n, etykieta] : PlikiEtykiet(folderEtykiet)) {
        if (n < 1 || n > 254 || !fs::FileExists(etykieta)) continue;
        UkryteMemo.LoadFromFile(etykieta, LimitEtykiety);
        for (int i = 0; i < UkryteMemo.Count(); ++i) {
            if (Holds(UkryteMemo[i], "Zerowań RAM") && LiczbaZerowanRAM(UkryteMemo[i]) > LimitZerowanRAM) return true;
        }
    }
    return false;
}

}  // namespace kw

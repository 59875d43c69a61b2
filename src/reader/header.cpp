#include "reader/header.h"

#include "core/errors.h"
#include "core/fs.h"
#include "core/lines.h"
#include "core/text.h"
#include "reader/digest.h"
#include "reader/labels.h"

namespace kw {

using namespace plat;

namespace {
// A print's line: one carrying its marker (a sale line in its form), its
// title, or a line only a print holds (a cancel word, a sum, a tax summary).
bool liniaWydruku(std::string_view l) {
    if (ZnacznikWydruku(l) != ZnacznikBrak) return true;
    char tytul = 0;
    switch (RolaLiniiWydruku(l, tytul)) {
    case RolaLinii::Tytul:
    case RolaLinii::Anulowanie:
    case RolaLinii::Suma:
    case RolaLinii::Podsumowanie: return true;
    default: return false;
    }
}
}  // namespace

int PoczatekWydrukow(const TLines& m, int od, int doWylacznie) {
    bool kopia = false;
    for (int i = od; i < doWylacznie; ++i) {
        if (!liniaWydruku(m[i])) {
            kopia = kopia || LiniaKopiiKontrolnej(m[i]);
            continue;
        }
        // A header holds its width line: lines above a print without it are
        // what is left of a print whose head was lost (its body, its head lines).
        if (!kopia) return od;
        // The dash lines right above it are that print's too (a cancelled
        // receipt's above its cancel word, a receipt's above its tax summary).
        char tytul = 0;
        while (i > od && RolaLiniiWydruku(m[i - 1], tytul) == RolaLinii::Kreska) --i;
        return i;
    }
    return doWylacznie;
}

int DlugoscNaglowka(const TLines& plik) {
    const int p = PoczatekWydrukow(plik, 0, plik.Count());
    return p == plik.Count() ? 0 : p;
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

bool PobierzNaglowekMiesiaca(const std::string& folderMiesiaca, TStringList& UkrytyListBox, TLines& MemoNaglowek,
                             const OpcjeSzukania& opcje) {
    SzukajPliku(folderMiesiaca, UkrytyListBox, opcje);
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

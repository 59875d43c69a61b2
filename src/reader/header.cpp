#include "reader/header.h"

#include "core/errors.h"
#include "core/fs.h"
#include "core/lines.h"
#include "core/text.h"
#include "reader/digest.h"
#include "reader/labels.h"
#include "reader/text_routines.h"

namespace kw {

using namespace plat;

namespace {
// Whether a line ends in a money amount ("0,00", "-17,52"): a print's line
// (a sale, a sum, a tax, a daily report's figure), none of a header's.
bool kwotaNaKoncu(std::string_view l) {
    while (!l.empty() && (l.back() == ' ' || l.back() == '\t')) l.remove_suffix(1);
    const std::size_t a = l.find_last_of(" \t");
    const std::string_view p = a == std::string_view::npos ? l : l.substr(a + 1);
    const std::size_t przecinek = p.size() >= 4 ? p.size() - 3 : std::string_view::npos;
    if (przecinek == std::string_view::npos || p[przecinek] != ',' || !IsDigit(p[przecinek + 1]) || !IsDigit(p[przecinek + 2]))
        return false;
    std::size_t i = p[0] == '-' ? 1 : 0;
    if (i >= przecinek) return false;
    for (; i < przecinek; ++i)
        if (!IsDigit(p[i])) return false;
    return true;
}

// A print's line: one carrying its marker (a sale line in its form), its
// title, a line only a print holds (a cancel word, a sum, a tax summary, a
// money amount at its end), or one that begins with a date (dd-mm-yyyy) as a
// print's first line does.
bool liniaWydruku(std::string_view l) {
    if (ZnacznikWydruku(l) != ZnacznikBrak || FormaDaty(l) || kwotaNaKoncu(l)) return true;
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

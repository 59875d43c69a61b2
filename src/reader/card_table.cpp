/*
 * Builds the card table text in Memo1 from the numbered label files of a folder.
 * PokazTabeleNosnikow clears the outputs, then loads each label file from 1 to OstatniaEtykieta
 * into UkryteMemo and passes it to AnalizujEtykiete. That routine appends rows and collects
 * turnover texts in obroty. UkryteMemoPomocnicze keeps the following lines already shown across
 * the whole table. After the labels, UkryteMemo is reused as a work list and the turnovers are
 * totalled per currency symbol.
 */
#include "reader/card_table.h"

#include "core/fs.h"
#include "core/lines.h"
#include "core/text.h"
#include "reader/labels.h"
#include "reader/text_routines.h"

using namespace plat;

namespace kw {

namespace {

const char* const kNaglowek = "Nośnik   Data od      Data do      Raport od   Raport do   Obrót         ";
const char* const kKreska =
    "------   ----------   ----------   ---------   ---------   -------------------";
constexpr int kSzerokoscWiersza = 59;   // card, dates and numbers; the turnover follows
constexpr int kKoniecObrotu = 78;

// The blanks before the text are added only when przed is positive; blanks after it are always
// added.
std::string pole(std::string tekst, int przed, int za) {
    if (przed > 0) DodajSpacje(tekst, przed, SpacjePrzed);
    DodajSpacje(tekst, za, SpacjeZa);
    return tekst;
}

// Returns an owned copy, so l3 and l4 stay valid while the row is built.
std::string linia(const TLines& l, int i) { return std::string(l[i]); }

}  // namespace

void AnalizujEtykiete(const TLines& etykieta, TLines& Memo1, TLines& UkryteMemoPomocnicze, TLines& obroty,
                      const OpcjeTabeli& opcje) {
    const std::string l3 = linia(etykieta, 3), l4 = linia(etykieta, 4);
    std::string wiersz = pole(Copy(linia(etykieta, 0), 16, 3), 6, 9) + pole(Copy(l3, 32, 10), 0, 13) +
                         pole(Copy(l4, 29, 10), 0, 13) + pole(Copy(l3, 20, 4), 9, 12) + pole(Copy(l4, 17, 4), 9, 12);
    bool wiersze = false;
    if (etykieta.Count() > 5) {
        bool pierwszy = true;
        for (int i = 6; i < etykieta.Count(); i += 2) {
            if (!Holds(etykieta[i], "Zarejestrowany obrót")) continue;
            const std::string obrot = Copy(etykieta[i], 22, 19);
            const std::string nastepna = linia(etykieta, i + 1);
            if (pierwszy) {
                wiersz += obrot;
                pierwszy = false;
            } else {
                // Later turnovers of the same card are indented to the turnover column, so the
                // card fields appear only on the first row.
                wiersz = std::string(kSzerokoscWiersza, ' ') + obrot;
            }
            // A following line (the accounting currency) is shown once per table.
            if (UkryteMemoPomocnicze.IndexOf(nastepna) < 0) wiersz += "   " + nastepna;
            // The line is added even when it is already present; duplicates do not change IndexOf.
            UkryteMemoPomocnicze.Add(nastepna);
            Memo1.Add(wiersz);
            obroty.Add(obrot);
            wiersze = true;
        }
    } else {
        // An open card: no last report and no turnover yet.
        std::string otwarty = wiersz;
        // Overwrites 4 characters at offset 28 of the row with dashes, then inserts placeholder
        // dashes at position 53.
        otwarty.replace(28, 4, "----");
        Insert("----              --------", otwarty, 53);
        Memo1.Add(otwarty);
        Memo1.Add(std::string(25, ' '));
        Memo1.Add("Nośnik nie jest zamknięty");
        wiersze = true;
    }
    if (Holds(etykieta.Last(), "awaryj")) {
        // A closed card without turnover is still named before its closing line.
        if (opcje.WierszPrzedAwaria && !wiersze) Memo1.Add(wiersz);
        Memo1.Add(etykieta.Last());
        Memo1.Add(" ");
    }
}

void PokazTabeleNosnikow(const std::string& folderEtykiet, TLines& Memo1, TLines& UkryteMemo,
                         TLines& UkryteMemoPomocnicze, const OpcjeTabeli& opcje) {
    if (opcje.CzyscUkryteMemo) UkryteMemo.Clear();
    Memo1.Clear();
    UkryteMemoPomocnicze.Clear();
    TLines obroty;
    if (!folderEtykiet.empty()) {
        bool pierwsza = true;
        for (const auto& [n, plik] : PlikiEtykiet(folderEtykiet)) {
            // The header is written only before the first label that will be analysed, so a folder
            // with no usable label leaves Memo1 empty and gets the "Brak" line.
            if (n < 1 || n > opcje.OstatniaEtykieta || !fs::FileExists(plik)) continue;
            if (pierwsza) {
                Memo1.Add(kNaglowek);
                Memo1.Add(kKreska);
                pierwsza = false;
            }
            UkryteMemo.LoadFromFile(plik, LimitEtykiety);
            AnalizujEtykiete(UkryteMemo, Memo1, UkryteMemoPomocnicze, obroty, opcje);
        }
    }
    if (Memo1.Empty()) {
        Memo1.Add("Brak informacji o nośnikach");
        return;
    }
    // The total separator is omitted when the table ends with the open-card note.
    if (!Holds(Memo1.Last(), "nie jest zamknięty")) {
        Memo1.Add(std::string(kSzerokoscWiersza, ' ') + std::string(19, '-'));
        Memo1.Add("Suma");
    }

    // The totals work list: the turnovers of the rows written, nothing else.
    UkryteMemo.Clear();
    for (int i = 0; i < obroty.Count(); ++i)
        if (Holds(obroty[i], ",")) UkryteMemo.Add(TrimLeft(obroty[i]));
    // Each pass takes entry 0's symbol and deletes every entry holding it, entry 0 included, so
    // the list shrinks and the loop ends. The backward scan keeps the remaining indexes valid
    // while entries are deleted.
    while (!UkryteMemo.Empty()) {
        const std::string symbol = PobierzSymbolWaluty(UkryteMemo[0]);
        if (Trim(symbol).empty()) {
            // No symbol to total by (it would match no line, not even its own): dropped.
            UkryteMemo.Delete(0);
            continue;
        }
        std::int64_t suma = 0;
        for (int i = UkryteMemo.Count() - 1; i >= 0; --i) {
            if (!Holds(UkryteMemo[i], symbol)) continue;
            std::string wartosc = PobierzWartoscWaluty(UkryteMemo[i]);
            const auto p = wartosc.find(',');
            // Only the first comma is removed, so "12,50" becomes "1250" and CenaAnsi formats the
            // whole sum back.
            if (p != std::string::npos) wartosc.erase(p, 1);
            // The addition goes through uint64_t so it wraps instead of overflowing a signed
            // value; a negative result is then shown as an overflow.
            suma = static_cast<std::int64_t>(static_cast<std::uint64_t>(suma) +
                                             static_cast<std::uint64_t>(AnsiLongLong(wartosc)));
            UkryteMemo.Delete(i);
        }
        std::string wynik = suma < 0 ? "Przepełnienie wartości dla waluty " + symbol
                                     : CenaAnsi(IntToStr(suma)) + " " + symbol;
        DodajSpacje(wynik, kKoniecObrotu, SpacjePrzed);
        Memo1.Add(wynik);
        // After an overflow message the remaining currencies are not totalled.
        if (suma < 0) return;
    }
}

}  // namespace kw

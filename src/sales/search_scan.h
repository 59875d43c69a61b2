// The walk of the sales search over the loaded report lines: receipts end at a
// marker-4 line, invoices at a marker-12 line, and each of their sale items is
// handed to the search's item step. Also the footer scans that give an item
// its document's number, time, currency and (receipts) rate, and the name,
// letter and rate matches.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "sales/prints.h"
#include "sales/search_parse.h"

namespace plat {
class TLines;
class TStringList;
}  // namespace plat
namespace kw::raport {
class PostepPetli;
}

namespace kw {

// Search modes of "Wyszukaj" (RadioGroup1).
enum TrybWyszukiwania { WgNazwy = 0, WgSymbolu = 1, WgStawki = 2, WgNazwyISymbolu = 3, WgNazwyIStawki = 4 };

// What one search looks for, prepared once when it starts.
struct KryteriaWyszukiwania {
    int Tryb = WgNazwy;
    std::string Nazwa;          // prepared search name (PrzygotujNazwe)
    std::string Symbol;         // "A".."G"
    std::string Stawka;         // typed rate in its rate form
    bool NazwaWKasie = false;   // names compared after UsunZnakiNieznaczace
    bool CzescNazwy = true;     // part of a name suffices
    bool Nazwy() const { return Tryb == WgNazwy || Tryb == WgNazwyISymbolu || Tryb == WgNazwyIStawki; }
    bool Symbolu() const { return Tryb == WgSymbolu || Tryb == WgNazwyISymbolu; }
    bool Stawki() const { return Tryb == WgStawki || Tryb == WgNazwyIStawki; }
};

// The typed name as it is compared: normalised, or upper case without
// leading and trailing blanks.
std::string PrzygotujNazwe(const std::string& wpisana, bool nazwaWKasie);

// Whether the item matches; `NazwaZLinijki` gets the item's name as tested
// (name searches only). A receipt item's rate must have been completed by its
// footer scan first; `stawka` false leaves the rate untested.
bool PasujePozycja(const KryteriaWyszukiwania& k, const StructAnalizowanaLinijka& r, std::string& NazwaZLinijki,
                   bool stawka = true);

// A rate search cannot test a receipt item whose print kept no tax summary
// line of its letter (its rate stays the letter alone). True when the item is
// such one and would match but for its rate: the search says it left it out.
bool BezStawki(const KryteriaWyszukiwania& k, const StructAnalizowanaLinijka& r, std::string& NazwaZLinijki);

// The lines a search ends with when it left out items: BezStawki, or of prints of no known kind.
inline constexpr const char* TekstPozycjiBezStawki =
    " --- Pominięto pozycje paragonów bez podsumowania PTU, których stawki nie można ustalić --- ";
inline constexpr const char* TekstPozycjiNieustalonych =
    " --- Pominięto sprzedaż z wydruków bez zakończenia: nie wiadomo, czy to paragony, czy paragony anulowane --- ";
inline constexpr const char* TekstPozycjiNiepelnych =
    " --- Pominięto pozycje faktur, których nazwy lub stawki PTU nie ma w ich wydruku --- ";
// Followed by the documents they speak of ("00001/0027, FV 00002/0027") and " --- ".
inline constexpr const char* TekstPozycjiObcych =
    " --- Pominięto linie sprzedaży, które nie zgadzają się z sumą i podsumowaniem PTU dokumentów: ";
inline constexpr const char* TekstNiezgodnychSum = " --- Sprzedaż tych dokumentów nie zgadza się z ich sumą: ";
inline constexpr const char* TekstPowtorzonych = " --- Pominięto powtórzone wydruki dokumentów: ";
// Followed by the files and the reports they hold ("2014/03/17/0015.txt (0013)").
inline constexpr const char* TekstInnychRaportow = " --- Pominięto wydruki innych raportów w plikach: ";

// A line below a search's results that names what it speaks of: its text,
// the names in the order first met, and " --- ".
struct UwagaONazwach {
    const char* tekst;
    std::vector<std::string> nazwy;
    void Dodaj(std::string nazwa);          // once
    void Dopisz(plat::TLines& memo) const;  // nothing without a name
};

// A report file among the scanned lines: the line it begins at, and what a
// document of it takes from the file itself when its own lines are lost: the
// report number and the date of its daily report (its daily report's own, else
// the NNNN of the file's name and the day folder it lies in, dd-MM-yyyy).
struct PlikRaportu {
    int Poczatek = 0;
    std::string NumerRaportu;
    std::string Data;
    std::string Sciezka;          // its path below the card folder, as the search says it
    std::string NumerZNazwy;      // the NNNN of its name
    bool InnyRaport = false;      // its daily report is numbered other than its name says
    int Powtarza = -1;            // the file of the same daily report counted instead of it
};

// The files of `lista` (sorted paths below `folderKarty`, as the range search
// gave them), file f beginning at line poczatki[f] of the joined lines `m`,
// whose daily reports start at the lines `startyRaportow` (marker 3). A daily
// report held by two files is counted from one: the one whose name carries its
// number, else the first.
std::vector<PlikRaportu> PlikiRaportow(const plat::TStringList& lista, const std::vector<int>& poczatki,
                                       const std::string& folderKarty, const plat::TLines& m,
                                       const std::vector<int>& startyRaportow);

// What a search says below its results of files holding another report than
// their names say, and of files that repeat a report counted from another.
void DopiszUwagiPlikow(plat::TLines& memo, const std::vector<PlikRaportu>& pliki);

// The rate of each PTU letter as a report file's receipts print it in their
// tax summaries, or else as its daily report's rate table gives it: a
// letter's rate is the device's for the day, so a receipt item whose own
// print lost its summary takes it from there. Read once, when first asked.
class StawkiPliku {
public:
    StawkiPliku(const plat::TLines& m, const WydrukiPliku& w) : m_(m), wydruki_(w) {}
    // The letter completed with its rate, or the letter alone when no receipt prints it.
    std::string Stawka(const std::string& litera);

private:
    const plat::TLines& m_;
    const WydrukiPliku& wydruki_;
    bool czytane_ = false;
    std::array<std::string, 7> stawki_;
    const Wydruk* raport_ = nullptr;   // the file's daily report
};

// One receipt or invoice as the scan hands it to the item steps: its lines
// from `Poczatek` up to its item-end line `KoniecPozycji`. Its footer (from the
// item-end line to its closing line, or to its print's end without one) is
// read once for all its items.
class Dokument {
public:
    // Its print `w` as the split found it (its closing line: the split's, none when -1).
    Dokument(const plat::TLines& m, const Wydruk& w, std::string numerRaportuPliku, StawkiPliku* stawkiPliku = nullptr,
             int plik = -1)
        : Poczatek(w.Poczatek), KoniecPozycji(w.KoniecPozycji), Plik(plik), m_(m), zamkniecie_(w.Zamkniecie),
          koniecStopki_(w.KoniecStopki()), numerRaportuPliku_(std::move(numerRaportuPliku)), stawkiPliku_(stawkiPliku) {}
    const int Poczatek, KoniecPozycji;
    const int Plik;   // the index of its report file among the scanned ones; -1 when not known
    // Its rows add up to the sum it prints (or it kept none to tell).
    bool ZgodnaSuma = true;

    // Footer scan of a receipt item: StawkaPTU completed from its tax summary (its file's receipts' when its own was lost),
    // Waluta from "S U M A", number, report number and time from the closing
    // line. When its print (or file) ends before a closing line, the number is
    // empty, the time blank and the report number the file's own. True when
    // the closing line names the document: one whose number fits an integer.
    // A report number other than the one replaced clears *naglowek.
    bool StopkaParagonu(StructAnalizowanaLinijka& r, int* naglowek = nullptr);
    // Footer scan of the invoice item at line i: Waluta from the last
    // "Z A P Ł A T Y" line below it, "FV " + number, report number and (with
    // `godzina`) the time from the closing line; as for a receipt when its
    // print ends first.
    bool StopkaFaktury(int i, StructAnalizowanaLinijka& r, bool godzina, int* naglowek = nullptr);

private:
    struct Stopka {
        bool zamkniety = false;
        bool nazwany = false;   // closed, by a number of the integer range
        bool maWalute = false;
        std::string waluta, numer, raport, godzina;
    };
    Stopka czytaj(bool faktura);
    // A receipt item's rate letter completed from the tax summary.
    std::string stawkaZPodsumowania(std::string stawka) const;
    static bool zastosuj(const Stopka& s, StructAnalizowanaLinijka& r, bool godzina, int* naglowek);

    const plat::TLines& m_;
    const int zamkniecie_;     // its closing line, -1 without one
    const int koniecStopki_;   // the line after its closing line, or its print's end
    const std::string numerRaportuPliku_;
    StawkiPliku* const stawkiPliku_;
    bool paragonu_ = false, faktury_ = false;   // the footer was read as a receipt's / an invoice's
    Stopka stopka_;
    std::vector<std::pair<std::string, std::string>> stawki_;   // per PTU letter met, its completed rate
    int ostatniaZaplata_ = -1;   // the last "Z A P Ł A T Y" line among the invoice's items
};

// What a search does with each sale item the walk finds.
class KrokiPozycji {
public:
    virtual ~KrokiPozycji() = default;
    // A receipt's sale line; true ends the receipt (its other items are not tested).
    virtual bool PozycjaParagonu(int i, Dokument& d) = 0;
    virtual void PozycjaFaktury(int i, Dokument& d) = 0;
    // A sale line of a print that lost all below its sale lines amid the file:
    // a receipt's or a cancelled receipt's, which cannot be told. Never a sale.
    virtual void PozycjaNieustalona(int /*i*/) {}
    // An invoice item line without its name or rate line in its print: no sale of it.
    virtual void PozycjaNiepelna(const PozycjaNiepelna& /*p*/) {}
    // A sale line left out that the line `uwaga` speaks of, naming `nazwa`
    // there where the line matches: one its document's sum and tax summary
    // show is none of its rows (Obce), one of a copy of a document printed
    // into its file twice (Powtorzone), one of another report's print copied
    // into the file, counted with that report (InneRaporty).
    virtual void PozycjaPominieta(int /*i*/, UwagaONazwach& /*uwaga*/, const std::string& /*nazwa*/) {}

    // Matching items the search left out, said below its results.
    bool PominietoBezStawki = false;   // its rate could not be told (BezStawki)
    bool PominietoNieustalone = false;   // of a print of no known kind
    bool PominietoNiepelne = false;      // an invoice item without its name or rate line
    UwagaONazwach Obce{TekstPozycjiObcych}, Powtorzone{TekstPowtorzonych}, InneRaporty{TekstInnychRaportow};
    // The documents a search showed rows of that do not add up to their sums.
    UwagaONazwach Niezgodne{TekstNiezgodnychSum};
    // The row of the search's item, of document `d`, is shown: a document whose
    // rows do not add up to its sum is named below the results.
    void Pokazano(const Dokument& d, const StructAnalizowanaLinijka& r);
    void DopiszPominiete(plat::TLines& memo) const;
};

// The prints of a file split into `wydruki` that repeat a document whose rows
// are counted from another print: for each print, that print's index, -1 where
// its rows count. One document printed twice (the same closing line and
// kind) is counted from the print whose rows add up to the sum it kept, else
// one that kept no sum, else the one of most rows, else the first. A print
// without its item-end line, sum and closing line whose sale lines (an invoice
// item's with its name line) are the first ones of the print below, of its
// kind, which adds up to its own sum without them, is that print's start
// printed twice.
std::vector<int> Powtorzone(const plat::TLines& m, const WydrukiPliku& wydruki);

// Whether the sale line at i (a receipt's or an invoice's, of a print of no
// known kind or amid a daily report) matches but for its rate.
bool PasujeNieustalona(const KryteriaWyszukiwania& k, const plat::TLines& m, int i, std::string& NazwaZLinijki);
// Whether an invoice item line that is no sale of its print matches but for
// what its print lacks: its name where its name line is not there, its letter
// and rate where its rate line is not.
bool PasujeNiepelna(const KryteriaWyszukiwania& k, const plat::TLines& m, const PozycjaNiepelna& p,
                    std::string& NazwaZLinijki);

// The item steps of a search by criteria: the sale lines that are no sale
// are tested as far as they can be, and a match is said below the results.
class KrokiWyszukiwania : public KrokiPozycji {
public:
    KrokiWyszukiwania(const KryteriaWyszukiwania& k, const plat::TLines& m, std::string& NazwaZLinijki)
        : k_(k), m_(m), nazwaZLinijki_(NazwaZLinijki) {}
    void PozycjaNieustalona(int i) override {
        if (PasujeNieustalona(k_, m_, i, nazwaZLinijki_)) PominietoNieustalone = true;
    }
    void PozycjaNiepelna(const kw::PozycjaNiepelna& p) override {
        if (PasujeNiepelna(k_, m_, p, nazwaZLinijki_)) PominietoNiepelne = true;
    }
    void PozycjaPominieta(int i, UwagaONazwach& uwaga, const std::string& nazwa) override {
        if (PasujeNieustalona(k_, m_, i, nazwaZLinijki_)) uwaga.Dodaj(nazwa);
    }

protected:
    const KryteriaWyszukiwania& k_;
    const plat::TLines& m_;

private:
    std::string& nazwaZLinijki_;
};

// The document scan over `m`, the joined lines of the report files `pliki`:
// each file split into its prints (WydrukiPliku), and the sale lines of each
// receipt and invoice handed to `kroki` under that document. Data and the
// date-change flag are kept in `r` and `zmianaDaty`; a print dated by no date
// of its own takes its file's. False when the user stopped it.
bool SkanujDokumenty(const plat::TLines& m, const std::vector<PlikRaportu>& pliki, StructAnalizowanaLinijka& r,
                     int& zmianaDaty, raport::PostepPetli& postep, KrokiPozycji& kroki);

}  // namespace kw

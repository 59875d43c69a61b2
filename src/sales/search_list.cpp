// The five document-list searches: every receipt and invoice of the range that
// holds a matching sale item, listed once in ListBox_Paragony.
#include <unordered_set>

#include "core/text.h"
#include "reader/loop_progress.h"
#include "sales/search_window.h"

using namespace plat;

namespace kw {

namespace {

class KrokiListy final : public KrokiWyszukiwania {
public:
    KrokiListy(TWyszukiwanieSprzedazy& w, const KryteriaWyszukiwania& k, StructAnalizowanaLinijka& r)
        : KrokiWyszukiwania(k, w.UkryteMemo, w.NazwaZLinijki), w_(w), r_(r) {}

    // A matching item was found in a document without a number, which cannot be listed.
    bool BezNumeru = false;
    bool PozycjaParagonu(int i, Dokument& d) override {
        linijka_.assign(m_[i]);
        PobierzDaneZLinijkiParagonu(r_, linijka_, m_, i, nazwa_);
        bool zamkniety = false;
        if (k_.Stawki()) zamkniety = d.StopkaParagonu(r_);
        if (BezStawki(k_, r_, w_.NazwaZLinijki)) {
            PominietoBezStawki = true;
            return false;
        }
        if (!PasujePozycja(k_, r_, w_.NazwaZLinijki)) return false;
        if (!k_.Stawki()) zamkniety = d.StopkaParagonu(r_);
        if (!zamkniety) {
            BezNumeru = true;
            return false;
        }
        Pokazano(d, r_);
        dodaj("   " + r_.NrDokumentu + "/" + r_.NumerRaportu, d);
        return true;
    }

    void PozycjaFaktury(int i, Dokument& d) override {
        AnalizujPozycjeFaktury(r_, m_, i);
        if (PasujePozycja(k_, r_, w_.NazwaZLinijki)) PobierzNrFaktury(i, d);
    }

private:
    // The invoice's number and report from its closing line; its list item.
    void PobierzNrFaktury(int i, Dokument& d) {
        if (!d.StopkaFaktury(i, r_, false)) {
            BezNumeru = true;
            return;
        }
        Pokazano(d, r_);
        dodaj(r_.NrDokumentu + "/" + r_.NumerRaportu, d);
    }
    // Once per document. The list box's own search ignores letter case, so the
    // items seen are kept upper-cased; a set finds them without walking the list.
    // The click shows the document from the file it was found in.
    void dodaj(std::string pozycja, const Dokument& d) {
        if (!widziane_.insert(AnsiUpperCase(pozycja)).second) return;
        w_.ListBox_Paragony.Add(std::move(pozycja));
        w_.PlikiPozycji.push_back(d.Plik >= 0 ? w_.UkrytyListBox[d.Plik] : std::string());
    }
    std::unordered_set<std::string> widziane_;
    std::string linijka_, nazwa_;   // one sale line's room, kept from line to line

    TWyszukiwanieSprzedazy& w_;
    StructAnalizowanaLinijka& r_;
};

}  // namespace

void TWyszukiwanieSprzedazy::WyszukajParagony(const KryteriaWyszukiwania& k, const std::string& wpisanaNazwa) {
    Memo1.Clear();
    PlikiPozycji.clear();
    WczytajPlikiZZakresu(UkryteMemo, DateTimePicker1.Date(), DateTimePicker2.Date());
    if (PrzerwijOperacje == 1) return;

    if (k.Nazwy() && k.NazwaWKasie) {
        Memo1.Lines.Add("Sprzedaż towaru wg nazwy bez znaków nieznaczących");
        Memo1.Lines.Add(Label13.Caption());
    }
    std::string tytul;
    if (k.Nazwy() && !k.NazwaWKasie) tytul = "Sprzedaż towaru wg nazwy \"" + wpisanaNazwa + "\"";
    if (k.Tryb == WgSymbolu) tytul = "Sprzedaż towaru wg stawki PTU " + k.Symbol;
    if (k.Tryb == WgStawki) tytul = "Sprzedaż towaru wg stawki PTU o wartości " + k.Stawka + "%";
    if (!tytul.empty()) Memo1.Lines.Add(tytul);
    Memo1.Lines.Add(" ");
    Memo1.Lines.Add(LinijkaNosnika());
    pokazWyszukiwanie();

    StructAnalizowanaLinijka r;
    int zmianaDaty = 0;
    // The documents found reach the list in one step when the scan ends, however it ends.
    TListUpdate wstrzymanie(ListBox_Paragony);
    KrokiListy kroki(*this, k, r);
    raport::PostepPetli postep(&ProgressBar1, &PrzerwijOperacje);
    if (!SkanujDokumenty(UkryteMemo, PlikiWczytane, r, zmianaDaty, postep, kroki)) return;
    if (ListBox_Paragony.Count() == 0) {
        Memo1.Lines.Add("");
        Memo1.Lines.Add(kroki.BezNumeru ? " --- Sprzedaż według wybranych kryteriów znaleziono tylko w dokumentach bez "
                                          "numeru, których nie można pokazać --- "
                                        : " --- Brak sprzedaży według wybranych kryteriów --- ");
    } else if (kroki.BezNumeru) {
        Memo1.Lines.Add("");
        Memo1.Lines.Add(" --- Część sprzedaży znaleziono w dokumentach bez numeru, których nie można pokazać --- ");
    }
    kroki.DopiszPominiete(Memo1.Lines);
    DopiszUwagiPlikow(Memo1.Lines, PlikiWczytane);
}

}  // namespace kw

// The five result-table searches: the matching sale items of the range, one
// line each, grouped by daily report and date, with value and quantity totals.
#include "sales/search_table.h"

#include "core/text.h"
#include "reader/text_routines.h"
#include "reader/loop_progress.h"
#include "sales/search_window.h"

using namespace plat;

namespace kw {

namespace {
// The double quote put around the searched name in the table's title.
const char Q = '"';
// Two spaces followed by 114 dashes, drawn under each group's column heads and again above the
// totals line.
const std::string Regula = "  " + std::string(114, '-');
}  // namespace

// The digits are padded to at least five so a digit always stands before the comma, which goes
// four places from the right: 7 becomes "00007" and then "0,0007", while 123456 becomes "12,3456".
std::string CenaAnsi10k(std::int64_t ilosc) {
    if (ilosc < 0) return std::string("-").append(CenaAnsi10k(-ilosc));
    std::string t = IntToStr(ilosc);
    if (t.size() < 5) t.insert(0, 5 - t.size(), '0');
    t.insert(t.size() - 4, 1, ',');
    return t;
}

// The widths are 8 for the number, 42 for the name, 8 for the rate and 9 each for quantity, price
// and value; the column heads in naglowekGrupy are spaced to match them.
void FormatujLinijkeZestawienia(StructAnalizowanaLinijka& r, std::string& linijka) {
    DodajSpacje(r.NrDokumentu, 8, SpacjePrzed);
    DodajSpacje(r.Nazwa, 42, SpacjeZa);
    DodajSpacje(r.StawkaPTU, 8, SpacjeZa);
    DodajSpacje(r.Ilosc, 9, SpacjePrzed);
    DodajSpacje(r.Cena, 9, SpacjePrzed);
    DodajSpacje(r.Wartosc, 9, SpacjePrzed);
    linijka = "  " + r.Godzina + "  " + r.NrDokumentu + "   " + r.Nazwa + "  " + r.StawkaPTU + "  " + r.Ilosc + "  " +
              r.Cena + "  " + r.Wartosc + "  " + r.Waluta;
    // A minus in the value marks a voided line, and wiersz uses the same test to subtract the
    // line's quantity.
    if (Holds(r.Wartosc, "-")) linijka += " STORNO";
}

// The quantity text stands to the left of the value, which is padded to 22, and the whole line is
// padded to 103 so both numbers end under their columns; a quantity total of 15000 shows as
// "1,5000".
std::string LinijkaSumy(std::int64_t sumaIlosci, std::int64_t sumaWartosci) {
    std::string wartosc = CenaAnsi(IntToStr(sumaWartosci));
    DodajSpacje(wartosc, 22, SpacjePrzed);
    std::string s = CenaAnsi10k(sumaIlosci) + wartosc;
    DodajSpacje(s, 103, SpacjePrzed);
    return "Suma:" + s;
}

namespace {

// The item steps of a result table.
class KrokiZestawienia final : public KrokiWyszukiwania {
public:
    // The record and the date-change flag are the same objects WyszukajZestawienie passes to
    // SkanujDokumenty, so the scanner's parsing and its date changes are seen here.
    KrokiZestawienia(TWyszukiwanieSprzedazy& w, const KryteriaWyszukiwania& k, StructAnalizowanaLinijka& r,
                     int& zmianaDaty)
        : KrokiWyszukiwania(k, w.UkryteMemo, w.NazwaZLinijki), w_(w), r_(r), zmianaDaty_(zmianaDaty) {}

    // Every path returns false. In a rate search the footer is read before the test, because the
    // rate to test comes from it; in the other modes it is read only for an item that matched.
    bool PozycjaParagonu(int i, Dokument& d) override {
        linijka_.assign(m_[i]);
        PobierzDaneZLinijkiParagonu(r_, linijka_, m_, i, nazwa_);
        // These two show the name as it was tested.
        if ((k_.Tryb == WgNazwyISymbolu || k_.Tryb == WgNazwyIStawki) && !k_.NazwaWKasie) r_.Nazwa = Trim(r_.Nazwa);
        // The rate comes from the receipt's tax summary.
        if (k_.Stawki()) d.StopkaParagonu(r_, &naglowek_);
        // An item with no rate is dropped, and PominietoBezStawki is set to true.
        if (BezStawki(k_, r_, w_.NazwaZLinijki)) {
            PominietoBezStawki = true;
            return false;
        }
        if (!PasujePozycja(k_, r_, w_.NazwaZLinijki)) return false;
        if (!k_.Stawki()) d.StopkaParagonu(r_, &naglowek_);
        // Heads are written before the first item shown and again whenever the scanner flags a new
        // date; clearing the flag lets the next date change start a new group.
        if (naglowek_ == 0 || zmianaDaty_) {
            naglowekGrupy();
            zmianaDaty_ = 0;
        }
        wiersz(i, d);
        return false;
    }

    // DrukujLinijke_Faktura: the date change is not consulted for invoices.
    void PozycjaFaktury(int i, Dokument& d) override {
        // Unlike a receipt item, an invoice item has its footer read only after it matched, and it
        // starts a group only while no heads have been written.
        AnalizujPozycjeFaktury(r_, m_, i);
        if (!PasujePozycja(k_, r_, w_.NazwaZLinijki)) return;
        d.StopkaFaktury(i, r_, true, &naglowek_);
        if (naglowek_ == 0) naglowekGrupy();
        wiersz(i, d);
    }

private:
    // Setting naglowek_ to 1 keeps later items of the group from repeating the heads.
    void naglowekGrupy() {
        TLines& o = w_.Memo1.Lines;
        o.Add("");
        o.Add("Data: " + r_.Data + "   Numer raportu: " + r_.NumerRaportu);
        o.Add("  Godzina    Nr dok.   Nazwa                                       Stawka PTU    Ilość       Cena    "
              "Wartość  Waluta");
        o.Add(Regula);
        naglowek_ = 1;
    }

    // The value is added to its total with the comma removed. The quantity has its comma removed
    // and its units converted, is read as 32 bits, then widened and given the value's sign, so a
    // voided item lowers the quantity total too. A discount found after the item adds a line of
    // its own and adds its amount to the value total only.
    void wiersz(int i, const Dokument& d) {
        Pokazano(d, r_);
        FormatujLinijkeZestawienia(r_, w_.LinijkaZestawienia);
        w_.Memo1.Lines.Add(w_.LinijkaZestawienia);
        std::string wartosc = r_.Wartosc;
        UsunPrzecinek(wartosc);
        w_.SumaWartosci += StrToInt(wartosc);
        std::string ilosc = r_.Ilosc;
        UsunPrzecinekZmienJednostki(ilosc);
        const std::int32_t q = StrToInt(ilosc);
        w_.SumaIlosci += Holds(r_.Wartosc, "-") ? -std::int64_t{q} : std::int64_t{q};
        if (const auto rabat = SprawdzRabat(m_, i)) {
            w_.Memo1.Lines.Add(rabat->tekst);
            w_.SumaWartosci += rabat->kwota;
        }
    }

    TWyszukiwanieSprzedazy& w_;
    StructAnalizowanaLinijka& r_;
    int& zmianaDaty_;
    // Stays 0 until the heads of the current group are written.
    int naglowek_ = 0;
    std::string linijka_, nazwa_;   // one sale line's room, kept from line to line
};

}  // namespace

void TWyszukiwanieSprzedazy::WyszukajZestawienie(const KryteriaWyszukiwania& k, const std::string& wpisanaNazwa) {
    Memo1.Clear();
    // Totals are zeroed before loading, so if Esc stops the load the window is left with an empty
    // Memo1.
    SumaWartosci = 0;
    SumaIlosci = 0;
    WczytajPlikiZZakresu(UkryteMemo, DateTimePicker1.Date(), DateTimePicker2.Date());
    if (PrzerwijOperacje == 1) return;

    StructAnalizowanaLinijka r;
    int zmianaDaty = 0;
    pokazWyszukiwanie();

    // With the normalised-name option the title quotes Label13, the name without insignificant
    // characters; otherwise it quotes the name as typed.
    const std::string nazwa = k.NazwaWKasie ? "Sprzedaż towaru wg nazwy bez znaków nieznaczących " +
                                                  std::string(1, Q) + Label13.Caption() + Q
                                            : "Sprzedaż towaru wg nazwy " + std::string(1, Q) + wpisanaNazwa + Q;
    std::string tytul;
    switch (k.Tryb) {
    case WgNazwy: tytul = nazwa; break;
    case WgSymbolu: tytul = "Sprzedaż towaru wg stawki PTU " + k.Symbol; break;
    case WgStawki: tytul = "Sprzedaż towaru wg stawki PTU o wartości " + k.Stawka + "%"; break;
    case WgNazwyISymbolu:
        tytul = nazwa + (k.NazwaWKasie ? ", oraz" : " oraz") + " stawki PTU o symbolu " + k.Symbol;
        break;
    case WgNazwyIStawki: tytul = nazwa + " oraz stawki PTU o wartości " + k.Stawka + "%"; break;
    // An unknown mode leaves the title's first line empty.
    default: break;
    }
    Memo1.Lines.Add(tytul);
    Memo1.Lines.Add(" ");
    Memo1.Lines.Add(LinijkaNosnika());

    KrokiZestawienia kroki(*this, k, r, zmianaDaty);
    raport::PostepPetli postep(&ProgressBar1, &PrzerwijOperacje);
    // A scan that returns false leaves the table without totals or notes.
    if (!SkanujDokumenty(UkryteMemo, PlikiWczytane, r, zmianaDaty, postep, kroki)) return;

    // The title takes three lines and each group's heads add four more, so more than six lines
    // means at least one item was shown.
    if (Memo1.Lines.Count() > 6) {
        Memo1.Lines.Add("");
        Memo1.Lines.Add(Regula);
        Memo1.Lines.Add(LinijkaSumy(SumaIlosci, SumaWartosci));
    } else {
        Memo1.Lines.Add("");
        Memo1.Lines.Add(" --- Brak sprzedaży według wybranych kryteriów --- ");
    }
    kroki.DopiszPominiete(Memo1.Lines);
    DopiszUwagiPlikow(Memo1.Lines, PlikiWczytane);
}

}  // namespace kw

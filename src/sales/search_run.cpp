// "Szukaj": the checks of the criteria, the loading of the range, and the
// dispatch to the ten searches.
#include <vector>

#include "cardview/card_search.h"
#include "platform/app.h"
#include "platform/dialogs.h"
#include "core/text.h"
#include "reader/day_folders.h"
#include "reader/report_files.h"
#include "reader/text_routines.h"
#include "reader/file_join.h"
#include "reader/print_width.h"
#include "reader/loop_progress.h"
#include "sales/search_window.h"

using namespace plat;

namespace kw {

namespace {
// The refusal for an empty rate in rate mode; the name-and-rate refusal below spells its own text.
constexpr const char* PodajStawke = "Podaj wartość stawki PTU (%)";
}  // namespace

// BitBtn9Click holds the returned scope for its whole body, so the closing step given here belongs
// to each of its exits, refusals included.
TBusyScope TWyszukiwanieSprzedazy::BlokujPrzyciski() {
    // Every other input is held off too: the card panel would refill the lists
    // under the running search.
    return TBusyScope(*this, [this] { OdblokujPrzyciski(); });
}

// The memo comes back and the progress widgets go; focus moves to the field a refusal named, which
// is then forgotten so the next run does not move it again.
void TWyszukiwanieSprzedazy::OdblokujPrzyciski() {
    Memo1.Show();
    ProgressBar1.Hide();
    Label15.Hide();
    Label16.Hide();
    Label18.Hide();
    if (fokusPoSzukaniu_) fokusPoSzukaniu_->SetFocus();
    fokusPoSzukaniu_ = nullptr;
}

void TWyszukiwanieSprzedazy::BitBtn9Click() {
    // Reset before anything: WyszukajParagony gives up when this is 1 after loading, so a stop
    // left from the last run must not carry over.
    PrzerwijOperacje = 0;
    const TBusyScope zajety = BlokujPrzyciski();
    Memo1.Hide();
    // Checked before the list is cleared: a refused range leaves the previous list as it was.
    if (DateTimePicker1.Date() > DateTimePicker2.Date()) {
        ShowMessage("Data początkowa musi być wcześniejsza niż data końcowa!");
        return;
    }
    ListBox_Paragony.Clear();

    const bool lista = CheckBox_PokazParagon.Checked();
    const int tryb = RadioGroup1.ItemIndex();
    const std::string nazwa = Edit_Nazwa.Text();
    const std::string symbol = ComboBox_PTU.Text();
    std::string bezSpacji = Edit_Stawka.Text();
    UsunSpacje(bezSpacji);
    // The list-off rate search alone drops a trailing "%"; e.g. "0,00" becomes "0" (zeros after
    // the comma, then the comma), and "%" becomes "", which the rate check refuses.
    const std::string stawka = FormaStawki(Edit_Stawka.Text(), tryb == WgStawki && !lista);
    // Records the field; the focus moves there when the busy scope ends.
    auto odmowa = [this](const char* tekst, TEdit& pole) {
        ShowMessage(tekst);
        fokusPoSzukaniu_ = &pole;
    };
    // The name is not trimmed here, so blanks alone pass this check.
    if ((tryb == WgNazwy || tryb == WgNazwyISymbolu || tryb == WgNazwyIStawki) && nazwa.empty())
        return odmowa("Pusta nazwa!", Edit_Nazwa);
    if (tryb == WgStawki && stawka.empty()) return odmowa(PodajStawke, Edit_Stawka);
    // The typed text without blanks is checked, not its rate form: "," gives an empty form but
    // still passes.
    if (tryb == WgNazwyIStawki && bezSpacji.empty())
        return odmowa(lista ? "Podaj wartość stawki PTU (%)" : "Podaj wartość stawki PTU (%) ", Edit_Stawka);

    // A search that meets an unreadable day folder or report clears the memo, list, loaded lines
    // and file list, so no partial result stays shown.
    try {
        szukaj(tryb, lista, nazwa, symbol, stawka);
    } catch (const ENieczytelnaKarta& e) {
        // A day folder or report that cannot be read: no result that quietly
        // lacks its sales.
        Memo1.Clear();
        ListBox_Paragony.Clear();
        UkryteMemo = TLines();
        PlikiWczytane.clear();
        ShowMessage(e.Message());
    }
}

void TWyszukiwanieSprzedazy::szukaj(int tryb, bool lista, const std::string& nazwa, const std::string& symbol,
                                    const std::string& stawka) {
    // The check box picks the document list (WyszukajParagony) or the summary
    // (WyszukajZestawienie); any other mode index does nothing.
    switch (tryb) {
    case WgNazwy: lista ? WyszukajWgNazwyParagony(nazwa) : WyszukajWgNazwy(nazwa); break;
    case WgSymbolu: lista ? WyszukajWgSymboluParagony(symbol) : WyszukajWgSymbolu(symbol); break;
    case WgStawki: lista ? WyszukajWgStawkiParagony(stawka) : WyszukajWgStawki(stawka); break;
    case WgNazwyISymbolu:
        lista ? WyszukajWgNazwyISymboluParagony(nazwa, symbol) : WyszukajWgNazwyISymbolu(nazwa, symbol);
        break;
    case WgNazwyIStawki:
        lista ? WyszukajWgNazwyIStawkiParagony(nazwa, stawka) : WyszukajWgNazwyIStawki(nazwa, stawka);
        break;
    default: break;
    }
}

// The four holders are emptied first, so a stopped load leaves nothing from an earlier range.
void TWyszukiwanieSprzedazy::WczytajPlikiZZakresu(TLines& memo, TDateTime od, TDateTime do_) {
    UkrytyListBox.Clear();
    memo.Clear();
    PlikiWczytane.clear();
    UkryteMemoPomocnicze.Clear();
    // The day folders sought with the look of every card search: the bar
    // moving beside "Klawisz ESC - przerwij." from the first folder listed,
    // Esc asked about before the next one. Stopped, the search writes nothing
    // (PrzerwijOperacje stays 1).
    try {
        const TSzukanieKarty szukanie(*this, {&ProgressBar1, &Label18},
                                      [this] { return raport::Przerwac(&PrzerwijOperacje); });
        UstawSzerokosc(SzukajPlikowWDniach(PanelNosnika.FolderKarty(), od, do_, UkrytyListBox,
                                           szukanie.Opcje(PanelNosnika.Szukanie()), 1),
                       Label_szerokosc.get());
    } catch (const SzukanieKartyPrzerwane&) {
        return;
    }
    // Sorted before joining, so the files join in path order, which follows the YYYY/MM/DD
    // folders.
    UkrytyListBox.SetSorted(true);
    raport::PostepPetli postep(&ProgressBar1, &PrzerwijOperacje);

    // For the join the bar counts files; pokazWyszukiwanie later sets it to the line count for the
    // scan.
    ProgressBar1.SetMax(UkrytyListBox.Count());
    ProgressBar1.Show();
    ProgressBar1.SetPosition(0);
    Label18.Show();
    Label16.Hide();
    Label15.Show();
    Repaint({&ProgressBar1, &Label18, &Label16, &Label15});

    std::vector<int> poczatki, poczatkiPlikow;
    const bool wczytane = raport::DolaczPliki(UkrytyListBox, memo, poczatki, postep, false, 0, &poczatkiPlikow);
    // Built even when the join fails, from the starts gathered so far.
    PlikiWczytane = PlikiRaportow(UkrytyListBox, poczatkiPlikow, PanelNosnika.FolderKarty(), memo, poczatki);
    if (!wczytane) return;
    // Reached only when the join finished.
    Label15.Hide();
}

// The name is prepared only in the three name modes; e.g. "  Mleko " gives "MLEKO", and with
// NazwaWKasie "Mleko 2%" gives "MLEKO2".
KryteriaWyszukiwania TWyszukiwanieSprzedazy::kryteria(int tryb, std::string nazwa, std::string symbol,
                                                      std::string stawka) const {
    KryteriaWyszukiwania k;
    k.Tryb = tryb;
    // Both options are read once: changing them during a run changes nothing.
    k.NazwaWKasie = CheckBox_NazwaWKasie.Checked();
    k.CzescNazwy = CheckBox_CzescNazwy.Checked();
    k.Nazwa = k.Nazwy() ? PrzygotujNazwe(nazwa, k.NazwaWKasie) : std::string();
    k.Symbol = std::move(symbol);
    k.Stawka = std::move(stawka);
    return k;
}

// Label16 takes the place of Label15 and the bar now counts the loaded lines.
void TWyszukiwanieSprzedazy::pokazWyszukiwanie() {
    Label16.Show();
    Label15.Hide();
    ProgressBar1.Show();
    Label18.Show();
    ProgressBar1.SetMax(UkryteMemo.Count());
    ProgressBar1.SetPosition(0);
    Repaint({&Label16, &Label15, &ProgressBar1, &Label18});
}

// Reads captions that other code fills with the medium's period and report numbers.
std::string TWyszukiwanieSprzedazy::LinijkaNosnika() const {
    return "Nośnik nr " + ComboBox_NumerNosnika.Text() + " zawiera sprzedaż w okresie " + Label10.Caption() +
           " (Numery raportów od " + Label7.Caption() + " do " + Label8.Caption() + ")";
}

// The symbol and rate wrappers pass an empty name, so the result's title comes from the symbol or
// rate held in the criteria.
void TWyszukiwanieSprzedazy::WyszukajWgNazwy(std::string nazwa) {
    WyszukajZestawienie(kryteria(WgNazwy, nazwa, "", ""), nazwa);
}
void TWyszukiwanieSprzedazy::WyszukajWgSymbolu(std::string symbol) {
    WyszukajZestawienie(kryteria(WgSymbolu, "", symbol, ""), "");
}
void TWyszukiwanieSprzedazy::WyszukajWgStawki(std::string stawka) {
    WyszukajZestawienie(kryteria(WgStawki, "", "", stawka), "");
}
void TWyszukiwanieSprzedazy::WyszukajWgNazwyISymbolu(std::string nazwa, std::string symbol) {
    WyszukajZestawienie(kryteria(WgNazwyISymbolu, nazwa, symbol, ""), nazwa);
}
void TWyszukiwanieSprzedazy::WyszukajWgNazwyIStawki(std::string nazwa, std::string stawka) {
    WyszukajZestawienie(kryteria(WgNazwyIStawki, nazwa, "", stawka), nazwa);
}
void TWyszukiwanieSprzedazy::WyszukajWgNazwyParagony(std::string nazwa) {
    WyszukajParagony(kryteria(WgNazwy, nazwa, "", ""), nazwa);
}
void TWyszukiwanieSprzedazy::WyszukajWgSymboluParagony(std::string symbol) {
    WyszukajParagony(kryteria(WgSymbolu, "", symbol, ""), "");
}
void TWyszukiwanieSprzedazy::WyszukajWgStawkiParagony(std::string stawka) {
    WyszukajParagony(kryteria(WgStawki, "", "", stawka), "");
}
void TWyszukiwanieSprzedazy::WyszukajWgNazwyISymboluParagony(std::string nazwa, std::string symbol) {
    WyszukajParagony(kryteria(WgNazwyISymbolu, nazwa, symbol, ""), nazwa);
}
void TWyszukiwanieSprzedazy::WyszukajWgNazwyIStawkiParagony(std::string nazwa, std::string stawka) {
    WyszukajParagony(kryteria(WgNazwyIStawki, nazwa, "", stawka), nazwa);
}

}  // namespace kw

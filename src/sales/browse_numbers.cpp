// The chosen daily report loaded, and the receipt and invoice numbers it holds
// offered as the two ranges.
#include <cstdint>
#include <vector>

#include "core/datetime.h"
#include "platform/dialogs.h"
#include "core/text.h"
#include "reader/report_files.h"
#include "sales/browse_window.h"
#include "sales/documents.h"
#include "sales/prints.h"

using namespace plat;

namespace kw {

namespace {
// A wider range comes from a damaged closing line, not from a day's sales: it
// would put millions of items into the lists.
constexpr std::int64_t NajwiekszyZakres = 100000;
// The "/" of a closing line counted in the lists stands at position 1 to 9.
constexpr int PozycjaUkosnika = 9;
}  // namespace

void TPrzegladanieSprzedazy::PokazRaportyKarty() {
    for (TComboBox* c : {&ComboBox1, &ComboBox2, &ComboBox3, &ComboBox4, &ComboBox5}) c->Clear();
    if (ComboBox_NumerNosnika.Count() == 0) return;
    ShortDateFormat = "dd-MM-yyyy";
    const int od = StrToInt(Label7.Caption());
    const int doNr = StrToInt(Label8.Caption());
    for (int n = od; n <= doNr; ++n) ComboBox1.Add(IntToStr(n));
    ComboBox1.SetItemIndex(ComboBox1.Count() - 1);
    // The panel has just listed and sorted the card's report files into
    // UkrytyListBox, from the same folder: the list is used as it stands.
    WczytajWybranyRaport();
}

void TPrzegladanieSprzedazy::ComboBox1Change() { WczytajWybranyRaport(); }

void TPrzegladanieSprzedazy::WczytajWybranyRaport() {
    // Input held off while the file is read and scanned, an error included.
    TBusyScope zajety(*this);
    UkryteMemo.Clear();
    if (ComboBox1.Count() == 0) return;
    try {
        const int n = StrToInt(ComboBox1.Text());
        const int i = IndeksPlikuRaportu(UkrytyListBox, n);
        if (i >= 0) WczytajPlik(UkryteMemo, UkrytyListBox[i]);
    } catch (...) {
        // A report that cannot be read (past the load limit too) offers no
        // numbers: none of the report chosen before stays in the lists.
        UkryteMemo.Clear();
        wydruki_.Wyczysc();
        PokazNumery(ZnacznikKoniecPozycjiParagonu, ComboBox2, ComboBox3);
        PokazNumery(ZnacznikKoniecPozycjiFaktury, ComboBox4, ComboBox5);
        throw;
    }
    // Split once for both listings.
    wydruki_.Podziel(UkryteMemo, 0, UkryteMemo.Count());
    PokazNumery(ZnacznikKoniecPozycjiParagonu, ComboBox2, ComboBox3);
    PokazNumery(ZnacznikKoniecPozycjiFaktury, ComboBox4, ComboBox5);
}

void TPrzegladanieSprzedazy::PokazNumery(int znacznik, TComboBox& od, TComboBox& do_) {
    od.SetEnabled(false);
    do_.SetEnabled(false);
    std::int64_t pierwszy = 0, ostatni = 0;
    for (const Wydruk& w : wydruki_.Wydruki()) {
        // A document without its closing line gives no number ("Pokaż" says
        // so), nor one of another report copied into the file.
        if (w.ZnacznikDokumentu() != znacznik || w.Zamkniecie < 0 || w.Obcy) continue;
        if (const auto n = NumerDokumentu(UkryteMemo[w.Zamkniecie], PozycjaUkosnika)) {
            if (pierwszy == 0) pierwszy = *n;
            ostatni = *n;
        }
    }
    od.Clear();
    do_.Clear();
    if (pierwszy == 0 || ostatni < pierwszy) return;
    if (ostatni - pierwszy > NajwiekszyZakres) {
        // Said once per loading: the lists stay empty, and "Pokaż" then shows the report alone.
        const std::string rodzaj = znacznik == ZnacznikKoniecPozycjiParagonu ? "paragonów" : "faktur";
        ShowMessage("Zakres numerów " + rodzaj + " od " + IntToStr(pierwszy) + " do " + IntToStr(ostatni) +
                    " przekracza " + IntToStr(NajwiekszyZakres) + " numerów.\r\nLista " + rodzaj +
                    " pozostaje pusta.");
        return;
    }
    std::vector<std::string> numery;
    numery.reserve(static_cast<std::size_t>(ostatni - pierwszy + 1));
    for (std::int64_t k = pierwszy; k <= ostatni; ++k) numery.push_back(IntToStr(k));
    od.AddItems(numery);
    do_.AddItems(numery);
    od.SetItemIndex(0);
    do_.SetItemIndex(do_.Count() - 1);
    if (!CheckBox1.Checked()) {
        od.SetEnabled(true);
        do_.SetEnabled(true);
    }
}

}  // namespace kw

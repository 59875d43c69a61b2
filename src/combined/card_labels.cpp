// The card labels of a folder: which cards the device has, each card's range
// of daily-report numbers, the device's unique number, and the first report of
// a card's range that has no file in a folder.
#include <set>

#include "combined/combined_window.h"
#include "platform/app.h"
#include "platform/dialogs.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "reader/labels.h"
#include "reader/report_files.h"
#include "reader/text_routines.h"
#include "reports/loop_progress.h"

using namespace plat;

namespace kw {

namespace {

constexpr std::string_view Etykieta = "etykieta_";

// "0367-0712": the only form whose numbers the wizard reads.
bool zakresCzytelny(std::string_view z) {
    if (z.size() != 9 || z[4] != '-') return false;
    for (std::size_t i = 0; i < 9; ++i)
        if (i != 4 && !IsDigit(z[i])) return false;
    return true;
}

std::string nazwaEtykiety(int karta) { return std::string(Etykieta) + Format("%03d", karta) + ".txt"; }

}  // namespace

bool TRaportyLaczne::SzukajEtykietWFolderze(const std::string& folder) {
    Memo1.Clear();
    ListBox_Nosniki.Clear();
    bool czytelne = true;
    for (int karta = 1; karta <= 99; ++karta) {
        const std::string etykieta = fs::Resolve(fs::Join(folder, nazwaEtykiety(karta)));
        if (!fs::FileExists(etykieta)) continue;
        const std::string zakres =
            SprawdzNumeryRaportowWEtykiecie(etykieta, fs::Join(folder, std::string(Etykieta)));
        // A label whose numbers cannot be read leaves the wizard nothing to test.
        if (!zakresCzytelny(zakres)) czytelne = false;
        ListBox_Nosniki.Add(etykieta + " " + zakres);
    }
    if (ListBox_Nosniki.Count() > 0)
        StanLacznych().NumerOstatniegoNosnika = NumerKartyElementu(ListBox_Nosniki.Last());
    else
        Memo1.Lines.Add("Brak informacji o nośnikach");
    return czytelne;
}

std::string TRaportyLaczne::SprawdzNumeryRaportowWEtykiecie(const std::string& etykieta, const std::string& rdzen) {
    UkryteMemo.LoadFromFile(etykieta, LimitEtykiety);
    const std::string pierwszy = Copy(UkryteMemo[3], 20, 4);
    std::string ostatni = Copy(UkryteMemo[4], 17, 4);
    if (ostatni.empty()) {
        // An open card: its last report is the highest file of its folder.
        const std::string folder = rdzen.substr(0, rdzen.size() - Etykieta.size());
        UkrytyListBox.Clear();
        SzukajPliku(folder, UkrytyListBox, Szukanie(folder));
        UkrytyListBox.SetSorted(true);
        // A file whose name holds no number is passed over.
        for (int i = UkrytyListBox.Count() - 1; i >= 0 && ostatni.empty(); --i)
            if (NumerRaportuZeSciezki(UkrytyListBox[i])) {
                const std::string& p = UkrytyListBox[i];
                ostatni = p.substr(p.size() - 8, 4);
            }
        if (ostatni.empty()) {
            ShowMessage("Brak raportów z ostatniego nośnika w folderze!");
            return "0";
        }
    }
    return pierwszy + "-" + ostatni;
}

std::string TRaportyLaczne::SprawdzNumerUnikatowy(const std::string& etykieta) {
    Memo2.Clear();
    Memo2.LoadFromFile(etykieta, LimitEtykiety);
    const std::string_view linia = Memo2[1];
    return Copy(linia, Pos("nikatowym", linia) + 11, 12);
}

int TRaportyLaczne::NumerKartyElementu(const std::string& element) {
    const int L = static_cast<int>(element.size());
    return static_cast<int>(TekstNaLiczbe(Copy(element, L - 16, 3)));
}

int TRaportyLaczne::ElementKarty(int numer) const {
    for (int i = 0; i < ListBox_Nosniki.Count(); ++i)
        if (NumerKartyElementu(ListBox_Nosniki[i]) == numer) return i;
    return -1;
}

int TRaportyLaczne::SprawdzObecnoscRaportowWFolderze(const std::string& element, const std::string& folder) {
    UkrytyListBox.Clear();
    SzukajPliku(folder, UkrytyListBox, Szukanie(folder));
    UkrytyListBox.SetSorted(true);
    const int L = static_cast<int>(element.size());
    const int pierwszy = static_cast<int>(TekstNaLiczbe(Copy(element, L - 8, 4)));
    const int ostatni = static_cast<int>(TekstNaLiczbe(Copy(element, L - 3, 4)));

    Label11.SetCaption("Sprawdzam obecność raportów");
    Label11.Show();
    ProgressBar1.Show();
    Label2.Show();
    ProgressBar1.SetPosition(0);
    ProgressBar1.SetMax(std::max(0, ostatni - pierwszy));

    std::set<int> obecne;
    for (const std::string& p : UkrytyListBox.Items())
        if (const auto n = NumerRaportuZeSciezki(p)) obecne.insert(*n);

    raport::PostepPetli postep(&ProgressBar1, &StanLacznych().PrzerwijOperacje);
    int wynik = 0;
    for (int n = pierwszy; n <= ostatni; ++n) {
        if (postep.Krok(n - pierwszy + 1)) return 0;
        if (!obecne.count(n)) {
            wynik = n;
            break;
        }
    }
    Label11.SetCaption("Analizuję raporty...");
    Label11.Hide();
    return wynik;
}

}  // namespace kw

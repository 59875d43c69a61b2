// The card labels of a folder: which cards the device has, each card's range
// of daily-report numbers, the device's unique number, and the first report of
// a card's range that has no file in a folder.
#include <map>
#include <set>

#include "combined/combined_window.h"
#include "platform/dialogs.h"
#include "core/fs.h"
#include "core/text.h"
#include "reader/labels.h"
#include "reader/report_files.h"
#include "reader/text_routines.h"
#include "reader/loop_progress.h"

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

// A label's lines; one that is not a regular file (a FIFO, a device, a folder)
// is never opened, and one that cannot be read whole (past the label limit
// too) stops the step naming it.
void wczytajEtykiete(TLines& memo, const std::string& etykieta) {
    TLines wczytana;
    if (!fs::FileExists(etykieta) || !wczytana.AppendFile(etykieta, LimitEtykiety))
        throw ENieczytelnaKarta(std::string(TRaportyLaczne::TekstNieczytelnejEtykiety) + "\r\n" + etykieta);
    memo = std::move(wczytana);
}

}  // namespace

std::map<int, std::string> TRaportyLaczne::EtykietyWFolderze(const std::string& folder) {
    // Any kind of entry counts: one that is no file is a label that cannot be
    // read, not a lost card.
    std::map<int, std::string> etykiety = PlikiEtykiet(folder);
    std::erase_if(etykiety, [](const auto& e) { return e.first < 1 || e.first > 99; });
    return etykiety;
}

bool TRaportyLaczne::SzukajEtykietWFolderze(const std::string& folder) {
    Memo1.Clear();
    ListBox_Nosniki.Clear();
    bool czytelne = true;
    krokSzukania();
    for (const auto& karta : EtykietyWFolderze(folder)) {
        const std::string& etykieta = karta.second;
        krokSzukania();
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
    wczytajEtykiete(UkryteMemo, etykieta);
    const std::string pierwszy = Copy(UkryteMemo[3], 20, 4);
    std::string ostatni = Copy(UkryteMemo[4], 17, 4);
    if (ostatni.empty()) {
        // An open card: its last report is the highest file of its folder.
        const std::string folder = rdzen.substr(0, rdzen.size() - Etykieta.size());
        SzukajPlikowKarty(folder);
        // A file whose name holds no number is passed over.
        for (int i = UkrytyListBox.Count() - 1; i >= 0 && ostatni.empty(); --i)
            if (const auto n = NumerRaportuZeSciezki(UkrytyListBox[i])) ostatni = Format("%04d", *n);
        if (ostatni.empty()) {
            ShowMessage("Brak raportów z ostatniego nośnika w folderze!");
            return "0";
        }
    }
    return pierwszy + "-" + ostatni;
}

std::string TRaportyLaczne::SprawdzNumerUnikatowy(const std::string& etykieta, std::string* odczytany) {
    Memo2.Clear();
    krokSzukania();
    wczytajEtykiete(Memo2, etykieta);
    return NumerUnikatowy(Memo2, odczytany);
}

std::string TRaportyLaczne::NumerUnikatowy(const TLines& etykieta, std::string* odczytany) {
    if (odczytany) *odczytany = TekstNumeruUnikatowego(etykieta[1], OdczytNumeruUnikatowego::ZaNikatowym);
    return NumerUnikatowyZEtykiety(etykieta[1], OdczytNumeruUnikatowego::ZaNikatowym);
}

// An item is "<label path> <first>-<last>": the label's name and the range
// stand at fixed places from its end.
int TRaportyLaczne::NumerKartyElementu(const std::string& element) {
    const int L = static_cast<int>(element.size());
    return static_cast<int>(TekstNaLiczbe(Copy(element, L - 16, 3)));
}

TRaportyLaczne::ZakresRaportow TRaportyLaczne::ZakresElementu(const std::string& element) {
    const int L = static_cast<int>(element.size());
    return {TekstNaLiczbe(Copy(element, L - 8, 4)), TekstNaLiczbe(Copy(element, L - 3, 4))};
}

std::string TRaportyLaczne::EtykietaElementu(const std::string& element) {
    return element.substr(0, element.size() - 10);
}

std::vector<int> TRaportyLaczne::UtraconeNosniki() const {
    std::vector<int> brak;
    int nastepny = 1;
    for (const std::string& element : ListBox_Nosniki.Items()) {
        const int karta = NumerKartyElementu(element);
        for (; nastepny < karta; ++nastepny) brak.push_back(nastepny);
        nastepny = karta + 1;
    }
    return brak;
}

int TRaportyLaczne::ElementKarty(int numer) const {
    for (int i = 0; i < ListBox_Nosniki.Count(); ++i)
        if (NumerKartyElementu(ListBox_Nosniki[i]) == numer) return i;
    return -1;
}

int TRaportyLaczne::SprawdzObecnoscRaportowWFolderze(const std::string& element, const std::string& folder) {
    SzukajPlikowKarty(folder);
    // The files are listed: from here the bar counts.
    ProgressBar1.SetWorking(false);
    const ZakresRaportow zakres = ZakresElementu(element);
    const int pierwszy = static_cast<int>(zakres.pierwszy);
    const int ostatni = static_cast<int>(zakres.ostatni);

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
    int wynik = WszystkieObecne;
    for (int n = pierwszy; n <= ostatni; ++n) {
        if (postep.Krok(n - pierwszy + 1)) return WszystkieObecne;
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

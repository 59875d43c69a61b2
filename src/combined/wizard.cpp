// "Dalej   ": the two-state wizard that gathers the daily reports of every card
// of a device into Memo_Zbiorcze, the earlier cards from the folders the user
// points at, the last card from its remembered folder, and builds the report.
#include "combined/combined_window.h"
#include "platform/app.h"
#include "core/datetime.h"
#include "platform/dialogs.h"
#include "core/fs.h"
#include "core/text.h"
#include "reader/print_width.h"
#include "reader/report_files.h"
#include "reader/text_routines.h"
#include "reader/file_join.h"
#include "reader/loop_progress.h"

using namespace plat;

namespace kw {

namespace {

constexpr const char* PierwszyKrok = "Wybierz folder zawierający dane ostatniego nośnika.";
constexpr const char* BrakDanych = "Brak danych z nośników w wybranym folderze";

std::string pytanieONosnik(int n) { return "Wskaż folder zawierający dane nośnika numer " + IntToStr(n); }

std::string komunikatUtraconych(const std::vector<int>& karty) {
    const bool jeden = karty.size() == 1;
    std::string numery;
    for (const int k : karty) numery += (numery.empty() ? "" : ", ") + IntToStr(k);
    return std::string(jeden ? "Brak etykiety nośnika numer " : "Brak etykiet nośników numer ") + numery +
           " w folderze ostatniego nośnika.\r\nRaporty dobowe z " + (jeden ? "tego nośnika" : "tych nośników") +
           " nie zostaną ujęte w raporcie.";
}

bool przerwano() { return StanLacznych().PrzerwijOperacje == 1; }

}  // namespace

void TRaportyLaczne::BitBtn1Click() {
    ShortDateFormat = "dd-MM-yyyy";
    StanLacznych().PrzerwijOperacje = 0;
    // The folder the step reads: the folder list stays usable while it runs,
    // and a folder chosen meanwhile is the next step's.
    const std::string folder = DirectoryListBox1.Directory();
    StanLacznych().OstatniPodanyFolder = folder;
    StanLacznych().FolderGlownyPrzyPodaniu = FolderKopiiElektronicznej;
    try {
        // "Dalej", "Drukuj" and "Rodzaj" held off, the drive and folder lists
        // kept usable. Every way out of a step gives the wizard back to the
        // user: a refused folder, a stop, a bad date and an error alike.
        TBusyScope krok(
            *this,
            [this] {
                ProgressBar1.Hide();
                Label2.Hide();
                Label13.Hide();
                Label11.Hide();
                Memo1.Show();
            },
            {&DriveComboBox1, &DirectoryListBox1});
        // The card search's look from the first read of the card (a slow
        // card shows it at once), Esc heard before each folder and label.
        const TSzukanieKarty szukanie(*this, {&ProgressBar1, &Label2},
                                      [] { return raport::Przerwac(&StanLacznych().PrzerwijOperacje); });
        szukanie_ = &szukanie;
        folderListy_.clear();
        ScopeGuard poKroku([this] { szukanie_ = nullptr; });
        if (StanLacznych().StanKreatora == 0) krokOstatniegoNosnika(folder);
        else if (folderNosnikaPasuje(folder)) krokNosnika(folder);
    } catch (const SzukanieKartyPrzerwane&) {
        // Stopped (Esc, Yes) while a card was read: the step ends as a stop
        // does, nothing of that card taken.
    } catch (const ENieczytelnaKarta& e) {
        // A card folder or report that cannot be read: no report that quietly
        // lacks daily reports; the wizard starts again.
        Memo1.Clear();
        Memo_Zbiorcze = TLines();
        PoczatkiZbiorcze.clear();
        ZbiorczeOstatniego = TLines();
        PoczatkiOstatniego.clear();
        StanLacznych().StanKreatora = 0;
        Label1.SetCaption(PierwszyKrok);
        ShowMessage(e.Message());
    }
}

void TRaportyLaczne::krokOstatniegoNosnika(const std::string& folder) {
    StanRaportowLacznych& s = StanLacznych();
    Memo_Zbiorcze = TLines();
    PoczatkiZbiorcze.clear();
    ZbiorczeOstatniego = TLines();
    PoczatkiOstatniego.clear();
    s.NumerUnikatowyUrzadzenia.clear();
    s.NumerBiezacegoNosnika = 0;
    s.NumerOstatniegoNosnika = 0;
    // A new run: invoice rows only when this device's reports hold invoices.
    ZawieraFaktury = false;

    const bool czytelne = SzukajEtykietWFolderze(folder);
    // The device's unique number is the last card's label's; a label that holds
    // none of the device's form leaves nothing to tell the cards' devices apart.
    // The only label may have any card number. The labels were read in card
    // order, so UkryteMemo holds the last card's, read once.
    const std::string numer = ListBox_Nosniki.Count() == 0 || !czytelne ? std::string() : NumerUnikatowy(UkryteMemo);
    if (numer.empty()) {
        ShowMessage(BrakDanych);
        return;
    }

    if (ListBox_Nosniki.Count() == 1) {
        const std::string element = ListBox_Nosniki[0];
        Memo1.Hide();
        s.NumerUnikatowyUrzadzenia = numer;
        if (!kartaKompletna(element, folder) || !dolaczRaportyNosnika(Memo_Zbiorcze, PoczatkiZbiorcze)) return;
        Label13.Hide();
        zbudujRaport();
        return;
    }

    const std::string ostatni = ListBox_Nosniki.Last();
    if (!kartaKompletna(ostatni, folder)) return;
    // The last card is read now, as it was tested: its folder may be gone, or
    // its files changed, by the time the earlier cards have been given.
    if (!dolaczRaportyNosnika(ZbiorczeOstatniego, PoczatkiOstatniego)) return;
    wynikOstatniego_ = wynikListy_;
    s.StanKreatora = 1;
    s.NumerUnikatowyUrzadzenia = numer;
    s.NumerBiezacegoNosnika = NumerKartyElementu(ListBox_Nosniki[0]);
    Label1.SetCaption(pytanieONosnik(s.NumerBiezacegoNosnika));
    Label13.Hide();
}

bool TRaportyLaczne::folderNosnikaPasuje(const std::string& folder) {
    const StanRaportowLacznych& s = StanLacznych();
    const int N = s.NumerBiezacegoNosnika;
    krokSzukania();
    const auto etykiety = EtykietyWFolderze(folder);
    const auto etykieta = etykiety.find(N);
    if (etykieta == etykiety.end()) {
        ShowMessage("Folder nie zawiera danych nośnika " + IntToStr(N) + ". Wskaż inny folder");
        return false;
    }
    std::string odczytany;
    const std::string U = SprawdzNumerUnikatowy(etykieta->second, &odczytany);
    if (U != s.NumerUnikatowyUrzadzenia) {
        // A damaged number is named as it was read.
        ShowMessage(pytanieONosnik(N) + " urządzenia o numerze unikatowym " + s.NumerUnikatowyUrzadzenia +
                    " Wskazany folder zawiera dane z urządzenia o numerze unikatowym " + odczytany);
        return false;
    }
    return true;
}

void TRaportyLaczne::krokNosnika(const std::string& folder) {
    StanRaportowLacznych& s = StanLacznych();
    const int N = s.NumerBiezacegoNosnika;
    // Card N's item is found by its number: the labels may have gaps.
    const int k = ElementKarty(N);
    if (k < 0) {
        ShowMessage(BrakDanych);
        s.StanKreatora = 0;
        Label1.SetCaption(PierwszyKrok);
        return;
    }
    if (!kartaKompletna(ListBox_Nosniki[k], folder)) return;
    Label11.Hide();
    if (!dolaczRaportyNosnika(Memo_Zbiorcze, PoczatkiZbiorcze)) return;

    // The next card asked for is the next one the labels name.
    s.NumerBiezacegoNosnika = NumerKartyElementu(ListBox_Nosniki[k + 1]);
    Label1.SetCaption(pytanieONosnik(s.NumerBiezacegoNosnika));
    Label13.Hide();
    if (s.NumerBiezacegoNosnika != s.NumerOstatniegoNosnika) return;

    // The last card follows at once, as read in the first step. However this
    // part ends (the report, a stop, an error), the wizard starts again:
    // every card would otherwise be asked for past the last one.
    ScopeGuard odNowa([&s, this] {
        s.StanKreatora = 0;
        Label1.SetCaption(PierwszyKrok);
    });
    Memo1.Hide();
    dolaczOstatniNosnik();
    zbudujRaport();
}

void TRaportyLaczne::dolaczOstatniNosnik() {
    const int przesuniecie = Memo_Zbiorcze.Count();
    Memo_Zbiorcze.AddLines(ZbiorczeOstatniego, 0, ZbiorczeOstatniego.Count());
    for (const int p : PoczatkiOstatniego) PoczatkiZbiorcze.push_back(przesuniecie + p);
    ZbiorczeOstatniego = TLines();
    PoczatkiOstatniego.clear();
    // The report reads the lines at the width they were joined with, as the
    // last card's search left it.
    UstawSzerokosc(wynikOstatniego_, &Label_szerokosc);
}

bool TRaportyLaczne::kartaKompletna(const std::string& element, const std::string& folder) {
    const int brak = SprawdzObecnoscRaportowWFolderze(element, folder);
    if (przerwano()) return false;
    if (brak != WszystkieObecne) {
        ShowMessage("Brak raportu numer " + IntToStr(brak));
        return false;
    }
    // The last card's reports, looked at first, tell once whether the chosen
    // paper width reads them.
    if (StanLacznych().StanKreatora == 0) UwagaOSzerokosciRaportow(UkrytyListBox);
    return true;
}

namespace {

// The daily reports the labels give the cards after card `n`: the first card
// joined makes room for them all (the last card's lines, read in the first
// step, are joined at the end), so the joined lines are never moved.
std::size_t raportyPoKarcie(const TStringList& nosniki, int n) {
    std::size_t razem = 0;
    for (const std::string& e : nosniki.Items()) {
        if (TRaportyLaczne::NumerKartyElementu(e) <= n) continue;
        const auto [pierwszy, ostatni] = TRaportyLaczne::ZakresElementu(e);
        if (ostatni >= pierwszy) razem += ostatni - pierwszy + 1;
    }
    return razem;
}

}  // namespace

bool TRaportyLaczne::dolaczRaportyNosnika(TLines& cel, std::vector<int>& poczatki) {
    ProgressBar1.Show();
    Label2.Show();
    ProgressBar1.SetPosition(0);
    ProgressBar1.SetMax(UkrytyListBox.Count());
    Label13.Show();
    raport::PostepPetli postep(&ProgressBar1, &StanLacznych().PrzerwijOperacje);
    const StanRaportowLacznych& s = StanLacznych();
    const std::size_t dalsze = s.StanKreatora == 1 ? raportyPoKarcie(ListBox_Nosniki, s.NumerBiezacegoNosnika) : 0;
    const int linie = cel.Count();
    const std::size_t startow = poczatki.size();
    if (raport::DolaczPliki(UkrytyListBox, cel, poczatki, postep, false, dalsze)) return true;
    // Stopped: the card is asked for again, so what was joined of it goes, or
    // the next "Dalej" would join its first reports twice.
    cel.Truncate(linie);
    poczatki.resize(startow);
    return false;
}

void TRaportyLaczne::zbudujRaport() {
    // Cards whose labels the last card's folder lacks are left out: said once.
    const std::vector<int> utracone = UtraconeNosniki();
    if (!utracone.empty()) ShowMessage(komunikatUtraconych(utracone));
    if (RadioGroup2.ItemIndex() == 0) WyswietlRaportOkresowySkrocony();
    else if (RadioGroup2.ItemIndex() == 1) WyswietlRaportOkresowyPelny();
}

}  // namespace kw

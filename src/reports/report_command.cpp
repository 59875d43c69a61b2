// "Pokaż": checks the chosen range and runs one of the report drivers.
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "core/lines.h"
#include "core/text.h"
#include "reader/header.h"
#include "reader/print_width.h"
#include "reader/report_files.h"
#include "reports/periodic_window.h"

namespace kw {

using namespace plat;

bool TRaportyOkresoweFV::SprawdzPrzepekroczenieIlosciZerowanRAM() {
    return kw::SprawdzPrzepekroczenieIlosciZerowanRAM(FolderKarty(), UkryteMemo);
}

// The device header of the month chosen in ComboBox3, whatever the report
// type. A month without report files leaves it empty (its report is the empty one).
void TRaportyOkresoweFV::PobierzNaglowek() {
    Memo1.Clear();
    UkrytyListBox.Clear();
    UkryteMemo.Clear();
    UkryteMemoPomocnicze.Clear();
    std::string miesiac = ComboBox3.Text();   // YYYY\MM
    for (char& c : miesiac)
        if (c == '\\') c = '/';
    const TSzukanieKarty szukanie = SzukanieKarty();
    // The header's lines are told by their markers: read at the width just measured.
    UstawSzerokosc(SzukajPliku(FolderKarty() + miesiac, UkrytyListBox, szukanie.Opcje(Szukanie())), &Label_szerokosc);
    NaglowekOstatniegoRaportu(UkrytyListBox, MemoNaglowek);
}

void TRaportyOkresoweFV::BitBtn9Click() {
    IloscZmianWaluty = 0;
    PrzerwijOperacje = 0;
    ZawieraFaktury = false;
    if (ComboBox_NumerUnikatowy.Count() == 0 || ComboBox_NumerNosnika.Count() == 0) return;

    // Whatever error the press meets, no earlier report is left to be printed.
    Memo1.Clear();
    for (auto& z : ZmianaStawkiPTU) z = 0;
    try {
        // Building look from the first file read (the card may be slow) until
        // the driver returns, an error inside it included; what was written
        // stays in Memo1.
        const TBusyScope budowa = Budowa();
        Repaint();
        PrzekroczonoLimitZerowanRAM = SprawdzPrzepekroczenieIlosciZerowanRAM();
        PobierzNaglowek();

        Memo1.Clear();
        UkryteMemo.Clear();
        UkryteMemoPomocnicze.Clear();

        const bool pelny = RadioGroup2.ItemIndex() == 1;
        switch (RadioGroup1.ItemIndex()) {
        case 0:
            if (pelny) WyswietlRaportMiesiecznyPelny();
            else WyswietlRaportMiesiecznySkrocony();
            break;
        case 1:
            if (DateTimePicker1.Date() > DateTimePicker2.Date()) {
                ShowMessage("Data początkowa musi być wcześniejsza niż data końcowa!");
                return;
            }
            if (pelny) WyswietlRaportOkresowyPelny();
            else WyswietlRaportOkresowySkrocony();
            break;
        case 2:
            if (StrToInt(ComboBox6.Text()) > StrToInt(ComboBox7.Text())) {
                ShowMessage("Numer początkowy musi być mniejszy niż numer końcowy!");
                return;
            }
            if (pelny) WyswietlRaportWgNumerowPelny();
            else WyswietlRaportWgNumerowSkrocony();
            break;
        default:
            break;
        }
    } catch (const SzukanieKartyPrzerwane&) {
        // Stopped (Esc, Yes) while the card's files were sought: nothing was written.
        return;
    } catch (const ENieczytelnaKarta& e) {
        // The idle look is back; no report that lacks daily reports is left shown.
        Memo1.Clear();
        UkryteMemo = TLines();
        UkryteMemoPomocnicze = TLines();
        ShowMessage(e.Message());
        return;
    }

    if (ZFakturami() && IloscZmianWaluty > 0) {
        ShowMessage(Format("W zadanym zakresie raportu nastąpiła %d krotna zmiana waluty ewidencyjnej.\r\n"
                           "Raport został podzielony na %d rap. Oddzielnie dla każdej z walut.",
                           IloscZmianWaluty, IloscZmianWaluty + 1));
    }
}

}  // namespace kw

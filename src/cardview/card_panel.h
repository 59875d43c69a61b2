// The card panel: the group "Nośnik" of the periodic-report, browsing and
// search windows. It names the device and one of its cards, shows the card's
// report numbers and period, and fills the window's range controls from them.
// One component for every window; the windows differ only in OpcjePanelu.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "core/lines.h"
#include "reader/card_table.h"
#include "reader/labels.h"
#include "reader/report_files.h"

namespace kw {

// How a window's panel differs from the others.
struct OpcjePanelu {
    int Lewo = 8, Gora = 8;                          // place of the group "Nośnik" in its window
    std::string EtykietaNumeru = "Numer unikatowy kasy:";   // caption of Label1
    bool Podpowiedzi = false;                        // hints on "Odśwież" and "Informacja o nośnikach"
    // A folder that cannot be listed: the message and the window closed
    // (otherwise the panel just stays empty).
    bool KomunikatBleduListy = false;
    // The unique number from label line 1.
    OdczytNumeruUnikatowego Odczyt = OdczytNumeruUnikatowego::DoKoncaLinii;
    // Without a label file in the folder, unique numbers from the card-folder names.
    bool NumeryZNazwKatalogow = false;
    // The window works from the folder holding the card folders: a card's files
    // are in that folder + "LLL_DDDDDDDD.NNN/"; otherwise in the chosen folder.
    bool FolderBazowy = false;
    // Label digest check, with its notice Label12; a failed check hides the
    // window's report controls.
    bool KontrolaEtykiety = false;
    // Open card: a daily-report line with "ZAPIS" four lines above it takes its
    // date from eight lines above.
    bool RegulaZapis = true;
    OpcjeTabeli Tabela;                              // "Informacja o nośnikach"
};

OpcjePanelu OpcjePaneluOkresowegoFV();   // TRaportyOkresoweFV
OpcjePanelu OpcjePaneluOkresowego();     // TRaportyOkresowe
OpcjePanelu OpcjePaneluPrzegladania();   // TPrzegladanieSprzedazy
OpcjePanelu OpcjePaneluWyszukiwania();   // TWyszukiwanieSprzedazy

// What of its window the panel reads and fills. Pointers left null are not there.
struct ElementyOkna {
    // Window state.
    std::string* ZapamietanyFolderKopii = nullptr;
    std::string* WybranyNumerUnikatowy = nullptr;
    bool* PrzekroczonoLimitZerowanRAM = nullptr;    // periodic windows: cleared when a card is shown
    // Hidden work stores.
    plat::TStringList* UkrytyListBox = nullptr;
    plat::TLines* UkryteMemo = nullptr;
    plat::TLines* UkryteMemoPomocnicze = nullptr;
    plat::TLines* LinieMemo1 = nullptr;              // the card table goes into these lines (Memo1's)
    plat::TLabel* Label_szerokosc = nullptr;         // the print width found by the file search
    plat::TProgressBar* ProgressBar1 = nullptr;      // shown moving while the card's files are sought
    plat::TLabel* KlawiszEsc = nullptr;              // "Klawisz ESC - przerwij.", shown with it
    // Periodic windows: months, report numbers and dates of the card.
    plat::TComboBox* ComboBox3 = nullptr;
    plat::TComboBox* ComboBox6 = nullptr;
    plat::TComboBox* ComboBox7 = nullptr;
    plat::TDateTimePicker* DateTimePicker1 = nullptr;
    plat::TDateTimePicker* DateTimePicker2 = nullptr;
    // Shown exactly when the label check passes (with KontrolaEtykiety).
    std::vector<plat::TControl*> KontrolkiRaportu;
    // Browsing and search windows: their own ending in place of the month,
    // number and date lists; runs when the card's label and reports were read.
    std::function<void()> Ogon;
};

// The stores every window with the panel keeps under the same names: the folder
// remembered while the window is open, the hidden list of report files and the
// two hidden memos, and the lines of Memo1 that show the card table. A window
// adds what is its own.
template <class Okno>
ElementyOkna ElementyWspolne(Okno& okno) {
    ElementyOkna e;
    e.ZapamietanyFolderKopii = &okno.ZapamietanyFolderKopii;
    e.UkrytyListBox = &okno.UkrytyListBox;
    e.UkryteMemo = &okno.UkryteMemo;
    e.UkryteMemoPomocnicze = &okno.UkryteMemoPomocnicze;
    e.LinieMemo1 = &okno.Memo1.Lines;
    return e;
}

class TPanelNosnika {
public:
    TPanelNosnika(plat::TForm& okno, OpcjePanelu opcje, ElementyOkna elementy);
    TPanelNosnika(const TPanelNosnika&) = delete;
    TPanelNosnika& operator=(const TPanelNosnika&) = delete;

    const OpcjePanelu& Opcje() const { return opcje_; }

    plat::TGroupBox GroupBox1;
    plat::TLabel Label1{&GroupBox1, "Label1"};
    plat::TComboBox ComboBox_NumerUnikatowy{&GroupBox1, "ComboBox_NumerUnikatowy"};
    plat::TLabel Label2{&GroupBox1, "Label2"};
    plat::TComboBox ComboBox_NumerNosnika{&GroupBox1, "ComboBox_NumerNosnika"};
    std::unique_ptr<plat::TLabel> Label12;           // "Brak poprawnej etykiety nośnika." (label check only)
    plat::TGroupBox GroupBox2{&GroupBox1, "GroupBox2"};
    plat::TLabel Label3{&GroupBox2, "Label3"};
    plat::TLabel Label4{&GroupBox2, "Label4"};
    plat::TLabel Label5{&GroupBox2, "Label5"};
    plat::TLabel Label6{&GroupBox2, "Label6"};
    plat::TLabel Label7{&GroupBox2, "Label7"};
    plat::TLabel Label8{&GroupBox2, "Label8"};
    plat::TLabel Label9{&GroupBox2, "Label9"};
    plat::TLabel Label10{&GroupBox2, "Label10"};
    plat::TBitBtn BitBtn7{&GroupBox1, "BitBtn7"};
    plat::TBitBtn BitBtn8{&GroupBox1, "BitBtn8"};

    // "Odśwież": remembers the folder, reads the device's unique number from a
    // label file, then SprawdzNumeryNosnika.
    void BitBtn7Click();
    void ComboBox_NumerUnikatowyChange() {
        zgloszone_.clear();
        SprawdzNumeryNosnika();
    }
    // The cards of the chosen device into ComboBox_NumerNosnika; the card the
    // folder names is selected when it is listed, else the first.
    void SprawdzNumeryNosnika();
    void ComboBox_NumerNosnikaChange() {
        zgloszone_.clear();
        WyswietlInformacjeONosniku();
    }
    // Shows the chosen card and fills the window's range controls.
    void WyswietlInformacjeONosniku();
    // "Informacja o nośnikach": the card table in Memo1.
    void BitBtn8Click();

    // The folder of the chosen card, ending in "/": the chosen folder itself,
    // or (FolderBazowy) the base folder + "LLL_DDDDDDDD.NNN/". "" with no card chosen
    // in a base-folder window.
    std::string FolderKarty() const;
    // How the window's file search runs (the edition decides the width
    // measuring); a folder it cannot list stops the work, named.
    OpcjeSzukania Szukanie() const;
    // The card's report files below `folder` into `lista`, the window busy and
    // heard meanwhile (Esc closes it and stops the search with
    // SzukanieKartyPrzerwane); the width measured is then the program's and
    // shown in the window's width label.
    void SzukajPlikowKarty(const std::string& folder, plat::TStringList& lista);

private:
    void zbuduj();
    // WyswietlInformacjeONosniku; a folder of the card that cannot be listed raises.
    void pokazKarte();
    void pokazKontrolkiRaportu(bool widoczne);
    std::string dataKoncaOtwartejKarty(const std::string& plik, const std::string& poczatek);
    void wypelnijZakresy();
    // A folder that cannot be read, said once for what the user asked: a
    // window that reads the card twice as it opens repeats no box.
    void zglosNieczytelny(const std::string& komunikat);
    // The card shown empty, and the folder that cannot be read named.
    void pokazNieczytelna(const std::string& komunikat);
    plat::TForm& okno_;
    OpcjePanelu opcje_;
    ElementyOkna el_;
    std::string folderNosnikow_;
    std::string zgloszone_;         // the unreadable-folder message said since the user last asked
    std::string kartaSzerokosci_;   // the card (folder and chosen width) whose width was last looked at
};

}  // namespace kw

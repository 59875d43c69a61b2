// The periodic-report windows. TRaportyOkresoweFV is the window for devices
// that issue VAT invoices (the one the main window opens); TRaportyOkresowe is
// the same window for devices without invoices: it derives from it and differs
// only by its Wariant (captions, no label check, no Esc abort, works from the
// folder that holds the card folders, no invoice rows in the report text).
#pragma once

#include <cstdint>
#include <string>

#include "platform/controls.h"
#include "core/datetime.h"
#include "platform/line_memo.h"
#include "core/lines.h"
#include "platform/print.h"
#include "cardview/card_panel.h"
#include "cardview/card_search.h"
#include "reader/daily_sums.h"
#include "cardview/print_report.h"
#include "reports/report_text.h"

namespace kw {

class TRaportyOkresoweFV : public plat::TForm {
public:
    TRaportyOkresoweFV();
    ~TRaportyOkresoweFV() override;

    // OkresoweFV for this window, Okresowe for TRaportyOkresowe.
    const WariantRaportu Wariant;
    bool ZFakturami() const { return Wariant == WariantRaportu::OkresoweFV; }

    // --- Hidden work stores --------------------------------------------------
    plat::TLines UkryteMemo;             // one loaded file, then the lines of the run being built
    plat::TLines UkryteMemoPomocnicze;   // every line gathered for a report
    plat::TLines MemoNaglowek;           // the device header
    plat::TStringList UkrytyListBox;     // full paths of the report files found
    plat::TPrintDialog PrintDialog1;

    // --- Visible components (designer names) ---------------------------------
    plat::TRadioGroup RadioGroup1{this, "RadioGroup1"};
    plat::TComboBox ComboBox3{this, "ComboBox3"};
    plat::TDateTimePicker DateTimePicker1{this, "DateTimePicker1"};
    plat::TDateTimePicker DateTimePicker2{this, "DateTimePicker2"};
    plat::TComboBox ComboBox6{this, "ComboBox6"};
    plat::TComboBox ComboBox7{this, "ComboBox7"};
    plat::TRadioGroup RadioGroup2{this, "RadioGroup2"};
    plat::TBitBtn BitBtn9{this, "BitBtn9"};     // "Pokaż"
    plat::TBitBtn BitBtn10{this, "BitBtn10"};   // "Drukuj"
    plat::TLineMemo Memo1{this, "Memo1"};
    plat::TProgressBar ProgressBar1{this, "ProgressBar1"};
    plat::TLabel Label13{this, "Label13"};      // "Wczytuję pliki raportów z dysku..."
    plat::TLabel Label11{this, "Label11"};      // "Analizuję raporty...", drawn over Label13
    plat::TLabel Label14{this, "Label14"};      // "Klawisz ESC - przerwij." (never shown in TRaportyOkresowe)
    plat::TLabel Label_szerokosc{this, "Label_szerokosc"};   // serial-link edition only

    // --- Window state --------------------------------------------------------
    std::string ZapamietanyFolderKopii;
    bool ZawieraFaktury = false;
    std::int32_t FlagiStawekPTU[7]{};
    std::int32_t ZmianaStawkiPTU[7]{};
    bool PrzekroczonoLimitZerowanRAM = false;
    std::string BrakujaceNumeryRaportow;
    std::int32_t NumerRaportuOd = 0;
    std::int32_t NumerRaportuDo = 0;
    std::string WybranyNumerUnikatowy;           // "LLL_DDDDDDDD", set by the card panel
    // The abort request: 1 after Esc (this window only; the invoice-less window never sets it).
    int PrzerwijOperacje = 0;
    int IloscZmianWaluty = 0;

    // --- The card panel (GroupBox1 "Nośnik") -----------------------------------
    TPanelNosnika PanelNosnika;
    plat::TGroupBox& GroupBox1 = PanelNosnika.GroupBox1;
    plat::TLabel& Label1 = PanelNosnika.Label1;
    plat::TComboBox& ComboBox_NumerUnikatowy = PanelNosnika.ComboBox_NumerUnikatowy;
    plat::TLabel& Label2 = PanelNosnika.Label2;
    plat::TComboBox& ComboBox_NumerNosnika = PanelNosnika.ComboBox_NumerNosnika;
    plat::TLabel* const Label12 = PanelNosnika.Label12.get();   // null in TRaportyOkresowe
    plat::TGroupBox& GroupBox2 = PanelNosnika.GroupBox2;
    plat::TLabel& Label3 = PanelNosnika.Label3;
    plat::TLabel& Label4 = PanelNosnika.Label4;
    plat::TLabel& Label5 = PanelNosnika.Label5;
    plat::TLabel& Label6 = PanelNosnika.Label6;
    plat::TLabel& Label7 = PanelNosnika.Label7;    // first report number of the card
    plat::TLabel& Label8 = PanelNosnika.Label8;    // last report number of the card
    plat::TLabel& Label9 = PanelNosnika.Label9;    // number of reports
    plat::TLabel& Label10 = PanelNosnika.Label10;  // period "dd-mm-yyyy - dd-mm-yyyy"
    plat::TBitBtn& BitBtn7 = PanelNosnika.BitBtn7;   // "Odśwież"
    plat::TBitBtn& BitBtn8 = PanelNosnika.BitBtn8;   // "Informacja o nośnikach"

    // --- Handlers ---------------------------------------------------------------
    void FormCreate();
    void DopasujRozmiarOkna();
    void FormResize();
    void FormShow();
    void FormKeyDown(int& key);
    void FormKeyPress(char& key);
    void FormClose(plat::TCloseAction& action);
    void RadioGroup1Click();
    void BitBtn7Click() { PanelNosnika.BitBtn7Click(); }
    void BitBtn8Click() { PanelNosnika.BitBtn8Click(); }
    void ComboBox_NumerUnikatowyChange() { PanelNosnika.ComboBox_NumerUnikatowyChange(); }
    void ComboBox_NumerNosnikaChange() { PanelNosnika.ComboBox_NumerNosnikaChange(); }
    void SprawdzNumeryNosnika() { PanelNosnika.SprawdzNumeryNosnika(); }
    void WyswietlInformacjeONosniku() { PanelNosnika.WyswietlInformacjeONosniku(); }
    void BitBtn9Click();    // "Pokaż" (report_command.cpp)
    void BitBtn10Click();   // "Drukuj"
    // Prints the memo's lines (this window's member of the report printer).
    void DrukujRaport(plat::TLineMemo& memo);

    // --- Helpers for the report build ------------------------------------------
    // The folder of the chosen card, ending in "/" (the files every report reads).
    std::string FolderKarty() const { return PanelNosnika.FolderKarty(); }
    // How this window's file search runs (width measuring and Label_szerokosc by edition).
    OpcjeSzukania Szukanie() const { return PanelNosnika.Szukanie(); }
    // The card's files sought during "Pokaż", for the life of the object
    // returned: the bar moving, and Esc heard at once (the stop question in
    // the invoice window; SzukanieKartyPrzerwane on Yes).
    TSzukanieKarty SzukanieKarty();
    // The window state as the daily-report walk takes it.
    OknoRaportu StanOkna();
    // The window as the report text takes it.
    raport::OknoTekstu Tekst();
    // The building look for the life of the scope returned: Memo1 hidden, the
    // progress bar, Label14 and Label13 shown, input held off (Esc still
    // works); the idle look comes back on every exit path.
    plat::TBusyScope Budowa();
    void WygladBudowania();
    void WygladSpoczynku();

    // --- Report command, drivers and report text --------------------------------
    // Declared here, built in report_command.cpp, drivers.cpp, summary_blocks.cpp,
    // short_report.cpp and full_report.cpp. Helpers of the report build are
    // declared in this section only.
    void WyswietlRaportMiesiecznySkrocony();
    void WyswietlRaportMiesiecznyPelny();
    void WyswietlRaportOkresowySkrocony();
    void WyswietlRaportOkresowyPelny();
    void WyswietlRaportWgNumerowSkrocony();
    void WyswietlRaportWgNumerowPelny();
    bool SprawdzPrzepekroczenieIlosciZerowanRAM();
    void PobierzNaglowek();
    // The text of one run appended to Memo1 (TypRaportu 1..6).
    void DrukujRaport(plat::TLines& memo, int TypRaportu, plat::TDateTime Od, plat::TDateTime Do);
    // The start lines of the run handed to DrukujRaport, as the driver found
    // them while cutting the runs; the text then need not look for them again.
    // Set by a driver for one call only.
    const std::vector<int>* PoczatkiPrzebiegu = nullptr;
    // --- end of the report build section ------------------------------------------

protected:
    explicit TRaportyOkresoweFV(WariantRaportu wariant);

private:
    void zbudujFormularz();
    ElementyOkna elementyPanelu();
};

// The window for devices without VAT invoices.
class TRaportyOkresowe final : public TRaportyOkresoweFV {
public:
    TRaportyOkresowe();
};

}  // namespace kw

// The combined periodic report: one report over every card of a device whose
// cards were copied to separate folders. The user points at the last card's
// folder, then at each earlier card's folder, and presses "Dalej" after each.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "cardview/card_search.h"
#include "platform/controls.h"
#include "core/datetime.h"
#include "platform/folders.h"
#include "platform/line_memo.h"
#include "core/lines.h"
#include "platform/print.h"
#include "reader/report_files.h"
#include "reports/report_text.h"

namespace kw {

// What the window's unit keeps for the whole run, shared by every instance:
// a new window starts from what the last one left, except what FormShow and
// the wizard's first step reset.
struct StanRaportowLacznych {
    std::string WskazanyFolder;
    int StanKreatora = 0;                 // 0: the last card's folder comes next; 1: card NumerBiezacegoNosnika
    int NumerBiezacegoNosnika = 0;
    int NumerOstatniegoNosnika = 0;
    std::string NumerUnikatowyUrzadzenia;
    // The folder of the last "Dalej", and the main window's folder at that moment.
    std::string OstatniPodanyFolder;
    std::string FolderGlownyPrzyPodaniu;
    int PrzerwijOperacje = 0;
    std::int32_t NrRaportuOd = 0;
    std::int32_t NrRaportuDo = 0;
    std::int32_t FlagiStawekPTU[7]{};
    std::int32_t ZmianaStawkiPTU[7]{};
};
StanRaportowLacznych& StanLacznych();
// Back to the program's start (tests).
void ZerujStanLacznych();

class TRaportyLaczne : public plat::TForm {
public:
    TRaportyLaczne();
    ~TRaportyLaczne() override;

    // --- Hidden stores -------------------------------------------------------
    plat::TStringList ListBox_Nosniki;   // "<label path> <first>-<last>", one per card label
    plat::TLines Memo_Zbiorcze;          // every line of every report file of every card
    plat::TStringList UkrytyListBox;     // report files of one folder, sorted
    plat::TLines UkryteMemo;             // a label being read; the block handed to the report text
    plat::TLines Memo2;                  // a label read for the unique number
    plat::TPrintDialog PrintDialog1;
    // The start lines of the daily reports in Memo_Zbiorcze, noted while joining.
    std::vector<int> PoczatkiZbiorcze;
    // The last card's lines and start lines, read once in the first step and
    // joined after the earlier cards' in the last: whatever becomes of its
    // files meanwhile, the report holds them as they were tested.
    plat::TLines ZbiorczeOstatniego;
    std::vector<int> PoczatkiOstatniego;

    // --- Visible components (designer names) ---------------------------------
    plat::TDriveComboBox DriveComboBox1{this, "DriveComboBox1"};
    plat::TDirectoryListBox DirectoryListBox1{this, "DirectoryListBox1"};
    plat::TLabel Label3{this, "Label3"};
    plat::TPanel Panel1{this, "Panel1"};
    plat::TLabel Label1{&Panel1, "Label1"};
    plat::TBitBtn BitBtn1{&Panel1, "BitBtn1"};     // "Dalej   "
    plat::TRadioGroup RadioGroup2{this, "RadioGroup2"};
    plat::TBitBtn BitBtn10{this, "BitBtn10"};      // "Drukuj"
    plat::TLineMemo Memo1{this, "Memo1"};
    plat::TLabel Label_szerokosc{this, "Label_szerokosc"};   // serial-link edition only
    plat::TLabel Label11{this, "Label11"};
    plat::TLabel Label13{this, "Label13"};
    plat::TLabel Label2{this, "Label2"};
    plat::TProgressBar ProgressBar1{this, "ProgressBar1"};

    // --- Window state ----------------------------------------------------------
    bool ZawieraFaktury = false;

    // --- Handlers ---------------------------------------------------------------
    void FormCreate();
    void DopasujRozmiarOkna();
    void FormResize();
    void FormShow();
    void FormKeyDown(int& key);
    void FormKeyPress(char& key);
    void DirectoryListBox1Change();
    void DriveComboBox1Change();
    void DriveComboBox1DropDown();
    void BitBtn1Click();     // "Dalej   " (wizard.cpp)
    void BitBtn10Click();    // "Drukuj"

    // --- Card labels (card_labels.cpp) ------------------------------------------
    // The label of each card number in a folder, by any kind of entry with its
    // name. A folder that is there but cannot be listed raises ENieczytelnaKarta.
    static std::map<int, std::string> EtykietyWFolderze(const std::string& folder);
    // A label that is no regular file or cannot be read whole raises
    // ENieczytelnaKarta with this text and the label's path.
    static constexpr const char* TekstNieczytelnejEtykiety = "Nie można odczytać etykiety nośnika.";
    // False when a label's numbers cannot be read: the folder cannot be used.
    bool SzukajEtykietWFolderze(const std::string& folder);
    std::string SprawdzNumeryRaportowWEtykiecie(const std::string& etykieta, const std::string& rdzen);
    std::string SprawdzNumerUnikatowy(const std::string& etykieta, std::string* odczytany = nullptr);
    // The unique number in a label's lines (line 1, after "nikatowym"); the
    // text as read into `odczytany`.
    static std::string NumerUnikatowy(const plat::TLines& etykieta, std::string* odczytany = nullptr);
    // WszystkieObecne, or the first number of the item's range without a file.
    int SprawdzObecnoscRaportowWFolderze(const std::string& element, const std::string& folder);
    static constexpr int WszystkieObecne = -1;   // no report number can be negative
    // A ListBox_Nosniki item: its card number, its range of report numbers
    // (as written in the label, modulo 2^32) and its label's path.
    static int NumerKartyElementu(const std::string& element);
    struct ZakresRaportow {
        std::uint32_t pierwszy = 0, ostatni = 0;
    };
    static ZakresRaportow ZakresElementu(const std::string& element);
    static std::string EtykietaElementu(const std::string& element);
    // The card numbers below the last one that no label names (lost cards).
    std::vector<int> UtraconeNosniki() const;
    // The item of card `numer`; -1 when the folder has no label of that card.
    int ElementKarty(int numer) const;

    // --- Drivers and report text (drivers.cpp) ----------------------------------
    void WyswietlRaportOkresowySkrocony();
    void WyswietlRaportOkresowyPelny();
    void DrukujRaport(const plat::TLines& blok, int TypRaportu, plat::TDateTime Od, plat::TDateTime Do);
    // Prints the memo's lines (the report printer's combined preset).
    void DrukujRaport(plat::TLineMemo& memo);
    raport::OknoTekstu Tekst();
    OknoRaportu StanOkna();
    // The file search under one card's folder: a folder it cannot read stops
    // the step, and no folder link below the card is followed.
    OpcjeSzukania Szukanie(const std::string& folderKarty);
    // A card's report files sought into UkrytyListBox, sorted, once a step
    // (the open card's range and the presence test read one list), with the
    // step's look: the bar moving beside "Klawisz ESC - przerwij.", Esc heard
    // at once with the stop question (SzukanieKartyPrzerwane on Yes). The
    // width measured is then the program's.
    void SzukajPlikowKarty(const std::string& folder);

private:
    void zbudujFormularz();
    static std::vector<std::string> FolderyNaStart();
    // Steps of the wizard (wizard.cpp), each on the folder chosen when it
    // began, whatever the folder list shows meanwhile. False: the step stops
    // (a report is missing, or the user stopped it).
    bool kartaKompletna(const std::string& element, const std::string& folder);
    // The files of UkrytyListBox joined into `cel`, their start lines into `poczatki`.
    bool dolaczRaportyNosnika(plat::TLines& cel, std::vector<int>& poczatki);
    void zbudujRaport();
    void wyswietlRaport(int typ);
    void krokOstatniegoNosnika(const std::string& folder);
    // State 1: whether the folder holds card N's label with the device's
    // unique number (a message when not).
    bool folderNosnikaPasuje(const std::string& folder);
    void krokNosnika(const std::string& folder);
    // The last card's lines, read in the first step, after the earlier cards'.
    void dolaczOstatniNosnik();
    // Before each read of the card outside the file search (the label
    // listing, a label): the step's pass, so Esc is heard before it.
    void krokSzukania() const;
    // The start lines of the block handed to the report text.
    const std::vector<int>* poczatkiBloku_ = nullptr;
    // The running step's card-search look, from its first read to its end.
    const TSzukanieKarty* szukanie_ = nullptr;
    // The folder whose files UkrytyListBox holds in this step ("": none yet),
    // and the width measured from them.
    std::string folderListy_;
    WynikSzukania wynikListy_;
    // The width measured from the last card's files, made the program's again
    // when its lines are joined.
    WynikSzukania wynikOstatniego_;
};

}  // namespace kw

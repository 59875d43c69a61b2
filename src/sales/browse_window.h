// The browsing window: the prints of one daily-report file of a card (the
// daily report alone, or the receipts or invoices of a number range, with or
// without the other prints between them), shown as the device printed them
// and printed on request.
#pragma once

#include <string>

#include "platform/controls.h"
#include "platform/line_memo.h"
#include "core/lines.h"
#include "platform/print.h"
#include "cardview/card_panel.h"
#include "sales/prints.h"

namespace kw {

class TPrzegladanieSprzedazy : public plat::TForm {
public:
    TPrzegladanieSprzedazy();
    ~TPrzegladanieSprzedazy() override;

    // --- Hidden work stores --------------------------------------------------
    plat::TLines UkryteMemo;             // the chosen daily-report file
    plat::TLines UkryteMemoPomocnicze;   // the panel's work memo; the file of "Pokaż tylko raport"
    plat::TLines MemoNaglowek;           // the device header of a shown file
    plat::TStringList UkrytyListBox;     // full paths of the card's report files, sorted
    plat::TPrintDialog PrintDialog1;

    // --- The card panel (GroupBox1 "Nośnik") ---------------------------------
    std::string ZapamietanyFolderKopii;
    TPanelNosnika PanelNosnika;
    plat::TGroupBox& GroupBox1 = PanelNosnika.GroupBox1;
    plat::TComboBox& ComboBox_NumerUnikatowy = PanelNosnika.ComboBox_NumerUnikatowy;
    plat::TComboBox& ComboBox_NumerNosnika = PanelNosnika.ComboBox_NumerNosnika;
    plat::TGroupBox& GroupBox2 = PanelNosnika.GroupBox2;
    plat::TLabel& Label7 = PanelNosnika.Label7;      // first report number of the card
    plat::TLabel& Label8 = PanelNosnika.Label8;      // last report number of the card
    plat::TLabel& Label9 = PanelNosnika.Label9;
    plat::TLabel& Label10 = PanelNosnika.Label10;
    plat::TBitBtn& BitBtn7 = PanelNosnika.BitBtn7;   // "Odśwież"
    plat::TBitBtn& BitBtn8 = PanelNosnika.BitBtn8;   // "Informacja o nośnikach"

    // --- Visible components (designer names) ---------------------------------
    plat::TGroupBox GroupBox3{this, "GroupBox3"};    // "Raport fiskalny"
    plat::TLabel Label12{&GroupBox3, "Label12"};
    plat::TComboBox ComboBox1{&GroupBox3, "ComboBox1"};   // report numbers of the card
    plat::TCheckBox CheckBox1{&GroupBox3, "CheckBox1"};   // "Pokaż tylko raport"
    plat::TGroupBox GroupBox4{&GroupBox3, "GroupBox4"};   // "Paragony"
    plat::TCheckBox CheckBox_Paragony{&GroupBox4, "CheckBox_Paragony"};
    plat::TLabel Label11{&GroupBox4, "Label11"};
    plat::TComboBox ComboBox2{&GroupBox4, "ComboBox2"};
    plat::TLabel Label13{&GroupBox4, "Label13"};
    plat::TComboBox ComboBox3{&GroupBox4, "ComboBox3"};
    plat::TGroupBox GroupBox5{&GroupBox3, "GroupBox5"};   // "Faktury"
    plat::TCheckBox CheckBox_Faktury{&GroupBox5, "CheckBox_Faktury"};
    plat::TLabel Label16{&GroupBox5, "Label16"};
    plat::TComboBox ComboBox4{&GroupBox5, "ComboBox4"};
    plat::TLabel Label17{&GroupBox5, "Label17"};
    plat::TComboBox ComboBox5{&GroupBox5, "ComboBox5"};
    plat::TCheckBox CheckBox3{&GroupBox3, "CheckBox3"};   // the prints between the documents
    plat::TLabel Label22{&GroupBox3, "Label22"};
    plat::TBitBtn BitBtn9{this, "BitBtn9"};     // "Pokaż"
    plat::TBitBtn BitBtn10{this, "BitBtn10"};   // "Drukuj"
    plat::TLabel Label14{this, "Label14"};      // "Wczytuję pliki raportów z dysku..."
    plat::TLabel Label15{this, "Label15"};      // "Analizuję raporty...", over Label14
    plat::TProgressBar ProgressBar1{this, "ProgressBar1"};
    plat::TLabel Label18{this, "Label18"};      // "Klawisz ESC - przerwij.", while the card is read
    plat::TLabel Label_szerokosc{this, "Label_szerokosc"};   // serial-link edition only
    plat::TLineMemo Memo1{this, "Memo1"};   // a whole day of documents: drawn only where in sight

    // --- Handlers ---------------------------------------------------------------
    void FormCreate();
    void DopasujRozmiarOkna();
    void FormResize();
    void FormShow();
    void FormKeyPress(char& key);
    void FormClose(plat::TCloseAction& action);
    void CheckBox1Click();
    void CheckBox_ParagonyClick();
    void CheckBox_FakturyClick();
    void BitBtn10Click();   // "Drukuj"
    void BitBtn7Click() { PanelNosnika.BitBtn7Click(); }
    void BitBtn8Click() { PanelNosnika.BitBtn8Click(); }

    // --- The daily report and its document numbers (browse_numbers.cpp) ------
    void ComboBox1Change();

    // --- "Pokaż" (browse_show.cpp) -----------------------------------------------
    void BitBtn9Click();
    void PokazTylkoRaport(plat::TLines& memo, int nr);
    void PokazParagony(int pierwszy, int ostatni, int nr);
    void PokazParagonyINiefiskalne(int pierwszy, int ostatni, int nr);
    void PokazFaktury(int pierwszy, int ostatni, int nr);
    void PokazFakturyINiefiskalne(int pierwszy, int ostatni, int nr);

private:
    void zbudujFormularz();
    ElementyOkna elementyPanelu();
    // "Pokaż" inside its busy look.
    void pokaz();
    // The panel's ending for this window: the card's report numbers in
    // ComboBox1, the last one loaded and its document numbers listed.
    void PokazRaportyKarty();
    // The file of the report chosen in ComboBox1 into UkryteMemo, then both listings.
    void WczytajWybranyRaport();
    // The numbers of the documents of a kind among the prints of UkryteMemo (wydruki_).
    void PokazNumery(int znacznik, plat::TComboBox& od, plat::TComboBox& do_);
    // The display routines: kind marker 4 (receipts) or 12 (invoices).
    void PokazDokumenty(int znacznik, int pierwszy, int ostatni, int nr);
    void PokazDokumentyINiefiskalne(int znacznik, int pierwszy, int ostatni, int nr);
    // The report file of nr (UkrytyListBox) into `memo`; -1 when not listed.
    int WczytajPlikRaportu(int nr, plat::TLines& memo);
    void FazaAnalizy(int linii);
    void Postep(int linia);
    int krokPostepu_ = 1;
    // The prints of the file a listing or display walked last (its memory kept for the next).
    WydrukiPliku wydruki_;
    // After a display: the documents of the kind it could not offer, said
    // below it; `m` holds the lines wydruki_ was split from.
    void UwagiONiepokazanych(int znacznik, const plat::TLines& m);
};

}  // namespace kw

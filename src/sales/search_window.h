// The search window TWyszukiwanieSprzedazy: the sales of a range of days of one
// card searched by goods name, PTU letter, PTU rate, or name with letter or
// rate; the result is a table of the matching sale lines with totals, or the
// list of the receipts and invoices that hold them, each of which can be shown
// and printed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "core/datetime.h"
#include "platform/line_memo.h"
#include "core/lines.h"
#include "platform/print.h"
#include "cardview/card_panel.h"
#include "sales/search_parse.h"
#include "sales/search_scan.h"

namespace kw {

class TWyszukiwanieSprzedazy : public plat::TForm {
public:
    TWyszukiwanieSprzedazy();
    ~TWyszukiwanieSprzedazy() override;

    // --- Hidden work stores --------------------------------------------------
    plat::TLines UkryteMemo;             // the loaded report lines of the range
    std::vector<PlikRaportu> PlikiWczytane;   // the report files in UkryteMemo and where each begins
    plat::TLines UkryteMemoPomocnicze;   // one report file while a document is copied
    plat::TLines MemoNaglowek;           // the device header of a shown document
    plat::TStringList UkrytyListBox;     // sorted full paths of the report files loaded
    // The report file each item of ListBox_Paragony was found in, item by item.
    plat::blocks::Vector<std::string> PlikiPozycji;
    plat::TPrintDialog PrintDialog1;

    // --- Visible components (designer names) ---------------------------------
    plat::TRadioGroup RadioGroup1{this, "RadioGroup1"};   // "Wyszukaj", modes 0..4
    plat::TLabel Label17{this, "Label17"};                // "Nazwa:"
    plat::TEdit Edit_Nazwa{this, "Edit_Nazwa"};
    plat::TComboBox ComboBox_PTU{this, "ComboBox_PTU"};
    plat::TEdit Edit_Stawka{this, "Edit_Stawka"};
    plat::TLabel Label14{this, "Label14"};                // "%"
    plat::TLabel Label13{this, "Label13"};                // the normalised search name
    plat::TCheckBox CheckBox_CzescNazwy{this, "CheckBox_CzescNazwy"};
    plat::TCheckBox CheckBox_NazwaWKasie{this, "CheckBox_NazwaWKasie"};
    plat::TCheckBox CheckBox_PokazParagon{this, "CheckBox_PokazParagon"};
    plat::TBitBtn BitBtn9{this, "BitBtn9"};     // "Szukaj"
    plat::TBitBtn BitBtn10{this, "BitBtn10"};   // "Drukuj"
    plat::TGroupBox GroupBox3{this, "GroupBox3"};
    plat::TLabel Label11{&GroupBox3, "Label11"};   // "Od"
    plat::TDateTimePicker DateTimePicker1{&GroupBox3, "DateTimePicker1"};
    plat::TLabel Label12{&GroupBox3, "Label12"};   // "Do"
    plat::TDateTimePicker DateTimePicker2{&GroupBox3, "DateTimePicker2"};
    plat::TLineMemo Memo1{this, "Memo1"};   // a result table may run to a year of sales: drawn only where in sight
    plat::TListBox ListBox_Paragony{this, "ListBox_Paragony"};
    plat::TLabel Label15{this, "Label15"};   // "Wczytuję pliki raportów z dysku..."
    plat::TLabel Label16{this, "Label16"};   // "Trwa wyszukiwanie..."
    plat::TLabel Label18{this, "Label18"};   // "Klawisz ESC - przerwij."
    plat::TProgressBar ProgressBar1{this, "ProgressBar1"};
    // The print width found by the file search; the card-only edition has none.
    std::unique_ptr<plat::TLabel> Label_szerokosc;

    // --- Window state --------------------------------------------------------
    std::string LinijkaZestawienia;      // the last table line formatted
    std::string NazwaZLinijki;           // the name of the item last tested
    std::string ZapamietanyFolderKopii;  // written back when the window closes
    int PrzerwijOperacje = 0;            // 1 after Esc
    // Totals of a result table: grosze and 1/10000 units. 64 bits, so a busy
    // year cannot wrap them.
    std::int64_t SumaWartosci = 0;
    std::int64_t SumaIlosci = 0;

    // --- The card panel (GroupBox1 "Nośnik") -----------------------------------
    TPanelNosnika PanelNosnika;
    plat::TGroupBox& GroupBox1 = PanelNosnika.GroupBox1;
    plat::TComboBox& ComboBox_NumerUnikatowy = PanelNosnika.ComboBox_NumerUnikatowy;
    plat::TComboBox& ComboBox_NumerNosnika = PanelNosnika.ComboBox_NumerNosnika;
    plat::TGroupBox& GroupBox2 = PanelNosnika.GroupBox2;
    plat::TLabel& Label7 = PanelNosnika.Label7;    // first report number of the card
    plat::TLabel& Label8 = PanelNosnika.Label8;    // last report number of the card
    plat::TLabel& Label10 = PanelNosnika.Label10;  // period "dd-mm-yyyy - dd-mm-yyyy"
    plat::TBitBtn& BitBtn7 = PanelNosnika.BitBtn7;   // "Odśwież"
    plat::TBitBtn& BitBtn8 = PanelNosnika.BitBtn8;   // "Informacja o nośnikach"

    // --- Handlers --------------------------------------------------------------
    void FormCreate();
    void FormShow();
    void FormResize();
    void FormClose(plat::TCloseAction& action);
    void FormKeyPress(char& key);
    void FormKeyDown(int& key);
    void DopasujRozmiarOkna();
    void RadioGroup1Click();
    void BitBtn9Click();    // "Szukaj" (search_run.cpp)
    void szukaj(int tryb, bool lista, const std::string& nazwa, const std::string& symbol, const std::string& stawka);
    void Edit_NazwaChange();
    void CheckBox_NazwaWKasieClick();
    // The window held for a search, on every way out until the scope ends
    // (an error included, before its box shows): "Szukaj", "Drukuj",
    // "Odśwież", "Informacja o nośnikach" and every other input off, Esc still
    // heard. The controls then come back as they were, and OdblokujPrzyciski
    // puts back the idle look.
    plat::TBusyScope BlokujPrzyciski();
    // The idle look after a search: Memo1 shown, the progress hidden, the
    // focus in the edit a refused criterion names.
    void OdblokujPrzyciski();

    // --- Loading and the searches (search_run.cpp) -----------------------------------
    // Every report file of the days from `od` to `do_` into `memo`, in path order.
    void WczytajPlikiZZakresu(plat::TLines& memo, plat::TDateTime od, plat::TDateTime do_);
    // Result tables.
    void WyszukajWgNazwy(std::string nazwa);
    void WyszukajWgSymbolu(std::string symbol);
    void WyszukajWgStawki(std::string stawka);
    void WyszukajWgNazwyISymbolu(std::string nazwa, std::string symbol);
    void WyszukajWgNazwyIStawki(std::string nazwa, std::string stawka);
    // Document lists.
    void WyszukajWgNazwyParagony(std::string nazwa);
    void WyszukajWgSymboluParagony(std::string symbol);
    void WyszukajWgStawkiParagony(std::string stawka);
    void WyszukajWgNazwyISymboluParagony(std::string nazwa, std::string symbol);
    void WyszukajWgNazwyIStawkiParagony(std::string nazwa, std::string stawka);

    // --- Found documents (search_show.cpp) ---------------------------------------
    void ListBox_ParagonyClick();
    void PokazParagon(std::string numerRaportu, std::string numerDokumentu);
    void PokazFakture(std::string numerRaportu, std::string numerDokumentu);
    void BitBtn10Click();   // "Drukuj"
    // A result table, one column per page in Courier New 7.
    void DrukujTekst(const plat::TLines& memo);

private:
    plat::TEdit* fokusPoSzukaniu_ = nullptr;
    void zbudujFormularz();
    ElementyOkna elementyPanelu();
    KryteriaWyszukiwania kryteria(int tryb, std::string nazwa, std::string symbol, std::string stawka) const;
    // The table and list searches, one routine each for the five modes.
    void WyszukajZestawienie(const KryteriaWyszukiwania& k, const std::string& wpisanaNazwa);
    void WyszukajParagony(const KryteriaWyszukiwania& k, const std::string& wpisanaNazwa);
    // The searching look: Label16, the bar at 0 of the loaded lines, Label18.
    void pokazWyszukiwanie();
    // The title's last line: the card, its period and report numbers.
    std::string LinijkaNosnika() const;
    // `plik`: the report file to show it from; empty: the file of the report number.
    void pokazDokument(const std::string& numerRaportu, const std::string& numerDokumentu, bool faktura,
                       const std::string& plik = {});
};

}  // namespace kw

// The main menu window: the report buttons, the electronic-copy folder choice,
// the card check and the control-number group.
#pragma once

#include <string>

#include "platform/controls.h"
#include "platform/folders.h"
#include "core/settings.h"
#include "core/thread.h"

namespace kw {

// The settings store of the current user ("Options"/"Path": the chosen folder).
plat::TRegistryIniFile& RejestrUstawien();

// The path with exactly one trailing separator, or the empty text. The root
// stays the root; a relative path becomes absolute against the start folder.
std::string DodajUkosnik(const std::string& path);

class TMenuGlowne : public plat::TForm {
public:
    TMenuGlowne();

    plat::TPanel PanelMenu{this, "PanelMenu"};
    plat::TImage Image1{&PanelMenu, "Image1"};
    plat::TBitBtn BitBtn1{&PanelMenu, "BitBtn1"};
    plat::TBitBtn BitBtn2{&PanelMenu, "BitBtn2"};
    plat::TBitBtn BitBtn3{&PanelMenu, "BitBtn3"};
    plat::TBitBtn BitBtn4{&PanelMenu, "BitBtn4"};
    plat::TBitBtn BitBtn6{&PanelMenu, "BitBtn6"};
    plat::TLabel Label1{this, "Label1"};
    plat::TEdit Edit1{this, "Edit1"};
    plat::TLabel Label3{this, "Label3"};
    plat::TLabel Label4{this, "Label4"};
    plat::TDriveComboBox DriveComboBox1{this, "DriveComboBox1"};
    plat::TDirectoryListBox DirectoryListBox1{this, "DirectoryListBox1"};
    plat::TLabel Label5{this, "Label5"};
    plat::TButton Button1{this, "Button1"};
    plat::TGroupBox GroupBox1{this, "GroupBox1"};
    plat::TButton Button3{&GroupBox1, "Button3"};
    plat::TButton Button2{&GroupBox1, "Button2"};
    plat::TButton Button4{&GroupBox1, "Button4"};
    plat::TRadioGroup RadioGroup_WyborUrzadzenia{this, "RadioGroup_WyborUrzadzenia"};
    plat::TRadioGroup SzerokoscWydruku{this, "SzerokoscWydruku"};
    plat::TLabel Label6{this, "Label6"};
    plat::TLabel Label2{this, "Label2"};   // version label of the card-only edition

    void BitBtn1Click();
    void ZerujPodswietleniePrzyciskow();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn6Click();
    void Button1Click();
    void WatekSprawdzaniaZakonczony(plat::TThread* watek);
    void Edit1Change();
    void FormCreate();
    void FormKeyPress(char& key);
    void DriveComboBox1Change();
    void DirectoryListBox1DblClick();
    void DriveComboBox1DropDown();
    void FormShow();
    void SzerokoscWydrukuClick();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void FormClose(plat::TCloseAction& action);

    // The card-check worker of the last press while it runs; null once it has ended.
    plat::TThreadRef BiezacyWatekKarty;

    // The pressed report button: bold and underlined; the others bold.
    void ZaznaczPrzycisk(plat::TBitBtn& b);

private:
    void zbudujFormularz();
    void przywrocFolder();
    // Steps shared by the report buttons: the folder normalised and shown, and
    // tested when the command needs it. False when the command must stop.
    bool przygotujFolder();
};

}  // namespace kw

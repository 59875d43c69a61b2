// The receipt control-number window: the figures of a printed receipt,
// cancelled receipt or VAT invoice and its control number; tells whether they match.
#pragma once

#include "platform/controls.h"
#include "platform/grid.h"
#include "platform/maskedit.h"

namespace kw {

class TNrKontrolnyPar : public plat::TForm {
public:
    TNrKontrolnyPar();

    plat::TLabel Label1{this, "Label1"};   // heading
    plat::TBitBtn BitBtn1{this, "BitBtn1"};
    plat::TLabel Label3{this, "Label3"};
    plat::TMaskEdit MaskEdit1{this, "MaskEdit1"};
    plat::TLabel Label4{this, "Label4"};
    plat::TLabel Label5{this, "Label5"};
    plat::TLabel Label6{this, "Label6"};
    plat::TEdit Edit1{this, "Edit1"};
    plat::TStringGrid StringGrid1{this, "StringGrid1"};
    plat::TCheckBox CheckBox1{this, "CheckBox1"};
    plat::TCheckBox CheckBox2{this, "CheckBox2"};
    plat::TLabel Label7{this, "Label7"};
    plat::TEdit Edit5{this, "Edit5"};
    plat::TLabel Label8{this, "Label8"};
    plat::TEdit Edit2{this, "Edit2"};
    plat::TLabel Label9{this, "Label9"};
    plat::TEdit Edit3{this, "Edit3"};
    plat::TLabel Label10{this, "Label10"};
    plat::TLabel Label11{this, "Label11"};
    plat::TEdit Edit4{this, "Edit4"};
    plat::TLabel Label12{this, "Label12"};
    plat::TLabel Label13{this, "Label13"};
    plat::TMaskEdit MaskEdit2{this, "MaskEdit2"};
    plat::TLabel Label14{this, "Label14"};
    plat::TLabel Label15{this, "Label15"};
    plat::TMaskEdit MaskEdit3{this, "MaskEdit3"};
    plat::TLabel Label16{this, "Label16"};
    plat::TMaskEdit MaskEdit4{this, "MaskEdit4"};
    plat::TLabel Label17{this, "Label17"};
    plat::TMaskEdit MaskEdit5{this, "MaskEdit5"};
    plat::TButton Button1{this, "Button1"};
    plat::TButton Button2{this, "Button2"};
    plat::TLabel Label2{this, "Label2"};   // "Wzor": sets the grid's row height

    void FormShow();
    void UstawPolaParagonu();
    void CheckBox1Click() { UstawPolaParagonu(); }
    void CheckBox2Click() { UstawPolaParagonu(); }
    void FormKeyDown(int& key);
    void Button1Click();
    void Button2Click();
    void BitBtn1Click();

private:
    void zbudujFormularz();
    void sprawdzLokalnie();
    void wyslijDoUrzadzenia();
};

extern TNrKontrolnyPar* NrKontrolnyPar;

}  // namespace kw

// The daily-report control-number window: the figures of a printed daily
// report and the control number under it; tells whether they match.
#pragma once

#include "platform/controls.h"
#include "platform/grid.h"
#include "platform/maskedit.h"

namespace kw {

class TNrKontrolnyRapDobowego : public plat::TForm {
public:
    TNrKontrolnyRapDobowego();

    plat::TLabel Label1{this, "Label1"};   // heading
    plat::TBitBtn BitBtn1{this, "BitBtn1"};
    plat::TLabel Label3{this, "Label3"};
    plat::TMaskEdit MaskEdit1{this, "MaskEdit1"};
    plat::TLabel Label4{this, "Label4"};
    plat::TLabel Label5{this, "Label5"};
    plat::TEdit Edit1{this, "Edit1"};
    plat::TStringGrid StringGrid1{this, "StringGrid1"};
    plat::TStringGrid StringGrid2{this, "StringGrid2"};
    plat::TLabel Label6{this, "Label6"};
    plat::TEdit Edit2{this, "Edit2"};
    plat::TLabel Label7{this, "Label7"};
    plat::TEdit Edit3{this, "Edit3"};
    plat::TLabel Label8{this, "Label8"};
    plat::TEdit Edit5{this, "Edit5"};
    plat::TLabel Label9{this, "Label9"};
    plat::TLabel Label10{this, "Label10"};
    plat::TEdit Edit4{this, "Edit4"};
    plat::TLabel Label11{this, "Label11"};
    plat::TLabel Label12{this, "Label12"};
    plat::TMaskEdit MaskEdit3{this, "MaskEdit3"};
    plat::TLabel Label13{this, "Label13"};
    plat::TMaskEdit MaskEdit4{this, "MaskEdit4"};
    plat::TLabel Label14{this, "Label14"};
    plat::TMaskEdit MaskEdit5{this, "MaskEdit5"};
    plat::TButton Button1{this, "Button1"};
    plat::TButton Button2{this, "Button2"};
    plat::TLabel Label2{this, "Label2"};   // "Wzor": sets the grids' row height

    void FormShow();
    void FormKeyDown(int& key);
    void Button1Click();
    void Button2Click();
    void BitBtn1Click();

private:
    void zbudujFormularz();
    void sprawdzLokalnie();
    void wyslijDoUrzadzenia();
};

extern TNrKontrolnyRapDobowego* NrKontrolnyRapDobowego;

}  // namespace kw

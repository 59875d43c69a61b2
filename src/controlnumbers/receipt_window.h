// The receipt control-number window: the figures of a printed receipt,
// cancelled receipt or VAT invoice and its control number; tells whether they match.
#pragma once

#include "controlnumbers/check_common.h"

namespace kw {

class TNrKontrolnyPar : public TOknoNumeruKontrolnego {
public:
    TNrKontrolnyPar();

    plat::TLabel Label5{this, "Label5"};   // "(Dla faktury data wystawienia)"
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

    void FormShow();
    void UstawPolaParagonu();
    void CheckBox1Click() { UstawPolaParagonu(); }
    void CheckBox2Click() { UstawPolaParagonu(); }

private:
    void sprawdzLokalnie() override;
    void wyslijDoUrzadzenia() override;
};

extern TNrKontrolnyPar* NrKontrolnyPar;

}  // namespace kw

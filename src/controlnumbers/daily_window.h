// The daily-report control-number window: the figures of a printed daily
// report and the control number under it; tells whether they match.
#pragma once

#include "controlnumbers/check_common.h"

namespace kw {

class TNrKontrolnyRapDobowego : public TOknoNumeruKontrolnego {
public:
    TNrKontrolnyRapDobowego();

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

    void FormShow();

private:
    void sprawdzLokalnie() override;
    void wyslijDoUrzadzenia() override;
};

extern TNrKontrolnyRapDobowego* NrKontrolnyRapDobowego;

}  // namespace kw

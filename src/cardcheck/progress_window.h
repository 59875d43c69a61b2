// The progress window of a card check, shown modally by the main window while
// the worker runs; the worker rewrites its texts and closes it at the end.
#pragma once

#include "platform/controls.h"

namespace kw {

class TTrwaSpr : public plat::TForm {
public:
    TTrwaSpr();

    plat::TLabel Label1{this, "Label1"};
    plat::TLabel Label2{this, "Label2"};
    plat::TLabel Label3{this, "Label3"};
    plat::TProgressBar ProgressBar1{this, "ProgressBar1"};
    plat::TButton Button1{this, "Button1"};

    void FormShow();
    void FormKeyDown(int& key);   // Esc: as "Przerwij"
    void Button1Click();
};

extern TTrwaSpr* TrwaSpr;

}  // namespace kw

#include "cardcheck/progress_window.h"

namespace kw {

using namespace plat;

TTrwaSpr* TrwaSpr = nullptr;

TTrwaSpr::TTrwaSpr() : TForm("TrwaSpr") {
    SetCaption("Trwa sprawdzanie karty...");
    SetClientSize(510, 164);
    SetDefaultFont(TFont{"Tahoma", 11});
    Label1.SetBounds(24, 16, 0, 0);
    Label1.SetFont(TFont{"Tahoma", 16});
    Label1.SetCaption("Sprawdzanie karty. Proszę czekać.");
    Label2.SetBounds(24, 48, 0, 0);
    Label2.SetFont(TFont{"Tahoma", 13});
    Label2.SetCaption("ABC.12345678.001");
    Label3.SetBounds(24, 72, 0, 0);
    Label3.SetFont(TFont{"Tahoma", 13});
    Label3.SetCaption("Sprawdzam raport: 100");
    ProgressBar1.SetBounds(24, 100, 457, 9);
    ProgressBar1.SetMin(0);
    ProgressBar1.SetMax(2200);
    Button1.SetBounds(208, 124, 97, 29);
    Button1.SetCaption("Przerwij");
    Button1.OnClick = [this] { Button1Click(); };
    OnShow = [this] { FormShow(); };
    SetKeyPreview(true);
    OnKeyDown = [this](int& key) { FormKeyDown(key); };
    SetFixedBorder(false);
    CentreOnDesktop();
    Created();
}

// The window is shown once for each check: nothing of the last check's
// reports stands in it until this check reaches its first report.
void TTrwaSpr::FormShow() {
    ProgressBar1.SetPosition(0);
    Label3.SetCaption("");
}

void TTrwaSpr::FormKeyDown(int& key) {
    if (key == vk::Escape) Button1Click();
}

// The main window stops the worker once this modal window has returned.
void TTrwaSpr::Button1Click() { Close(); }

}  // namespace kw

/*
 * Builds the folder picker form, a directory list with cancel and choose buttons, and records in
 * WybranoFolder whether the user confirmed a folder. Each show resets the flag to 0, so only a
 * press of the choose button after the latest show leaves it at 1; cancel and Esc both close it at
 * 0.
 */
#include "cardcheck/folder_picker.h"

namespace kw {

using namespace plat;

TWybierzFolder* WybierzFolder = nullptr;

namespace {
constexpr unsigned kKolorAktywnegoTytulu = 0x0054E3;
}

TWybierzFolder::TWybierzFolder() : TForm("WybierzFolder") {
    SetCaption("Wybierz folder");
    SetClientSize(300, 453);
    SetDefaultFont(TFont{"Tahoma", 11});
    // Key preview lets the form see Esc before the focused control does, so FormKeyDown can close
    // it.
    SetKeyPreview(true);
    Label1.SetBounds(32, 8, 0, 0);
    Label1.SetFont(TFont{"Arial", 15, true});
    Label1.SetColor(kKolorAktywnegoTytulu);
    Label1.SetCaption("Wybierz folder nośnika.");
    Label2.SetBounds(32, 32, 0, 0);
    Label2.SetCaption("Na przykład.\"ABC_12345678.001\"");
    DirectoryListBox1.SetBounds(32, 52, 241, 353);
    Button1.SetBounds(32, 416, 113, 29);
    Button1.SetCaption("&Anuluj");
    Button1.OnClick = [this] { Button1Click(); };
    Button2.SetBounds(160, 416, 113, 29);
    Button2.SetCaption("&Wybierz");
    Button2.OnClick = [this] { Button2Click(); };
    OnShow = [this] { FormShow(); };
    OnKeyDown = [this](int& k) { FormKeyDown(k); };
    SetFixedBorder(false);
    CentreOnDesktop();
    Created();
}

void TWybierzFolder::FormShow() { WybranoFolder = 0; }

void TWybierzFolder::Button1Click() {
    WybranoFolder = 0;
    Close();
}

void TWybierzFolder::Button2Click() {
    WybranoFolder = 1;
    Close();
}

void TWybierzFolder::FormKeyDown(int& key) {
    if (key == vk::Escape) Close();
}

}  // namespace kw

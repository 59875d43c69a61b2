/*
 * Implements the two help windows. Each one builds its sample print, draws it into the image,
 * places a close button centred beneath it, and closes on that button or on Esc.
 */
#include "controlnumbers/help_window.h"

namespace kw {

TPomocNrKontrolnyRapDobowego* PomocNrKontrolnyRapDobowego = nullptr;
TPomocNrKontrolnyPar* PomocNrKontrolnyPar = nullptr;

TOknoPomocy::TOknoPomocy(std::string nazwa, std::string_view tytul, const WzorWydruku& wzor)
    : TForm(std::move(nazwa)) {
    SetCaption(tytul);
    // The 48 px under the picture hold the 28 px button, placed 10 px down.
    SetClientSize(wzor.szerokosc, wzor.wysokosc + 48);
    SetDefaultFont(plat::TFont{"Tahoma", 11});
    SetKeyPreview(true);
    Image1.SetBounds(0, 0, wzor.szerokosc, wzor.wysokosc);
    Image1.SetPicture(RysujWzor(wzor), true);
    Button1.SetBounds((wzor.szerokosc - 100) / 2, wzor.wysokosc + 10, 100, 28);
    Button1.SetCaption("&Zamknij");
    KeepInViewAtBottom(Button1);
    Button1.OnClick = [this] { Button1Click(); };
    OnKeyDown = [this](int& key) { FormKeyDown(key); };
    SetFixedBorder(false);
    CentreOnDesktop();
    Created();
}

void TOknoPomocy::Button1Click() { Close(); }

void TOknoPomocy::FormKeyDown(int& key) {
    // A key the scrolling takes is zeroed so it goes no further.
    if (key == plat::vk::Escape) Close();
    // The picture, taller than the screen, is read by keys too.
    else if (ScrollByKey(key)) key = 0;
}

TPomocNrKontrolnyRapDobowego::TPomocNrKontrolnyRapDobowego()
    : TOknoPomocy("PomocNrKontrolnyRapDobowego", "Dane dla numeru kontrolnego raportu dobowego",
                  WzorRaportuDobowego()) {}

TPomocNrKontrolnyPar::TPomocNrKontrolnyPar()
    : TOknoPomocy("PomocNrKontrolnyPar", "Dane dla numeru kontrolnego paragonu", WzorParagonu()) {}

}  // namespace kw

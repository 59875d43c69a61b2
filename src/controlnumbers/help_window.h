// The help windows of the control-number windows: a picture of a sample print
// with the figures to type ringed, and a button that closes it (so does Esc),
// on screen even when the picture has to scroll.
#pragma once

#include "controlnumbers/help_pictures.h"
#include "platform/controls.h"

namespace kw {

class TOknoPomocy : public plat::TForm {
public:
    TOknoPomocy(std::string nazwa, std::string_view tytul, const WzorWydruku& wzor);

    plat::TImage Image1{this, "Image1"};
    plat::TButton Button1{this, "Button1"};

    void Button1Click();
    void FormKeyDown(int& key);
};

class TPomocNrKontrolnyRapDobowego : public TOknoPomocy {
public:
    TPomocNrKontrolnyRapDobowego();
};

class TPomocNrKontrolnyPar : public TOknoPomocy {
public:
    TPomocNrKontrolnyPar();
};

extern TPomocNrKontrolnyRapDobowego* PomocNrKontrolnyRapDobowego;
extern TPomocNrKontrolnyPar* PomocNrKontrolnyPar;

}  // namespace kw

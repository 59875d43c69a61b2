// What the two control-number windows share: the window with its common
// fields, layout and keys, the masks, the field slots, the grid set-up, and
// the comparison with the typed number.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/form.h"
#include "platform/controls.h"
#include "platform/grid.h"
#include "platform/maskedit.h"

namespace kw {

inline constexpr const char* kMaskaDaty = ">99/99/9999;1;_";
inline constexpr const char* kMaskaCzasu = "!99:99:99;1;_";
inline constexpr const char* kMaskaLiter = ">lll;1;_";
// Forty letters or digits, upper-cased.
std::string MaskaNumeruKontrolnego();

// A field as the windows take it into its slot: at most 49 bytes.
std::string Pole(std::string_view tekst);
// A typed whole count: read like an amount, then whole hundreds of hundredths.
std::uint32_t TekstNaSztuki(const std::string& tekst);
// The first byte that is not a blank, or NUL when there is none.
char PierwszyZnak(std::string_view tekst);
// "&Sprawdź" while the number is computed here, "&Wyślij" when the device checks it.
const char* NapisPrzyciskuSprawdz();

// The window both control-number windows are: the date and the document
// number at the top, the unique number, the control number and the buttons
// at the foot; Enter checks, Esc closes, F1 shows the help. Each window adds
// its own figures in between, then calls Created().
class TOknoNumeruKontrolnego : public plat::TForm {
public:
    plat::TLabel Label1{this, "Label1"};   // heading
    plat::TBitBtn BitBtn1{this, "BitBtn1"};
    plat::TLabel EtykietaDaty{this, "EtykietaDaty"};
    plat::TMaskEdit MaskEdit1{this, "MaskEdit1"};
    plat::TLabel FormatDaty{this, "FormatDaty"};
    plat::TLabel EtykietaNumeru{this, "EtykietaNumeru"};
    plat::TEdit Edit1{this, "Edit1"};
    plat::TLabel EtykietaUnikatowego{this, "EtykietaUnikatowego"};
    plat::TLabel EtykietaLiter{this, "EtykietaLiter"};
    plat::TMaskEdit MaskEdit3{this, "MaskEdit3"};
    plat::TLabel EtykietaCyfr{this, "EtykietaCyfr"};
    plat::TMaskEdit MaskEdit4{this, "MaskEdit4"};
    plat::TLabel EtykietaKontrolnego{this, "EtykietaKontrolnego"};
    plat::TMaskEdit MaskEdit5{this, "MaskEdit5"};
    plat::TButton Button1{this, "Button1"};
    plat::TButton Button2{this, "Button2"};
    plat::TLabel Label2{this, "Label2"};   // "Wzor": its height sets the grids' row height

    void FormShow();
    void FormKeyDown(int& key);
    void Button1Click();
    void Button2Click();
    void BitBtn1Click();

protected:
    // What differs between the two windows' frames.
    struct Uklad {
        const char* tytul;          // caption and heading
        int szerokosc;              // client width
        int gornyUnikatowego;       // the unique number's row; the rest follows it
        const char* napisDaty;
        const char* napisNumeru;
        const char* napisAnuluj;
    };
    // `pomoc`: the help window's form object, created after this window.
    template <class Pomoc>
    TOknoNumeruKontrolnego(std::string nazwa, const Uklad& u, Pomoc*& pomoc)
        : TForm(std::move(nazwa)), pomoc_([&pomoc]() -> plat::TForm* { return pomoc; }) {
        uloz(u);
    }
    virtual void sprawdzLokalnie() = 0;
    virtual void wyslijDoUrzadzenia() = 0;
    // Tab goes through the window's own figures between the number at the
    // top and the unique number at the foot, in this order.
    void KolejnoscTab(std::initializer_list<plat::TControl*> srodek);
    // The frames both windows send first (the date and the document number)
    // and last (the typed control number); see WyslijPole.
    bool wyslijPoczatek();
    void wyslijNumerKontrolny();

private:
    void uloz(const Uklad& u);
    std::function<plat::TForm*()> pomoc_;
};

// A caption and its edit field on one row (the field `nizej` pixels lower).
struct WierszPola {
    plat::TLabel& etykieta;
    const char* napis;
    plat::TEdit& pole;
    int top;
    int nizej = 0;
};
void UlozWiersze(std::initializer_list<WierszPola> wiersze, int xEtykiety, int xPola);

// Rows (the header and the data rows), the two header cells, rows 1.2 times the
// pattern label's height and column widths as shares of the width inside the
// frame and scroll bar of `wzor`, each truncated, so that no column is cut off.
void UstawSiatke(plat::TStringGrid& siatka, int wiersze, const char* naglowek0, const char* naglowek1, double udzial0,
                 double udzial1, const plat::TStringGrid& wzor, int wysokoscWzoru);

// The typed number against the one just computed: the verdict in a message box.
void PokazWynikPorownania(const std::string& wpisany);

// Over the serial line: sends one frame (its "xx" becomes the checksum) and asks
// the device whether it executed it. False when the check must stop: the frame
// could not be sent (the window stays open), or the device did not execute it,
// or it was the last frame (the window is closed).
bool WyslijPole(plat::TForm& okno, const std::string& ramka, bool ostatnia = false);
// A frame: ESC, the command with its fields and "xx", ESC and a backslash.
std::string RamkaRozkazu(std::string_view rozkaz);

}  // namespace kw

// What the two control-number windows share: the masks, the field slots, the
// grid set-up, the keys, and the comparison with the typed number.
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

// The controls both windows lay out alike.
struct KontrolkiOknaNumeru {
    plat::TLabel& naglowek;
    plat::TBitBtn& pomoc;
    plat::TLabel& etykietaDaty;
    plat::TMaskEdit& data;
    plat::TLabel& formatDaty;
    plat::TLabel& etykietaNumeru;
    plat::TEdit& numer;
    plat::TLabel& etykietaUnikatowego;
    plat::TLabel& etykietaLiter;
    plat::TMaskEdit& litery;
    plat::TLabel& etykietaCyfr;
    plat::TMaskEdit& cyfry;
    plat::TLabel& etykietaKontrolnego;
    plat::TMaskEdit& kontrolny;
    plat::TButton& sprawdz;
    plat::TButton& anuluj;
    plat::TLabel& wzor;
};
// Caption and heading `tytul`, the date and number rows at the top, the unique
// number from `gornyUnikatowego` down, then the control number and the buttons;
// sets the window's size, font, key preview and border.
void UlozOknoNumeru(plat::TForm& okno, const char* tytul, int szerokosc, int gornyUnikatowego,
                    const KontrolkiOknaNumeru& k, const char* napisDaty, const char* napisNumeru,
                    const char* napisAnuluj);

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

// Enter runs the check, Esc closes the window, F1 shows the help.
void KlawiszOknaNumeru(int key, plat::TForm& okno, const std::function<void()>& sprawdz,
                       const std::function<void()>& pomoc);

// The typed number against the one just computed: the verdict in a message box.
void PokazWynikPorownania(const std::string& wpisany);

// Over the serial line: sends one frame (its "xx" becomes the checksum) and asks
// the device whether it executed it. False when the check must stop: the frame
// could not be sent (the window stays open), or the device did not execute it,
// or it was the last frame (the window is closed).
bool WyslijPole(plat::TForm& okno, const std::string& ramka, bool ostatnia = false);

}  // namespace kw

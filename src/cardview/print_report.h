// Printing report text: a memo's lines in three columns per portrait page,
// Courier New 6 pt, blocks kept together, "STRONA n/N" at the foot of each page.
// A line of exactly 47 characters ends a block and is never printed.
#pragma once

#include <string>
#include <string_view>

namespace plat {
class TLines;
class TPrintDialog;
class TPrinter;
}  // namespace plat

namespace kw {

inline constexpr int DlugoscKoncaBloku = 47;   // LinijkaKoncaBloku
inline constexpr int ZnakowWKolumnie = 46;

// Where the report windows differ.
struct OpcjeDruku {
    bool CiecieDo42 = false;          // lines cut to 42 characters
    // A block longer than the rows left in its column goes on at the top of the
    // next column. Without it a block is kept whole in one column, and only a
    // block longer than a whole column goes on in the next one.
    bool DzielenieBlokow = true;
    // A block that does not fit below row k moves also when k is 0.
    bool PrzesuwanieOdGory = false;
};

inline constexpr OpcjeDruku DrukOkresowyFV{false, true, false};   // TRaportyOkresoweFV
inline constexpr OpcjeDruku DrukOkresowy{false, false, true};     // TRaportyOkresowe, TRaportyLaczne
inline constexpr OpcjeDruku DrukPrzegladania{true, true, false};  // TPrzegladanieSprzedazy, TWyszukiwanieSprzedazy

// A line as printed: tabs before column 42 expanded to 8-column stops, cut to
// 42 when asked.
std::string PrzygotujLinijke(std::string_view linijka, bool ciecieDo42);

// The print dialog, then the memo on the application's printer. Cancelled:
// nothing; fewer than 2 lines: "Brak danych do wydrukowania". Printer errors
// pass on to the caller.
void DrukujRaport(plat::TPrintDialog& PrintDialog1, const plat::TLines& memo, const OpcjeDruku& opcje);

// The job itself on a given printer, without the dialog (the routine above
// after an accepted dialog). Returns the page count N.
int DrukujNaDrukarce(plat::TPrinter& drukarka, const plat::TLines& memo, const OpcjeDruku& opcje);

}  // namespace kw

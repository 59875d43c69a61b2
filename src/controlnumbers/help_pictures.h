// The help windows' pictures, drawn when the windows are made: a sample print
// of our own on which every figure a control-number window asks for is ringed
// and labelled with the caption of the field it goes into.
#pragma once

#include <string>
#include <vector>

#include <QPixmap>

namespace kw {

// A ring around columns [kolumnaOd, kolumnaDo) of `ileLinii` lines from `linia`.
struct Pierscien {
    int linia;
    int ileLinii;
    int kolumnaOd;
    int kolumnaDo;
    std::string podpis;
};

struct WzorWydruku {
    int szerokosc = 0, wysokosc = 0;
    std::string tytul;
    std::vector<std::string> uwagi;
    std::vector<std::string> linie;   // 42 columns, CP1250
    std::vector<Pierscien> pierscienie;
};

// The sample daily report and the sample receipt, with their genuine control numbers.
WzorWydruku WzorRaportuDobowego();
WzorWydruku WzorParagonu();

QPixmap RysujWzor(const WzorWydruku& wzor);

}  // namespace kw

// The help windows' pictures, drawn when the windows are made: a sample print
// of our own on which every figure a control-number window asks for is ringed
// and labelled with the caption of the field it goes into.
#pragma once

#include <string>
#include <vector>

#include <QPixmap>
#include <QPointF>
#include <QRectF>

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

// Where everything of a picture stands, as it is drawn. A ring's caption
// stands beside the paper on the side where its lines have no other text, so
// its pointer runs out through blank paper.
struct UkladWzoru {
    // The ink of one piece of text: a run of print text (runs are parted by
    // two blanks or a ring's edge), the title, a note or a caption.
    struct Tekst {
        enum Rodzaj { Druk, Pole, Naglowek, Podpis } rodzaj;
        QRectF miejsce;
        int pierscien = -1;   // Pole and Podpis: the ring it belongs to
    };
    std::vector<Tekst> teksty;
    // Per ring: the path of its outline, its pointer (from the ring's edge to
    // its caption) and where its caption stands.
    std::vector<QRectF> pierscienie;
    std::vector<std::vector<QPointF>> wskazniki;
    std::vector<QRectF> podpisy;
    std::vector<bool> lewe;             // the caption stands left of the paper
    static constexpr double PioroPierscienia = 1.4;
    static constexpr double PioroWskaznika = 1.2;
    static constexpr double PromienPierscienia = 5;

    // What the drawing needs besides.
    QRectF tytul;
    std::vector<QRectF> uwagi;
    QRectF papier;
    double x0 = 0;                      // left edge of column 0
    std::vector<double> linieBazowe;    // baseline of every print line
    int pikseleDruku = 12;              // pixel size of the print's type
};

UkladWzoru RozmiescWzor(const WzorWydruku& wzor);
QPixmap RysujWzor(const WzorWydruku& wzor);

}  // namespace kw

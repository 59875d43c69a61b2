/*
 * Collects the PNG images built into the program for the current edition into one QIcon, and sets
 * that icon for the application. KW_ROZMIARY applies a given macro once per size, from 16 to 256.
 * KW_DEKLARACJA uses it to declare each image's data and length, and KW_OBRAZ uses it to list
 * them, so both tables follow the same order.
 */
#include "shell/program_icon.h"

#include <QApplication>
#include <QPixmap>

#include "reader/globals.h"

// The sizes drawn for each edition (the build embeds each as ikona_<edition>_<size>).
#define KW_ROZMIARY(X, edycja) \
    X(edycja, 16) X(edycja, 22) X(edycja, 24) X(edycja, 32) X(edycja, 48) X(edycja, 64) X(edycja, 128) X(edycja, 256)
#define KW_DEKLARACJA(edycja, r)                            \
    extern const unsigned char ikona_##edycja##_##r[];      \
    extern const unsigned long ikona_##edycja##_##r##_size;
KW_ROZMIARY(KW_DEKLARACJA, livra)
KW_ROZMIARY(KW_DEKLARACJA, vorlan)

namespace kw {

namespace {

struct Obraz {
    const unsigned char* dane;
    unsigned long rozmiar;
};

#define KW_OBRAZ(edycja, r) Obraz{ikona_##edycja##_##r, ikona_##edycja##_##r##_size},
const Obraz ObrazyLaczaSzeregowego[] = {KW_ROZMIARY(KW_OBRAZ, livra)};
const Obraz ObrazyTylkoKarty[] = {KW_ROZMIARY(KW_OBRAZ, vorlan)};

}  // namespace

QIcon IkonaProgramu() {
    QIcon ikona;
    for (const Obraz& o : BiezacaEdycja == Edycja::TylkoKarta ? ObrazyTylkoKarty : ObrazyLaczaSzeregowego) {
        QPixmap p;
        // An image that fails to decode is skipped, which leaves the icon without that size.
        if (p.loadFromData(o.dane, static_cast<uint>(o.rozmiar), "PNG")) ikona.addPixmap(p);
    }
    return ikona;
}

void UstawIkoneProgramu() { QApplication::setWindowIcon(IkonaProgramu()); }

}  // namespace kw

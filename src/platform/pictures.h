// The small pictures of the program's buttons: our own, drawn for it and kept
// in assets/icons, embedded in the program.
#pragma once

#include <QIcon>

namespace plat {

enum class TPicture {
    Show,      // a report sheet under a magnifying glass ("Pokaż")
    Print,     // a printer ("Drukuj")
    Refresh,   // two turning arrows ("Odśwież")
    Cards,     // memory cards with an information mark ("Informacja o nośnikach")
    Find,      // a magnifying glass ("Szukaj")
    Next,      // an arrow to the right (a wizard's "Dalej")
    Help,      // a question mark in a circle (a window's help)
};

QIcon Picture(TPicture p);

}  // namespace plat

// Shared by the window benchmark drivers: the application offscreen, and no
// box that may wait for a person.
#pragma once

#include <cstdio>
#include <string>

#include <QApplication>

#include "no_boxes.h"
#include "platform/app.h"
#include "platform/dialogs.h"
#include "platform/text.h"

namespace kwbench {

// Notices counted and told on stderr, questions answered No, the print dialog cancelled.
using ::BezOkien;

struct Offscreen {
    Offscreen() { qputenv("QT_QPA_PLATFORM", "offscreen"); }
};

// A driver's application: offscreen, titled as the program, with BezOkien.
class Srodowisko : Offscreen {
public:
    Srodowisko(int& argc, char** argv) : app(argc, argv) {
        plat::Application.Title = "Vorlan Raporty";
        plat::SetDialogs(&okna);
    }
    QApplication app;
    BezOkien okna;
};

}  // namespace kwbench

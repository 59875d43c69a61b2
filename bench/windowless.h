// Shared by the window benchmark drivers: the application offscreen, and no
// box that may wait for a person.
#pragma once

#include <cstdio>
#include <string>

#include <QApplication>

#include "platform/app.h"
#include "platform/dialogs.h"
#include "platform/text.h"

namespace kwbench {

// Notices are counted and told on stderr, questions answered No, the print dialog cancelled.
class BezOkien final : public plat::IDialogs {
public:
    int boxes = 0;
    bool Message(plat::MsgKind, const std::string&, const std::string& text) override {
        ++boxes;
        std::fprintf(stderr, "box: %s\n", plat::toUtf8(text).c_str());
        return false;
    }
    bool PrintDialog() override { return false; }
};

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

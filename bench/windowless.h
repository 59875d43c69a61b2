// Shared by the window benchmark drivers: no box may wait for a person.
#pragma once

#include <cstdio>
#include <string>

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

}  // namespace kwbench

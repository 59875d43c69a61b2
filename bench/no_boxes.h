// The benchmark drivers' dialog service: no box may wait for a person, so
// notices are counted and printed, questions answered No, print dialogs cancelled.
#pragma once

#include <cstdio>
#include <string>

#include "platform/app.h"
#include "core/datetime.h"
#include "platform/dialogs.h"
#include "core/text.h"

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

// What every report benchmark sets before it builds: the application's title,
// these dialogs, the short date format and a fixed clock, so that the report's
// date and time lines, and so its digest, repeat.
inline void PrzygotujPomiar(BezOkien& okna) {
    plat::Application.Title = "Vorlan Raporty";
    plat::SetDialogs(&okna);
    plat::ShortDateFormat = "dd-MM-yyyy";
    plat::SetClock([] { return plat::TDateTime(plat::EncodeDate(2014, 6, 15).Val + plat::EncodeTime(12, 34, 56).Val); });
}

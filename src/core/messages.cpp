/*
 * Routes every notice and yes/no question through one IMessages service, chosen anew on each call:
 * the installed one first, then the window layer's, then a fallback that prints to standard error.
 * ShowMessage and InfoBox use the shared application title as caption, while WarningYesNo uses a
 * fixed one.
 */
#include "core/messages.h"

#include <cstdio>

namespace plat {

namespace {

// Without a window layer (the command-line tools) a notice is a line on
// standard error, and no one answers Yes.
class StderrMessages final : public IMessages {
public:
    bool Message(MsgKind kind, const std::string& caption, const std::string& text) override {
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
        // Questions get false, so a tool with no one to ask takes the No path; notices report
        // true.
        return kind != MsgKind::WarningYesNo && kind != MsgKind::OwnerYesNo;
    }
};

IMessages* installed = nullptr;
IMessages* systemMessages = nullptr;

}  // namespace

IMessages& Messages() {
    static StderrMessages plain;
    if (installed) return *installed;
    return systemMessages ? *systemMessages : plain;
}

void SetMessages(IMessages* m) { installed = m; }
void SetSystemMessages(IMessages* m) { systemMessages = m; }

std::string& ApplicationTitle() {
    static std::string title;
    return title;
}

void ShowMessage(std::string_view text) { Messages().Message(MsgKind::Plain, ApplicationTitle(), std::string(text)); }
void InfoBox(std::string_view text) { Messages().Message(MsgKind::Info, ApplicationTitle(), std::string(text)); }
bool WarningYesNo(std::string_view text) {
    return Messages().Message(MsgKind::WarningYesNo, "Warning", std::string(text));
}

}  // namespace plat

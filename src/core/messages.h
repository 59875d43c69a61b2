// The message boxes as the data code asks for them: a notice or a yes/no
// question. The window layer shows them as boxes (platform/dialogs.h); tests
// answer them from a script.
#pragma once

#include <string>
#include <string_view>

namespace plat {

enum class MsgKind {
    Plain,        // the application's "show message": title caption, OK, no icon
    Info,         // information icon, OK
    WarningYesNo, // the stock warning box: caption "Warning", buttons "&Yes" "&No"
    OwnerYesNo,   // the system box with the owner window's caption, "Tak" "Nie", no icon
    Exception,    // the application's exception box: stop icon, OK
};

class IMessages {
public:
    virtual ~IMessages() = default;
    // Returns true for Yes (question kinds); notices return true.
    virtual bool Message(MsgKind kind, const std::string& caption, const std::string& text) = 0;
};

// The service installed (SetMessages), else the system's (the window layer's
// boxes), else one that writes notices to standard error and answers No.
IMessages& Messages();
void SetMessages(IMessages* m);         // nullptr: the system's
void SetSystemMessages(IMessages* m);   // the window layer installs its boxes

// The application's title: the caption of ShowMessage and InfoBox.
std::string& ApplicationTitle();

// The usual calls (caption = the application title unless said otherwise).
void ShowMessage(std::string_view text);
void InfoBox(std::string_view text);
bool WarningYesNo(std::string_view text);   // the stock warning box, true on Yes

}  // namespace plat

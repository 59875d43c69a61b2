// One service for every message box, the print dialog and the modal-window
// hook. The program talks to Dialogs(); tests install a script in its place.
#pragma once

#include <memory>
#include <string>
#include <string_view>

class QMessageBox;

namespace plat {

class TForm;

enum class MsgKind {
    Plain,        // the application's "show message": title caption, OK, no icon
    Info,         // information icon, OK
    WarningYesNo, // the stock warning box: caption "Warning", buttons "&Yes" "&No"
    OwnerYesNo,   // the system box with the owner window's caption, "Tak" "Nie", no icon
    Exception,    // the application's exception box: stop icon, OK
};

class IDialogs {
public:
    virtual ~IDialogs() = default;
    // Returns true for Yes (question kinds); notices return true.
    virtual bool Message(MsgKind kind, const std::string& caption, const std::string& text) = 0;
    // The print dialog of the application's printer; true when accepted.
    virtual bool PrintDialog() = 0;
    // Called inside TForm::ShowModal after the show handler, before the loop.
    virtual void ModalShown(TForm&) {}
    // Called by every unthrottled pass of Application.ProcessMessages().
    virtual void Pumped() {}
};

IDialogs& Dialogs();
// The real box of a kind, not yet shown (tests look at its buttons and width).
// The question kinds: Yes is the default button.
std::unique_ptr<QMessageBox> MakeMessageBox(MsgKind kind, const std::string& caption, const std::string& text);
void SetDialogs(IDialogs* d);   // nullptr: the real boxes

// The usual calls (caption = the application title unless said otherwise).
void ShowMessage(std::string_view text);
void InfoBox(std::string_view text);
bool WarningYesNo(std::string_view text);   // the stock warning box, true on Yes
bool OwnerYesNo(const TForm& owner, std::string_view text);

}  // namespace plat

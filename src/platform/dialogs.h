// One service for every message box, the print dialog and the modal-window
// hook. The program talks to Dialogs(); tests install a script in its place.
// The message part is core/messages.h, which the data code asks.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/messages.h"

class QMessageBox;

namespace plat {

class TForm;

class IDialogs : public IMessages {
public:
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
void SetDialogs(IDialogs* d);   // nullptr: the real boxes; the messages of core/messages.h follow

// The system box with the owner window's caption, true on "Tak".
bool OwnerYesNo(const TForm& owner, std::string_view text);

}  // namespace plat

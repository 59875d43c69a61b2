// The program's own picture on every window it shows (title bar, task bar,
// window switcher), each edition its own.
#pragma once

#include <QIcon>

namespace kw {

// The current edition's picture at every size drawn for it, built into the
// program, so it shows without installing.
QIcon IkonaProgramu();
// Gives it to every window of the application, boxes and dialogs included
// (an application must exist).
void UstawIkoneProgramu();

}  // namespace kw

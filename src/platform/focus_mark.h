// The focus, shown wherever it is: a frame around the control that has it, in
// every window of the program. Buttons show it inside their face themselves;
// every other control (lists, drop-down lists, memos, check boxes, edits)
// gets the frame, so the focus never sits on a control that shows nothing.
#pragma once

class QWidget;

namespace plat {

// Once per program (the first window made installs it).
void InstallFocusMark();
// Whether `w`'s window is one of the program's own windows.
bool IsFormWindow(const QWidget* w);

}  // namespace plat

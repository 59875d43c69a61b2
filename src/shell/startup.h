// The entry function shared by both programs.
#pragma once

namespace kw {

// Initialises the application, creates the windows in their fixed order with
// the main window first, and runs the message loop. Returns 0.
int Uruchom(int argc, char** argv);

}  // namespace kw

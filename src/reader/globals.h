// Program-wide state shared by the windows.
#pragma once

#include <string>

namespace kw {

// The electronic-copy folder; follows the main window's path field.
extern std::string FolderKopiiElektronicznej;
// Characters per printed line of the device's prints (42 or 57).
extern int IloscZnakowWWierszu;
// Set when the main window first shows: control numbers are computed locally.
extern unsigned char TrybLokalny;

}  // namespace kw

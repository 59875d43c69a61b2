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

// Which program this is; chosen by the entry point of each executable.
enum class Edycja { LaczeSzeregowe, TylkoKarta };
extern Edycja BiezacaEdycja;
// The serial-link edition measures the print width from every report file it
// finds; the card-only edition keeps the width the user chose.
inline bool MierzSzerokoscWydruku() { return BiezacaEdycja == Edycja::LaczeSzeregowe; }

}  // namespace kw

// Program-wide state shared by the windows.
#pragma once

#include <string>

namespace kw {

// The electronic-copy folder; follows the main window's path field.
extern std::string FolderKopiiElektronicznej;
// Characters per printed line of the card's prints: as the user chose (42 or
// 57), or as measured from a report file.
extern int IloscZnakowWWierszu;
// Set when the main window first shows: control numbers are computed locally.
extern unsigned char TrybLokalny;

// Which program this is; chosen by the entry point of each executable.
enum class Edycja { LaczeSzeregowe, TylkoKarta };
extern Edycja BiezacaEdycja;
// The serial-link edition takes the print width from the report files a search
// finds (the last one that has a width line decides, so it is sought from the
// end); the card-only edition keeps the width the user chose.
inline bool MierzSzerokoscWydruku() { return BiezacaEdycja == Edycja::LaczeSzeregowe; }

}  // namespace kw

#include "reader/globals.h"

#include "core/fs.h"

namespace kw {

// The start value, before the main window takes the folder from the settings.
std::string FolderKopiiElektronicznej = plat::fs::HomeFolder();
int IloscZnakowWWierszu = 42;
unsigned char TrybLokalny = 0;
Edycja BiezacaEdycja = Edycja::LaczeSzeregowe;

}  // namespace kw

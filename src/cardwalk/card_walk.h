// The card walk: the labels of the earlier cards, every daily report of the
// year, month and day folders against its digest file, the digest of the whole
// card, and this card's label. Files are read on the calling thread by absolute
// paths; folders are entered and listed, and progress shown, through the context.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cardwalk/check_state.h"

namespace kw {

// Return codes of the walk.
inline constexpr int KartaSprawdzona = 0;
inline constexpr int KatalogNiedostepny = 1;   // the folder is in stan.NiedostepnyKatalog
inline constexpr int SprawdzaniePrzerwane = 3;

// The card folder `sciezkaKarty` (absolute, its name already parsed into
// stan.NumerUnikatowyKarty and stan.NumerKarty, stan prepared).
int SprawdzKarte(KontekstSprawdzania& kontekst, StanSprawdzaniaKarty& stan, const std::string& sciezkaKarty);

// What KontekstSprawdzania::WejdzDoKatalogow answers, listed on the calling
// thread: a link to a folder is neither walked nor a file.
std::vector<ZawartoscKatalogu> ListujKatalogi(const std::vector<std::string>& katalogi);

// Name tests of the walk: a listed name and the value it stands for (0 when
// the name is not one). Only the first characters are looked at.
int CzyNazwaRoku(std::string_view nazwa);       // year index 0..50 (2000..2050), or -1
int CzyNazwaMiesiaca(std::string_view nazwa);   // 1..12
int CzyNazwaDnia(std::string_view nazwa);       // 1..31
int CzyNazwaRaportu(std::string_view nazwa);    // 1..2200

// One report of a day folder: 0 the report and its digest file agree, 1 either
// cannot be opened or read, 2 they differ (a digest file too short too). The
// report's SHA-1 goes into `skrot` when the report could be read.
int SprawdzRaport(StanSprawdzaniaKarty& stan, const std::string& katalogDnia, int n, unsigned char skrot[20]);

}  // namespace kw

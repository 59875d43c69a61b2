// The label files of a card check: etykieta_NNN.txt against its digest file,
// and the fields of this card's label.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "cardwalk/check_state.h"

namespace kw {

// Label of card n in `katalog`: 0 matches its digest file (and read into
// `etykieta` when `analizuj`), 1 the label or its digest file cannot be opened
// or read, 2 the label does not exist or the digests differ.
int SprawdzEtykiete(const StanSprawdzaniaKarty& stan, const std::string& katalog, int n, StructEtykieta* etykieta,
                    bool analizuj);

// Bytes 24..47 of a digest file against the block of `skrot`: 0 equal, 1 the
// file cannot be opened or read, 2 differs (a file too short to hold the block too).
int PorownajSkrotEtykiety(const StanSprawdzaniaKarty& stan, const std::string& plikSkt, const unsigned char skrot[20]);

// The characters from `od` up to the first CR, at most `maks`; "" when the
// text ends before `od`.
std::string KopiujPole(std::string_view tekst, std::size_t od, std::size_t maks);

// The label fields at their byte offsets in the start of a label of `dlugosc`
// bytes; a field beyond the end is absent.
void AnalizujEtykiete(std::string_view tekst, std::uint64_t dlugosc, StructEtykieta& etykieta);

}  // namespace kw

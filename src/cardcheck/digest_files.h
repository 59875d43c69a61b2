// Reading the files a card check digests: a whole file's SHA-1 and the block
// at bytes 24..47 of a digest file.
#pragma once

#include <string>

#include "cardcheck/check_state.h"

namespace kw {

// SHA-1 of a whole file, read in large pieces: 0, or 1 when it cannot be
// opened or a read fails (`skrot` untouched then).
int SkrotPliku(StanSprawdzaniaKarty& stan, const std::string& plik, unsigned char skrot[20]);

// Bytes 24..47 of a digest file against `blok`: 0 equal, 1 the file cannot be
// opened or read, 2 they differ or the file ends before byte 48.
int PorownajBlokSkrotu(const std::string& plikSkt, const unsigned char blok[24]);

}  // namespace kw

// Reading the files a card check digests (the digest files themselves are
// compared by the reader's PorownajBlokSkrotu).
#pragma once

#include <string>

#include "cardwalk/check_state.h"

namespace kw {

// SHA-1 of a whole file, read in large pieces: 0, or 1 when it cannot be
// opened or a read fails (`skrot` untouched then).
int SkrotPliku(StanSprawdzaniaKarty& stan, const std::string& plik, unsigned char skrot[20]);

}  // namespace kw

/*
 * Digests one file with SHA-1 through the check's shared read buffer.
 */
#include "cardwalk/digest_files.h"

#include "core/fs.h"
#include "reader/digest.h"

namespace kw {

namespace fs = plat::fs;

int SkrotPliku(StanSprawdzaniaKarty& stan, const std::string& plik, unsigned char skrot[20]) {
    auto f = fs::File::OpenRead(plik);
    if (!f) return 1;
    // The buffer is 256 KiB, allocated on first use and reused for every later file.
    if (stan.BuforOdczytu.empty()) stan.BuforOdczytu.resize(1 << 18);
    return SkrotOtwartegoPliku(*f, stan.BuforOdczytu, skrot) ? 0 : 1;
}

}  // namespace kw

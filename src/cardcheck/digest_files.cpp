/*
 * Computes a whole file's SHA-1 by streaming it through a read buffer kept in the check state, so
 * successive files share one allocation.
 */
#include "cardcheck/digest_files.h"

#include <cstring>

#include "platform/fs.h"

namespace kw {

namespace fs = plat::fs;

int SkrotPliku(StanSprawdzaniaKarty& stan, const std::string& plik, unsigned char skrot[20]) {
    auto f = fs::File::OpenRead(plik);
    if (!f) return 1;
    // Sized to 256 KiB on first use; later calls reuse it as it is.
    if (stan.BuforOdczytu.empty()) stan.BuforOdczytu.resize(1 << 18);
    SHA1Context ctx;
    SHA1Reset(ctx);
    for (;;) {
        const long n = f->Read(stan.BuforOdczytu.data(), stan.BuforOdczytu.size());
        if (n < 0) return 1;
        if (n == 0) break;
        SHA1Input(ctx, stan.BuforOdczytu.data(), static_cast<std::uint32_t>(n));
    }
    if (!SHA1Result(ctx)) return 1;
    ZapiszSkrot(skrot, ctx);
    return 0;
}

}  // namespace kw

/*
 * Sets up a check's tables and key schedule, and encrypts digests into 24-byte digest-file blocks.
 */
#include "cardwalk/check_state.h"

#include <cstring>

#include "reader/digest.h"

namespace kw {

void StanSprawdzaniaKarty::Przygotuj(int numerKarty, const std::string& klucz) {
    StatusRaportow.assign(NajwyzszyNumerRaportu, NieSprawdzono);
    WynikiPoprzednichEtykiet.assign(static_cast<std::size_t>(numerKarty > 0 ? numerKarty : 0), NieSprawdzono);
    // An empty key uses DomyslnyKluczSkrotu, and the length is capped at 0xFFFF to fit 16 bits.
    const std::string k = klucz.empty() ? std::string(DomyslnyKluczSkrotu) : klucz;
    Blowfish_Init(Klucz, reinterpret_cast<const unsigned char*>(k.data()),
                  static_cast<std::uint16_t>(k.size() > 0xFFFF ? 0xFFFF : k.size()));
}

void StanSprawdzaniaKarty::Szyfruj(unsigned char wynik[24], const unsigned char skrot[20]) const {
    std::memcpy(wynik, skrot, 20);
    // The block is three 8-byte pieces: 20 digest bytes, then 4 zeros.
    std::memset(wynik + 20, 0, 4);
    Blowfish_EncryptBlocks(Klucz, wynik, 3);
}

}  // namespace kw

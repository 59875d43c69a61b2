/*
 * Computes SHA-1 digests of files and compares Blowfish-encrypted digest blocks with bytes 24 to
 * 47 of .skt files. The key is read from the settings store on each call, and an empty or absent
 * value falls back to the built-in default. SzyfrujSkrot pads the 20-byte digest to three 8-byte
 * blocks and encrypts them. CzyPoprawnaEtykieta chains the steps: the folder check, the label
 * digest capped at LimitEtykiety, and the comparison with the .skt file of the same number.
 */
#include "reader/digest.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/messages.h"
#include "core/fs.h"
#include "core/settings.h"
#include "core/text.h"
#include "reader/labels.h"

namespace kw {

using namespace plat;

std::string KluczSkrotu() {
    // Read on every use, so a changed setting needs no restart; never written.
    std::string k = TRegistryIniFile("Vorlan_Raporty").ReadString("Digest", "Key", DomyslnyKluczSkrotu);
    // A stored empty value also falls back to the default key.
    if (k.empty()) k = DomyslnyKluczSkrotu;
    return k;
}

void SzyfrujSkrot(unsigned char wynik[24], const unsigned char skrot[20], std::string_view klucz) {
    // Zeroing first leaves bytes 20 to 23 as the four zero bytes, making three whole 8-byte
    // blocks.
    std::memset(wynik, 0, 24);
    std::memcpy(wynik, skrot, 20);
    if (klucz.empty()) klucz = DomyslnyKluczSkrotu;
    // The length is capped at 65535 to fit Blowfish_Init's 16-bit parameter.
    const auto len = static_cast<std::uint16_t>(klucz.size() > 0xFFFF ? 0xFFFF : klucz.size());
    Blowfish_InitEncrypt(wynik, 3, reinterpret_cast<const unsigned char*>(klucz.data()), len);
}

void SzyfrujSkrot(unsigned char wynik[24], const unsigned char skrot[20]) {
    SzyfrujSkrot(wynik, skrot, KluczSkrotu());
}

bool SkrotOtwartegoPliku(fs::File& f, std::vector<unsigned char>& bufor, unsigned char skrot[20],
                         PoczatekPliku* poczatek) {
    // An empty buffer is sized to 64 KiB once; a caller that keeps the vector reuses it across
    // files.
    if (bufor.empty()) bufor.resize(1 << 16);
    SHA1Context ctx;
    SHA1Reset(ctx);
    if (poczatek) {
        // The prefix and length are reset first, so a failed read leaves them empty and zero.
        poczatek->bajty.clear();
        poczatek->dlugosc = 0;
    }
    const std::int64_t dlugosc =
        f.Read({reinterpret_cast<char*>(bufor.data()), bufor.size()}, [&](std::string_view kawalek) {
            SHA1Input(ctx, reinterpret_cast<const unsigned char*>(kawalek.data()), kawalek.size());
            // The prefix fills across chunks up to maks. For example, with maks 100 and 64 KiB
            // chunks, only the first 100 bytes of the first chunk are kept.
            if (poczatek && poczatek->bajty.size() < poczatek->maks)
                poczatek->bajty.append(kawalek.substr(0, poczatek->maks - poczatek->bajty.size()));
        });
    if (dlugosc < 0) return false;   // a failed read or a file changed meanwhile is no length
    if (poczatek) poczatek->dlugosc = static_cast<std::uint64_t>(dlugosc);
    if (!SHA1Result(ctx)) {
        ShowMessage("ERROR-- could not compute message digest");
        return false;
    }
    ZapiszSkrot(skrot, ctx);
    return true;
}

int LiczSkrotPliku(const std::string& plik, unsigned char skrot[20], std::uint64_t maxBytes) {
    auto f = fs::File::OpenRead(plik);
    // The size is checked before any read; a failure to open and an oversized file both return 1.
    if (!f || static_cast<std::uint64_t>(f->Size()) > maxBytes) return 1;
    // Larger pieces than the devices' 512 bytes: the same digest, fewer reads.
    std::vector<unsigned char> bufor;
    return SkrotOtwartegoPliku(*f, bufor, skrot) ? 0 : 1;
}

int PorownajBlokSkrotu(const std::string& plikSkt, const unsigned char blok[24]) {
    auto f = fs::File::OpenRead(plikSkt);
    if (!f) return 1;
    char zapisany[24];
    std::int64_t got = 0;
    // If the seek fails, got stays 0 and the file counts as different (2); a short read counts the
    // same way.
    if (f->Seek(24)) got = f->Read(zapisany);
    if (got < 0) return 1;
    if (got < static_cast<std::int64_t>(sizeof zapisany)) return 2;
    return std::memcmp(zapisany, blok, sizeof zapisany) == 0 ? 0 : 2;
}

int PorownajSkrotZPlikiem(const std::string& plikSkt, const unsigned char skrot[20], std::string_view klucz) {
    unsigned char blok[24];
    SzyfrujSkrot(blok, skrot, klucz);
    return PorownajBlokSkrotu(plikSkt, blok);
}

int PorownajSkrotZPlikiem(const std::string& plikSkt, const unsigned char skrot[20]) {
    return PorownajSkrotZPlikiem(plikSkt, skrot, KluczSkrotu());
}

// %03d pads to three digits, so 7 gives "etykieta_007.txt"; numbers above 999 take more digits.
std::string NazwaPlikuEtykiety(int karta) { return Format("etykieta_%03d.txt", karta); }
std::string NazwaSkrotuEtykiety(int karta) { return Format("etykieta_%03d.skt", karta); }

bool CzyPoprawnaEtykieta(const std::string& folder, int karta) {
    if (!fs::DirectoryExists(folder)) return false;
    unsigned char skrot[20];
    // A label larger than LimitEtykiety fails here without being read.
    if (LiczSkrotPliku(fs::Join(folder, NazwaPlikuEtykiety(karta)), skrot, LimitEtykiety) != 0) return false;
    return PorownajSkrotZPlikiem(fs::Join(folder, NazwaSkrotuEtykiety(karta)), skrot) == 0;
}

}  // namespace kw

#include "reader/digest.h"

#include <cstring>
#include <vector>

#include "platform/dialogs.h"
#include "platform/fs.h"
#include "platform/settings.h"
#include "platform/text.h"

namespace kw {

using namespace plat;

std::string KluczSkrotu() {
    // Read on every use, so a changed setting needs no restart; never written.
    std::string k = TRegistryIniFile("Vorlan_Raporty").ReadString("Digest", "Key", DomyslnyKluczSkrotu);
    if (k.empty()) k = DomyslnyKluczSkrotu;
    return k;
}

void SzyfrujSkrot(unsigned char wynik[24], const unsigned char skrot[20], std::string_view klucz) {
    std::memset(wynik, 0, 24);
    std::memcpy(wynik, skrot, 20);
    if (klucz.empty()) klucz = DomyslnyKluczSkrotu;
    const auto len = static_cast<std::uint16_t>(klucz.size() > 0xFFFF ? 0xFFFF : klucz.size());
    Blowfish_InitEncrypt(wynik, 3, reinterpret_cast<const unsigned char*>(klucz.data()), len);
}

void SzyfrujSkrot(unsigned char wynik[24], const unsigned char skrot[20]) {
    SzyfrujSkrot(wynik, skrot, KluczSkrotu());
}

int LiczSkrotPliku(const std::string& plik, unsigned char skrot[20]) {
    SHA1Context ctx;
    SHA1Reset(ctx);
    auto f = fs::File::OpenRead(plik);
    if (!f) return 1;
    // Larger pieces than the devices' 512 bytes: the same digest, fewer reads.
    std::vector<unsigned char> buf(1 << 16);
    for (;;) {
        const long n = f->Read(buf.data(), buf.size());
        if (n < 0) return 1;   // a failed read is no length
        if (n == 0) break;
        SHA1Input(ctx, buf.data(), static_cast<std::uint32_t>(n));
    }
    if (!SHA1Result(ctx)) {
        ShowMessage("ERROR-- could not compute message digest");
        return 1;
    }
    ZapiszSkrot(skrot, ctx);
    return 0;
}

int PorownajBlokSkrotu(const std::string& plikSkt, const unsigned char blok[24]) {
    auto f = fs::File::OpenRead(plikSkt);
    if (!f) return 1;
    unsigned char zapisany[24];
    std::size_t got = 0;
    if (f->Seek(24)) {
        while (got < sizeof zapisany) {
            const long n = f->Read(zapisany + got, sizeof zapisany - got);
            if (n < 0) return 1;
            if (n == 0) break;
            got += static_cast<std::size_t>(n);
        }
    }
    if (got < sizeof zapisany) return 2;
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

std::string NazwaPlikuEtykiety(int karta) { return Format("etykieta_%03d.txt", karta); }
std::string NazwaSkrotuEtykiety(int karta) { return Format("etykieta_%03d.skt", karta); }

bool CzyPoprawnaEtykieta(const std::string& folder, int karta) {
    if (!fs::DirectoryExists(folder)) return false;
    unsigned char skrot[20];
    if (LiczSkrotPliku(fs::Join(folder, NazwaPlikuEtykiety(karta)), skrot) != 0) return false;
    return PorownajSkrotZPlikiem(fs::Join(folder, NazwaSkrotuEtykiety(karta)), skrot) == 0;
}

}  // namespace kw

// Digest files (.skt): bytes 24..47 hold the SHA-1 of the text file of the same
// name, with four zero bytes appended and encrypted with Blowfish under the
// devices' key. Also the label file names and the label check.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "reader/blowfish.h"
#include "reader/sha1.h"

namespace plat::fs {
class File;
}

namespace kw {

// Built-in digest key; the settings store may hold the key of one's devices
// (section "Digest", value "Key"; read, never written).
inline constexpr const char* DomyslnyKluczSkrotu = "0123456789ABCDEF";
std::string KluczSkrotu();   // the setting, default above

// The 24-byte digest block of a 20-byte SHA-1 digest.
void SzyfrujSkrot(unsigned char wynik[24], const unsigned char skrot[20], std::string_view klucz);
void SzyfrujSkrot(unsigned char wynik[24], const unsigned char skrot[20]);   // with KluczSkrotu()

// What a digest read keeps besides the digest: the first `maks` bytes of the
// file and its length (every byte is digested as it is read, none held whole).
struct PoczatekPliku {
    std::size_t maks = 0;
    std::string bajty;
    std::uint64_t dlugosc = 0;
};

// SHA-1 of an open file from where it stands to its end, read in pieces of
// `bufor`'s size (fs::File::Read); false when a read fails or the file changed
// as it was read (`skrot` untouched then).
bool SkrotOtwartegoPliku(plat::fs::File& f, std::vector<unsigned char>& bufor, unsigned char skrot[20],
                         PoczatekPliku* poczatek = nullptr);

// SHA-1 of a whole file: 0 written, 1 cannot open or read (or the digest
// cannot be computed, after its message). A file larger than maxBytes is one
// that cannot be read: none of it is read.
int LiczSkrotPliku(const std::string& plik, unsigned char skrot[20], std::uint64_t maxBytes = UINT64_MAX);
// Bytes 24..47 of a .skt file against the block of a digest: 0 equal,
// 1 cannot open, 2 different (a file shorter than 48 bytes too).
int PorownajSkrotZPlikiem(const std::string& plikSkt, const unsigned char skrot[20]);
int PorownajSkrotZPlikiem(const std::string& plikSkt, const unsigned char skrot[20], std::string_view klucz);
// The same against a block already encrypted (a check that keeps its key schedule).
int PorownajBlokSkrotu(const std::string& plikSkt, const unsigned char blok[24]);

// "etykieta_007.txt" / "etykieta_007.skt".
std::string NazwaPlikuEtykiety(int karta);
std::string NazwaSkrotuEtykiety(int karta);

// The label of card `karta` in `folder` matches its digest file.
bool CzyPoprawnaEtykieta(const std::string& folder, int karta);

}  // namespace kw

// Control numbers: a document's figures laid into 64-byte field blocks and
// hashed with SHA-1, finished on a copy as 40 upper-case hexadecimal digits.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "reader/sha1.h"

namespace kw {

// The running digest of the document being checked (kind 0 resets it).
extern SHA1Context KontekstNumeruKontrolnego;
// The last field block; after a final kind the control number and a NUL.
extern unsigned char BlokNumeruKontrolnego[64];
// Set by the receipt window before the end of a receipt or invoice (hundredths).
extern std::uint32_t SumaParagonu;
extern std::uint32_t SumaPTUParagonu;

// Block kinds.
enum : std::uint8_t {
    BlokPoczatek = 0,      // date and document number
    BlokNazwa = 1,         // goods name (or buyer's NIP) and PTU letter
    BlokStawka = 2,        // rate byte and amount
    BlokWartosc = 3,       // one total or count
    BlokKwotyLaczne = 4,   // the running total, six bytes
    BlokParagon = 11,      // end of a receipt or invoice
    BlokAnulowany = 12,    // end of a cancelled receipt
    BlokRaport = 13,       // end of a daily report
};

// One field block of the given kind. The texts are read up to a NUL (kind 4
// takes its six bytes as they are); `dodatek` is the PTU letter (kind 1) or
// the time (kinds 11, 12); `liczba` the number of kinds 0, 2, 3 and 11.
void LiczNumerKontrolny(std::uint8_t rodzaj, std::string_view tekst, std::string_view dodatek = {},
                        std::uint32_t liczba = 0);
// The control number left by the last final kind.
std::string NumerKontrolny();

// The 40-byte name field: letters upper-cased, Polish letters as digits, other bytes dropped.
void NormalizujNazwe(std::string_view nazwa, unsigned char pole[40]);

void ZamienKropkeNaPrzecinek(std::string& tekst);
// Each byte as two upper-case hexadecimal digits, then a NUL.
void BajtyNaHex(char* out, const unsigned char* bajty, std::uint8_t ile);

// Typed amount to hundredths: an empty text is 0; an unreadable one shows its
// message and gives 0. An amount outside 0 ... 21 474 836,47 raises the
// integer-conversion error.
std::int32_t TekstNaGrosze(std::string tekst);
std::int32_t KwotaNaGrosze(double kwota);

}  // namespace kw

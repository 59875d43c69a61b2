/*
 * Computes control numbers. LiczNumerKontrolny lays one field of a document into the shared
 * 64-byte block and feeds it to the running SHA-1 context. The three final kinds instead hash the
 * block into a copy of that context and overwrite the block with the hexadecimal digest, which
 * NumerKontrolny then reads. Kind 0 resets the context, so a check must start with it and feed the
 * other kinds in the document's order. The file also converts typed amounts to hundredths with the
 * rounding the check relies on.
 */
#include "controlnumbers/control_number.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/errors.h"
#include "core/messages.h"
#include "core/text.h"

namespace kw {

SHA1Context KontekstNumeruKontrolnego{};
unsigned char BlokNumeruKontrolnego[64]{};
std::uint32_t SumaParagonu = 0;
std::uint32_t SumaPTUParagonu = 0;

namespace {

// A text read as the C string it stands for: up to its first NUL.
std::string_view DoZera(std::string_view t) { return t.substr(0, std::min(t.find('\0'), t.size())); }

// Copies at most `max` bytes of the text to the block at `at`; gives the count.
std::size_t Wpisz(std::size_t at, std::string_view t, std::size_t max) {
    // n counts only up to the first NUL; bytes past n keep the block's filler.
    const std::size_t n = std::min(DoZera(t).size(), max);
    std::memcpy(BlokNumeruKontrolnego + at, t.data(), n);
    return n;
}

void Zakoncz() {
    // Finished on a copy, so the running context itself is never finalised by this step.
    SHA1Context kopia = KontekstNumeruKontrolnego;
    SHA1Input(kopia, BlokNumeruKontrolnego, 64);
    SHA1Result(kopia);
    unsigned char skrot[20];
    ZapiszSkrot(skrot, kopia);
    char hex[41];
    BajtyNaHex(hex, skrot, 20);
    // 41 bytes: the 40 digits and the NUL that NumerKontrolny stops at; the rest of the block
    // keeps its old bytes.
    std::memcpy(BlokNumeruKontrolnego, hex, sizeof hex);
}

}  // namespace

void NormalizujNazwe(std::string_view nazwa, unsigned char pole[40]) {
    static constexpr unsigned char polskie[18] = {0xB9, 0xE6, 0xEA, 0xB3, 0xF1, 0xF3, 0x9C, 0x9F, 0xBF,
                                                  0xA5, 0xC6, 0xCA, 0xA3, 0xD1, 0xD3, 0x8C, 0x8F, 0xAF};
    // Unused positions stay zero, so a short name is padded with NULs, not with the block's ':'
    // filler.
    std::memset(pole, 0, 40);
    int n = 0;
    for (char ch : DoZera(nazwa)) {
        // At most 40 bytes are kept; dropped bytes do not count toward the 40.
        if (n == 40) break;
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == ',' || c == '/' || c == '\\') {
            pole[n++] = c;
        } else if (c >= 'a' && c <= 'z') {
            // ASCII lower case becomes upper case by subtracting 32.
            pole[n++] = static_cast<unsigned char>(c - 32);
        } else if (const auto* p = std::find(std::begin(polskie), std::end(polskie), c); p != std::end(polskie)) {
            // A byte found in the table becomes a digit by its position modulo nine: positions 0
            // and 9 both give '0', and position 10 gives '1'. Any other byte, blanks included, is
            // dropped, so "Ab c-1" gives "ABC1".
            pole[n++] = static_cast<unsigned char>('0' + (p - polskie) % 9);
        }
    }
}

void LiczNumerKontrolny(std::uint8_t rodzaj, std::string_view tekst, std::string_view dodatek, std::uint32_t liczba) {
    unsigned char* b = BlokNumeruKontrolnego;
    // Every kind starts from a block filled with ':', so any byte a kind does not write is ':'.
    std::memset(b, ':', 64);
    switch (rodzaj) {
        case BlokPoczatek:
            Wpisz(0, tekst, 10);
            // The date takes up to 10 bytes at 0, and the number goes big-endian at 10..13
            // whatever the date's length.
            ZapiszUInt32BE(b + 10, liczba);
            SHA1Reset(KontekstNumeruKontrolnego);
            SHA1Input(KontekstNumeruKontrolnego, b, 64);
            break;
        case BlokNazwa: {
            NormalizujNazwe(tekst, b);
            const std::string_view litera = DoZera(dodatek);
            b[40] = litera.empty() ? 0 : static_cast<unsigned char>(litera[0]);
            // Only 41 bytes enter the digest for a name: the 40-byte field and the letter, or 0
            // when there is none.
            SHA1Input(KontekstNumeruKontrolnego, b, 41);
            break;
        }
        case BlokStawka:
            b[0] = tekst.empty() ? 0 : static_cast<unsigned char>(tekst[0]);
            ZapiszUInt32BE(b + 1, liczba);
            SHA1Input(KontekstNumeruKontrolnego, b, 64);
            break;
        case BlokWartosc:
            ZapiszUInt32BE(b, liczba);
            SHA1Input(KontekstNumeruKontrolnego, b, 64);
            break;
        case BlokKwotyLaczne:
            // The six bytes are copied raw, NULs included, because they hold binary figures.
            std::memcpy(b, tekst.data(), std::min<std::size_t>(tekst.size(), 6));
            SHA1Input(KontekstNumeruKontrolnego, b, 64);
            break;
        case BlokParagon: {
            ZapiszUInt32BE(b, SumaParagonu);
            ZapiszUInt32BE(b + 4, SumaPTUParagonu);
            const std::size_t u = Wpisz(8, tekst, 14);
            // The number follows the text directly: a 14-byte text puts it at 22..25 and the time
            // at 26..33, and a shorter text shifts both left.
            ZapiszUInt32BE(b + 8 + u, liczba);
            Wpisz(12 + u, dodatek, 8);
            Zakoncz();
            break;
        }
        case BlokAnulowany: {
            const std::size_t u = Wpisz(0, tekst, 10);
            Wpisz(u, dodatek, 8);
            Zakoncz();
            break;
        }
        case BlokRaport: {
            const std::size_t u = Wpisz(0, tekst, 14);
            Wpisz(u, "00:00:00", 8);
            Zakoncz();
            break;
        }
        // Any other kind leaves the ':'-filled block and hashes nothing.
        default: break;
    }
}

std::string NumerKontrolny() {
    const auto* b = reinterpret_cast<const char*>(BlokNumeruKontrolnego);
    // Gives the bytes up to the first NUL, at most 64; after a final kind that is the 40 digits.
    return std::string(b, strnlen(b, sizeof BlokNumeruKontrolnego));
}

void ZamienKropkeNaPrzecinek(std::string& tekst) { std::replace(tekst.begin(), tekst.end(), '.', ','); }

void BajtyNaHex(char* out, const unsigned char* bajty, std::uint8_t ile) {
    static constexpr char cyfry[] = "0123456789ABCDEF";
    // Writes 2*ile characters and a NUL, so 20 bytes need room for 41 chars.
    for (int i = 0; i < ile; ++i) {
        *out++ = cyfry[bajty[i] >> 4];
        *out++ = cyfry[bajty[i] & 15];
    }
    *out = '\0';
}

namespace {

// h of the rounding: hundredths, truncated toward zero after adding a little over a half.
double Setne(double kwota) {
    const double razy = kwota * 100.0;
    // Example: 12.345 gives 1234.5 plus 0.5000000001, truncated to 1235. The extra fraction lets a
    // product that floating point leaves just below a half still round up.
    const double suma = razy + 0.5000000001;
    return std::trunc(suma);
}

}  // namespace

std::int32_t KwotaNaGrosze(double kwota) {
    const double h = Setne(kwota);
    // Only 0 to 2^31-1 hundredths are returned; 21 474 836,47 gives 2147483647.
    if (h >= 0 && h < 2147483648.0) return static_cast<std::int32_t>(h);
    // No 32-bit value: the printed hundredths fail as an integer. A negative h
    // is printed as its 32-bit pattern, as an unsigned value; from 2^32 upward
    // the true h is printed, so no amount wraps into a wrong but valid one.
    const double pokaz = (h < 0 && h >= -4294967296.0) ? h + 4294967296.0 : h;
    throw plat::NotAnInteger(plat::Format("%.0f", pokaz));
}

std::int32_t TekstNaGrosze(std::string tekst) {
    // Dots are turned into commas before parsing, and the error message shows the text in that
    // form.
    ZamienKropkeNaPrzecinek(tekst);
    // Checked after the replacement; an empty text gives 0 with no message, unlike an unreadable
    // one.
    if (tekst.empty()) return 0;
    const auto v = plat::TryStrToFloat(tekst);
    if (!v) {
        plat::ShowMessage("Nie można przekonwertować na liczbę tekstu: " + tekst + ".");
        return 0;
    }
    return KwotaNaGrosze(*v);
}

}  // namespace kw

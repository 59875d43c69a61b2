/*
 * Reads a card's label file whole and checks its SHA-1 against the matching digest file, using the
 * 24-byte block stan.Szyfruj makes from the digest. Only after a match does SprawdzEtykiete, when
 * asked, parse fixed-offset fields out of the label.
 */
#include "cardcheck/label_records.h"

#include "cardcheck/digest_files.h"
#include "platform/fs.h"
#include "reader/digest.h"
#include "reader/text_routines.h"

namespace kw {

namespace fs = plat::fs;

namespace {
// A label of fewer bytes ends before the lines of the card's closing.
constexpr std::size_t DlugoscZamknietejEtykiety = 164;
// Byte offsets of the fields in the label text; an offset at or past the end yields 0 or an empty
// field.
constexpr std::size_t PoleNumeruKarty = 15, PoleNumeruUnikatowego = 58, PolePierwszegoRaportu = 139,
                      PoleOstatniegoRaportu = 179;

std::uint32_t liczbaOd(std::string_view t, std::size_t od) { return od < t.size() ? TekstNaLiczbe(t.substr(od)) : 0u; }
}  // namespace

bool CzytajPlik(fs::File& f, std::string& dane) {
    dane.clear();
    char kawalek[1 << 14];
    for (;;) {
        const long n = f.Read(kawalek, sizeof kawalek);
        if (n < 0) return false;
        if (n == 0) return true;
        dane.append(kawalek, static_cast<std::size_t>(n));
    }
}

// Takes at most maks bytes from od, cut at the first carriage return: 12 bytes holding "AB12\r..."
// give "AB12".
std::string KopiujPole(std::string_view tekst, std::size_t od, std::size_t maks) {
    if (od >= tekst.size()) return {};
    const std::string_view reszta = tekst.substr(od, maks);
    return std::string(reszta.substr(0, reszta.find('\r')));
}

void AnalizujEtykiete(std::string_view t, StructEtykieta& e) {
    // Stan 5 marks a parsed label; OstatniRaport is set only for a label of 164 bytes or more.
    e.Stan = 5;
    e.NumerKarty = liczbaOd(t, PoleNumeruKarty);
    e.NumerUnikatowy = KopiujPole(t, PoleNumeruUnikatowego, 12);
    e.PierwszyRaport = static_cast<std::uint16_t>(liczbaOd(t, PolePierwszegoRaportu));
    e.Zamknieta = t.size() >= DlugoscZamknietejEtykiety ? 1 : 0;
    if (e.Zamknieta) e.OstatniRaport = static_cast<std::uint16_t>(liczbaOd(t, PoleOstatniegoRaportu));
}

int PorownajSkrotEtykiety(const StanSprawdzaniaKarty& stan, const std::string& plikSkt, const unsigned char skrot[20]) {
    unsigned char blok[24];
    stan.Szyfruj(blok, skrot);
    return PorownajBlokSkrotu(plikSkt, blok);
}

int SprawdzEtykiete(const StanSprawdzaniaKarty& stan, const std::string& katalog, int n, StructEtykieta* etykieta,
                    bool analizuj) {
    const std::string plik = fs::Join(katalog, NazwaPlikuEtykiety(n));
    // Returns 2 when the label is missing and 1 when it cannot be opened or read (Stan becomes
    // 0xFF only on a failed open); otherwise the digest comparison's 0, 1 or 2.
    if (!fs::FileExists(plik)) return 2;
    auto f = fs::File::OpenRead(plik);
    if (!f) {
        if (etykieta) etykieta->Stan = 0xFF;
        return 1;
    }
    // The whole label, however long, is digested and parsed.
    std::string tekst;
    if (!CzytajPlik(*f, tekst)) return 1;
    f->Close();
    SHA1Context ctx;
    SHA1Reset(ctx);
    SHA1Input(ctx, tekst.data(), static_cast<std::uint32_t>(tekst.size()));
    SHA1Result(ctx);
    unsigned char skrot[20];
    ZapiszSkrot(skrot, ctx);
    if (const int r = PorownajSkrotEtykiety(stan, fs::Join(katalog, NazwaSkrotuEtykiety(n)), skrot); r != 0) return r;
    if (!analizuj || !etykieta) return 0;
    AnalizujEtykiete(tekst, *etykieta);
    return 0;
}

}  // namespace kw

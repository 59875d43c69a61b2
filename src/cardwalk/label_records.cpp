/*
 * Checks a card's label file against its encrypted digest and pulls a few fields from fixed byte
 * offsets near the label's start. SprawdzEtykiete digests the whole file while keeping its first
 * 64 KiB, compares the digest block, and only then hands that start to AnalizujEtykiete.
 */
#include "cardwalk/label_records.h"

#include <vector>

#include "cardwalk/digest_files.h"
#include "core/fs.h"
#include "reader/digest.h"
#include "reader/text_routines.h"

namespace kw {

namespace fs = plat::fs;

namespace {
// A label of fewer bytes ends before the lines of the card's closing.
constexpr std::size_t DlugoscZamknietejEtykiety = 164;
constexpr std::size_t PoleNumeruKarty = 15, PoleNumeruUnikatowego = 58, PolePierwszegoRaportu = 139,
                      PoleOstatniegoRaportu = 179;
// Far more than the fields read need.
constexpr std::size_t DlugoscCzytanejEtykiety = 1 << 16;

// Gives 0 when the offset lies past the text that was read, so a short label leaves the field
// zero.
std::uint32_t liczbaOd(std::string_view t, std::size_t od) { return od < t.size() ? TekstNaLiczbe(t.substr(od)) : 0u; }
}  // namespace

std::string KopiujPole(std::string_view tekst, std::size_t od, std::size_t maks) {
    if (od >= tekst.size()) return {};
    const std::string_view reszta = tekst.substr(od, maks);
    // Cuts at the first CR: "AB\r\nCD" read from 0 gives "AB", and with no CR the whole slice
    // stays.
    return std::string(reszta.substr(0, reszta.find('\r')));
}

void AnalizujEtykiete(std::string_view t, std::uint64_t dlugosc, StructEtykieta& e) {
    e.Stan = 5;
    e.NumerKarty = liczbaOd(t, PoleNumeruKarty);
    e.NumerUnikatowy = KopiujPole(t, PoleNumeruUnikatowego, 12);
    e.PierwszyRaport = static_cast<std::uint16_t>(liczbaOd(t, PolePierwszegoRaportu));
    // Judged by the label's full length: at 163 bytes the card is open and OstatniRaport keeps its
    // earlier value.
    e.Zamknieta = dlugosc >= DlugoscZamknietejEtykiety ? 1 : 0;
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
    // A missing label gives 2, kept apart from 1 for a label that exists but cannot be opened or
    // read.
    if (!fs::FileExists(plik)) return 2;
    auto f = fs::File::OpenRead(plik);
    if (!f) {
        if (etykieta) etykieta->Stan = 0xFF;
        return 1;
    }
    // The whole label, however long, is digested as it is read; its fields lie
    // near its start.
    PoczatekPliku tekst;
    tekst.maks = DlugoscCzytanejEtykiety;
    std::vector<unsigned char> bufor;
    unsigned char skrot[20];
    if (!SkrotOtwartegoPliku(*f, bufor, skrot, &tekst)) return 1;
    f->Close();
    if (const int r = PorownajSkrotEtykiety(stan, fs::Join(katalog, NazwaSkrotuEtykiety(n)), skrot); r != 0) return r;
    // The fields are parsed only after the digest has matched.
    if (!analizuj || !etykieta) return 0;
    AnalizujEtykiete(tekst.bajty, tekst.dlugosc, *etykieta);
    return 0;
}

}  // namespace kw

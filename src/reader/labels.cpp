/*
 * Builds and checks the names behind a card's data: the device's unique number, card-folder and
 * digest-file names, label-file names mapped to card numbers, and the unique number and RAM-reset
 * count read from label lines. PlikiEtykiet uses NumerKartyEtykiety on each entry of one listing,
 * and NumerUnikatowyZEtykiety ends with CzyPoprawnyNumerUnikatowy, so any number it returns has
 * the device's form.
 */
#include "reader/labels.h"

#include "core/text.h"
#include "reader/report_files.h"
#include "reader/text_routines.h"

namespace kw {

using namespace plat;

bool CzyPoprawnyNumerUnikatowy(std::string_view n) noexcept {
    if (n.size() != 12 || n[3] != ' ') return false;
    for (int i = 0; i < 3; ++i)
        if (n[i] < 'A' || n[i] > 'Z') return false;
    for (int i = 4; i < 12; ++i)
        if (!IsDigit(n[i])) return false;
    return true;
}

std::string NumerZPodkreslnikiem(std::string_view numer) {
    std::string s(numer);
    // Only the first blank is replaced, which is the one at index 3 in a valid number.
    if (const auto p = s.find(' '); p != std::string::npos) s[p] = '_';
    return s;
}

std::string NazwaKataloguKarty(std::string_view numerUnikatowy, int karta) {
    return NumerZPodkreslnikiem(numerUnikatowy) + Format(".%03d", karta);
}

std::string NazwaPlikuSkrotuKarty(std::string_view nazwaKataloguKarty) {
    std::string s(nazwaKataloguKarty);
    for (char& c : s)
        if (c == '.') c = '_';
    return s + ".skt";
}

bool CzyNazwaKataloguKarty(std::string_view nazwa) noexcept {
    // For "ABC_00000004.001" the dot is the thirteenth character, which is what Pos reports here.
    return nazwa.size() == 16 && Pos(".", nazwa) == 13;
}

std::optional<int> NumerKartyEtykiety(std::string_view n) noexcept {
    // The name splits into 9 + 3 + 4 characters, so 16 is the only length a label name can have.
    if (n.size() != 16 || !SameText(n.substr(0, 9), "etykieta_") || !SameText(n.substr(12), ".txt")) return std::nullopt;
    if (!IsDigit(n[9]) || !IsDigit(n[10]) || !IsDigit(n[11])) return std::nullopt;
    // For "007" this gives 0*100 + 0*10 + 7 = 7.
    return (n[9] - '0') * 100 + (n[10] - '0') * 10 + (n[11] - '0');
}

std::map<int, std::string> PlikiEtykiet(const std::string& folder) {
    std::map<int, std::string> etykiety;
    const auto wpisy = WpisyKatalogu(folder);
    // A failed listing that did not raise leaves the map empty.
    if (!wpisy) return etykiety;
    // Twins in letter case sort side by side, small letters last: the last one stays.
    for (const plat::fs::Entry& e : *wpisy)
        if (const auto karta = NumerKartyEtykiety(e.name)) etykiety[*karta] = plat::fs::Join(folder, e.name);
    return etykiety;
}

std::string NumerUnikatowyZEtykiety(std::string_view linia1, OdczytNumeruUnikatowego sposob) {
    std::string numer;
    switch (sposob) {
    case OdczytNumeruUnikatowego::DoKoncaLinii:
    case OdczytNumeruUnikatowego::DwanascieZnakow: {
        const int p = Pos("unikatowym:", linia1);
        // When the word is absent, Pos gives 0 and reading starts at column 12.
        const int od = p != 0 ? p + 12 : 12;
        if (sposob == OdczytNumeruUnikatowego::DwanascieZnakow) {
            numer = Copy(linia1, od, 12);
        } else {
            numer = Copy(linia1, od, static_cast<int>(linia1.size()));
            // Blanks before the number are dropped so a padded number can still pass the final
            // check.
            numer.erase(0, numer.find_first_not_of(' '));
        }
        break;
    }
    case OdczytNumeruUnikatowego::ZaNikatowym:
        // Without "nikatowym", Pos gives 0 and the copy starts at 11.
        numer = Copy(linia1, Pos("nikatowym", linia1) + 11, 12);
        break;
    }
    // It goes into folder patterns and paths: only the device's own form is taken.
    return CzyPoprawnyNumerUnikatowy(numer) ? numer : std::string();
}

std::int32_t LiczbaZerowanRAM(std::string_view linia) {
    std::string reszta = Copy(linia, 12, static_cast<int>(linia.size()));
    UsunSpacje(reszta);
    return StrToInt(reszta);
}

}  // namespace kw

// Card folders and label files: the device's unique number (LLL DDDDDDDD), the
// card-folder name LLL_DDDDDDDD.CCC, the whole-card digest file name, and the
// unique number as the windows read it from a label.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace kw {

// Three capital letters A-Z, a blank, eight digits.
bool CzyPoprawnyNumerUnikatowy(std::string_view numer) noexcept;
// The first blank written as "_" (the form used in folder names).
std::string NumerZPodkreslnikiem(std::string_view numer);
// "ABC 00000004", 1 -> "ABC_00000004.001".
std::string NazwaKataloguKarty(std::string_view numerUnikatowy, int karta);
// "ABC_00000004.001" -> "ABC_00000004_001.skt".
std::string NazwaPlikuSkrotuKarty(std::string_view nazwaKataloguKarty);
// The card panel's test of a listed folder: 16 characters, the first "." at 13.
bool CzyNazwaKataloguKarty(std::string_view nazwa) noexcept;

// A label file's name, etykieta_NNN.txt in any letter case (the cards' own file
// systems do not tell the cases apart): its card number NNN, else nullopt.
std::optional<int> NumerKartyEtykiety(std::string_view nazwa) noexcept;
// The label files of a folder by card number, from one listing: every entry
// with a label's name, whatever its kind; of names that differ only in letter
// case, the one every look-up takes (WybranyBlizniak). A folder
// that is not there has none; one that cannot be listed raises ENieczytelnaKarta.
std::map<int, std::string> PlikiEtykiet(const std::string& folder);

// A label is a few hundred bytes: a label file larger than this is a damaged
// copy, read as a label that cannot be read and never loaded. The room left
// still holds the turnover lines (about 8 MB) that overflow the card table's
// 64-bit totals on their own.
inline constexpr std::uint64_t LimitEtykiety = std::uint64_t{16} << 20;

// How a window takes the unique number from label line 1.
enum class OdczytNumeruUnikatowego {
    DoKoncaLinii,     // from "unikatowym:" + 12 to the end, leading blanks removed (column 12 without it)
    DwanascieZnakow,  // exactly 12 characters from "unikatowym:" + 12 (column 12 without it)
    ZaNikatowym,      // 12 characters from "nikatowym" + 11 (combined report)
};
// The text that stands in the unique number's place of label line 1, as read.
std::string TekstNumeruUnikatowego(std::string_view linia1, OdczytNumeruUnikatowego sposob);
// The unique number of label line 1, or "" when what stands there is not of the
// form LLL DDDDDDDD: such a card has no valid label.
std::string NumerUnikatowyZEtykiety(std::string_view linia1, OdczytNumeruUnikatowego sposob);

// The RAM-reset count of a label line beginning with "Zerowań RAM": its first
// 11 characters dropped, blanks and tabs removed, a 32-bit integer (EConvertError).
std::int32_t LiczbaZerowanRAM(std::string_view linia);

}  // namespace kw

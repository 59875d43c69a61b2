#include "cardwalk/card_name.h"

#include "core/fs.h"
#include "core/text.h"
#include "reader/text_routines.h"

namespace kw {

using plat::IsDigit;

std::string NazwaOstatniegoKatalogu(std::string_view sciezka) {
    const auto p = sciezka.rfind(plat::fs::Sep);
    return std::string(p == std::string_view::npos ? sciezka : sciezka.substr(p + 1));
}

bool AnalizujNazweKataloguKarty(std::string_view n, std::string& numerUnikatowy, int& numerKarty) {
    // A longer name is not the folder the check would walk: the name is rebuilt
    // from its 16 characters when the card folder is entered.
    if (n.size() != 16) return false;
    for (int i = 0; i < 3; ++i)
        if (n[i] < 'A' || n[i] > 'Z') return false;
    if (n[3] != '_') return false;
    for (int i = 4; i < 12; ++i)
        if (!IsDigit(n[i])) return false;
    if (n[12] != '.') return false;
    for (int i = 13; i < 16; ++i)
        if (!IsDigit(n[i])) return false;
    numerUnikatowy = std::string(n.substr(0, 3)) + ' ' + std::string(n.substr(4, 8));
    numerKarty = static_cast<int>(TekstNaLiczbe(n.substr(13)));
    return true;
}

bool CzyKatalogKarty(std::string_view sciezka) {
    std::string numer;
    int karta = 0;
    return AnalizujNazweKataloguKarty(NazwaOstatniegoKatalogu(sciezka), numer, karta);
}

}  // namespace kw

// The card-folder name LLL_DDDDDDDD.CCC: the test the main window makes before a
// check, and the parse the worker makes of the same name.
#pragma once

#include <string>
#include <string_view>

namespace kw {

// True when the last component of `sciezka` (the whole text when it has no
// separator) is a card-folder name. The caller passes no trailing separator.
bool CzyKatalogKarty(std::string_view sciezka);

// Exactly 16 characters: three capitals, "_", eight digits, ".", three digits.
// On success the unique number ("ABC 12345678") and the card number (0..999).
bool AnalizujNazweKataloguKarty(std::string_view nazwa, std::string& numerUnikatowy, int& numerKarty);

// The text after the last separator of a path (the whole text when there is none).
std::string NazwaOstatniegoKatalogu(std::string_view sciezka);

}  // namespace kw

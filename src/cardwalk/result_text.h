// The message a finished card check shows.
#pragma once

#include <string>

#include "cardwalk/check_state.h"

namespace kw {

// "Zakończono sprawdzanie karty." and the findings, CR LF between lines.
std::string TekstWynikuSprawdzania(const StanSprawdzaniaKarty& stan);

inline constexpr const char* TekstPrzerwania = "Przerwano na życzenie użytkownika!";

}  // namespace kw

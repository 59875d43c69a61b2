// The message a finished card check shows.
#pragma once

#include <string>

#include "cardwalk/check_state.h"

namespace kw {

// "Zakończono sprawdzanie karty." and the findings, CR LF between lines.
std::string TekstWynikuSprawdzania(const StanSprawdzaniaKarty& stan);

inline constexpr const char* TekstPrzerwania = "Przerwano na życzenie użytkownika!";

// The message a check ends with, by the walk's return code: the findings, the
// folder it could not enter, or that it was stopped.
std::string TekstKoncaSprawdzania(const StanSprawdzaniaKarty& stan, int kod);

}  // namespace kw

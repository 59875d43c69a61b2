// The port settings kept between runs in "ustaw.txt" (CP1250, ten lines ended
// by CR LF), in the program's settings folder.
#pragma once

#include <string>
#include <string_view>

#include "controlnumbers/serial_link.h"

namespace kw {

inline constexpr std::size_t RozmiarCzytanychUstawien = 200;

// The values a run starts from.
void UstawDomyslneUstawienia(TUstawieniaPortu& u);
// Fills `u` from the text of the file (only its first 200 bytes count); fields
// the text does not give keep what `u` holds.
void CzytajTekstUstawien(std::string_view tekst, TUstawieniaPortu& u);
// The ten lines of the file for `u`.
std::string TekstUstawien(const TUstawieniaPortu& u);

// The folder holding the program's settings, with a trailing separator.
std::string FolderUstawien();
std::string PlikUstawien();

// Defaults, then the file when it can be read.
void WczytajUstawienia();
// Writes the file; nothing is reported when it cannot be written.
void ZapiszUstawienia();

}  // namespace kw

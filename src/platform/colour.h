// The background colour of a control (edits, combo boxes), as the class
// library's Color property: kept by us so a window can read it back.
#pragma once

#include "platform/form.h"

namespace plat {

inline constexpr unsigned clWindow = 0xFFFFFF;
inline constexpr unsigned clBtnFace = 0xF0F0F0;
inline constexpr unsigned cl3DLight = 0xE3E3E3;

void SetColour(TControl& c, unsigned rgb);
unsigned Colour(const TControl& c);   // clWindow until set

}  // namespace plat

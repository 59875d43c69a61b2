// Label files: the card's description, read by fixed lines and byte offsets.
#pragma once

#include <string>

#include "cardgen/truths.h"

namespace cardgen {

// etykieta_CCC.txt of a card: 163 bytes while open, the closing lines,
// turnovers and RAM count once closed.
std::string LabelText(const Card& card, const std::string& unique);
std::string LabelName(int card, const char* ext);   // etykieta_007.txt

}  // namespace cardgen

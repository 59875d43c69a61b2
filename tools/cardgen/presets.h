// Named option sets, from a few reports to a full card.
#pragma once

#include <string>
#include <vector>

#include "cardgen/options.h"

namespace cardgen {

// tiny, standard, multicard, wide, invoiceless, damaged, decoys, month, year, bench, device,
// devicebench, busyday, golden, golden57, sevenrates, devicesevenrates.
// Throws Error for an unknown name.
Options Preset(const std::string& name);
const std::vector<std::string>& PresetNames();

}  // namespace cardgen

// Deterministic electronic-copy card trees and the figures they hold.
//
//   cardgen::Options o = cardgen::Preset("standard");
//   cardgen::Truths t = cardgen::Generate(o, "/tmp/card");
//   t.report(5).sums.opod[0]   // what the daily-report walk must find
//
// Same options, same bytes: no clock, no system randomness.
#pragma once

#include <string>

#include "cardgen/error.h"
#include "cardgen/options.h"
#include "cardgen/sink.h"
#include "cardgen/truths.h"

namespace cardgen {

// Writes the tree into `folder` (created when absent; refused when not empty).
Truths Generate(const Options& o, const std::string& folder);
// The same into any sink (a MemorySink for tests).
Truths Generate(const Options& o, FileSink& sink);

}  // namespace cardgen

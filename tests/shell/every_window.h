// Every window of the program, made as its command makes it (tests that go
// over all of them).
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "cardgen/cardgen.h"
#include "platform/form.h"

namespace kwtest {

// The windows on the card t: a name, and how to make the window.
using Okna = std::vector<std::pair<const char*, std::function<std::unique_ptr<plat::TForm>()>>>;
Okna KazdeOkno(const cardgen::Truths& t);

}  // namespace kwtest

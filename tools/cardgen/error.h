// The generator refuses options it cannot honour and fails loudly when an
// output rule would be broken, so that no test runs on a silently wrong card.
#pragma once

#include <stdexcept>
#include <string>

namespace cardgen {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& what);
inline void Require(bool ok, const std::string& what) {
    if (!ok) Fail(what);
}

}  // namespace cardgen

/*
 * Every message gets the prefix "cardgen: " and is thrown as Error.
 */
#include "cardgen/error.h"

namespace cardgen {

void Fail(const std::string& what) { throw Error("cardgen: " + what); }

}  // namespace cardgen

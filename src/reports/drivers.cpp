// The report drivers: the files of the range gathered, walked and cut into runs of equal currency.
#include "reports/periodic_window.h"

namespace kw {}  // namespace kw

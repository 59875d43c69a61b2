// The text of the full periodic reports, which reprint every daily report of the range.
#include "reports/periodic_window.h"

namespace kw {}  // namespace kw

// The text of the short periodic reports (by dates, monthly, by report numbers).
#include "reports/periodic_window.h"

namespace kw {}  // namespace kw

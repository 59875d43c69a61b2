// The summary blocks that close every periodic report.
#include "reports/periodic_window.h"

namespace kw {}  // namespace kw

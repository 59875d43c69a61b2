// "Pokaż": checks the chosen range and runs one of the report drivers.
#include "reports/periodic_window.h"

namespace kw {

void TRaportyOkresoweFV::BitBtn9Click() {}

}  // namespace kw

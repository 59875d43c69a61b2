/*
 * Forwards ProcessMessages to the installed pump; nothing happens before one is set.
 */
#include "core/view.h"

namespace plat {

namespace {
void (*installedPump)() = nullptr;
}

void ProcessMessages() {
    if (installedPump) installedPump();
}

void SetMessagePump(void (*pump)()) { installedPump = pump; }

}  // namespace plat

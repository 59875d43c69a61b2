/*
 * Plays QApplication::beep unless a hook is set; a set hook replaces the sound.
 */
#include "platform/beep.h"

#include <QApplication>

namespace plat {

namespace {
std::function<void()>& hook() {
    static std::function<void()> h;
    return h;
}
}  // namespace

void Beep() {
    if (hook()) hook()();
    else QApplication::beep();
}

void SetBeepHook(std::function<void()> h) { hook() = std::move(h); }

}  // namespace plat

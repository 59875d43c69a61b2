// The system's default beep; tests record it instead.
#pragma once

#include <functional>

namespace plat {

void Beep();
// Tests: called in place of the sound; an empty function restores it.
void SetBeepHook(std::function<void()> hook);

}  // namespace plat

// Window timers: ticks while enabled, none while a tick's own nested loop runs.
#include <gtest/gtest.h>

#include "platform/app.h"
#include "platform/form.h"
#include "platform/timer.h"
#include "scripted.h"

using namespace plat;

TEST(Timer, TicksWhileEnabledAndNeverReentersItself) {
    kwtest::Harness h;
    TForm f("F");
    TTimer t(&f, "Timer1");
    int ticks = 0, depth = 0, deepest = 0;
    t.OnTimer = [&] {
        ++ticks;
        ++depth;
        deepest = std::max(deepest, depth);
        // A nested loop inside the handler (a message box, a modal window).
        if (ticks == 1) kwtest::PumpUntil([] { return false; }, 50);
        --depth;
    };
    t.SetInterval(1);
    EXPECT_FALSE(t.Enabled());
    kwtest::PumpUntil([] { return false; }, 20);
    EXPECT_EQ(ticks, 0);
    t.SetEnabled(true);
    EXPECT_TRUE(kwtest::PumpUntil([&] { return ticks >= 3; }, 2000));
    EXPECT_EQ(deepest, 1);
    t.SetEnabled(false);
    const int stopped = ticks;
    kwtest::PumpUntil([] { return false; }, 30);
    EXPECT_EQ(ticks, stopped);
}

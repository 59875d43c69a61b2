// The scripted dialogs fail a test instead of letting it hang or pass unseen:
// a modal window nobody scripted, and whatever was scripted but never used.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/app.h"
#include "platform/form.h"
#include "scripted.h"

namespace {

// The failure must name the window's caption in quotes and its form name in parentheses, and
// `ShowModal` still returns `mrCancel` so the test is not stopped there.
TEST(Harness, AModalWindowWithoutAScriptFailsAtOnceNamingItsTitle) {
    EXPECT_NONFATAL_FAILURE(
        {
            kwtest::Harness h;
            plat::TForm f("Probe");
            f.SetCaption("Probe window");
            EXPECT_EQ(f.ShowModal(), plat::mrCancel);   // closed, so the test goes on
        },
        "a modal window with no script: \"Probe window\" (Probe)");
}

// Each case scripts one thing and never uses it, so the harness reports it when it goes out of
// scope at the end of the block.
TEST(Harness, WhatIsLeftUnusedFailsTheTestAtItsEnd) {
    struct Przypadek {
        std::function<void(kwtest::ScriptedDialogs&)> zostaw;
        std::string komunikat;
    };
    const Przypadek przypadki[] = {
        {[](kwtest::ScriptedDialogs& d) { d.Answer(true); }, "1 answer(s) to a question never asked"},
        {[](kwtest::ScriptedDialogs& d) { d.PrintAnswer(true); }, "1 answer(s) to a print dialog never shown"},
        {[](kwtest::ScriptedDialogs& d) { d.OnModal("Probe", [](plat::TForm&) {}); },
         "the window Probe was never shown modal"},
        {[](kwtest::ScriptedDialogs& d) { d.ExpectModal("Probe"); }, "the window Probe was never shown modal"},
        {[](kwtest::ScriptedDialogs& d) { d.OnPump(d.pumps + 1000, [] {}); }, "of the message pump never ran"},
        {[](kwtest::ScriptedDialogs& d) { d.OnPumpWhen([] { return false; }, [] {}); },
         "1 action(s) of the message pump never found their moment"},
        {[](kwtest::ScriptedDialogs& d) { d.OnMessage("Xyz", [] {}); }, "no box said \"Xyz\""},
    };
    // One pass of the message pump gives pump actions their chance; the step 1000 pumps ahead and
    // the condition that is never true still leave them unused.
    for (const auto& p : przypadki) {
        EXPECT_NONFATAL_FAILURE(
            {
                kwtest::Harness h;
                p.zostaw(h.dialogs);
                plat::Application.ProcessMessagesNow();
            },
            p.komunikat);
    }
    // Used, they pass.
    kwtest::Harness h;
    // The one question uses both the scripted answer and the message handler, so nothing is left
    // for the harness to report.
    h.dialogs.Answer(true).OnMessage("Xyz", [] {});
    EXPECT_TRUE(plat::WarningYesNo("Xyz?"));
}

}  // namespace

// Running a card check in a test: the progress window, the worker, and the
// message it ends with.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "cardcheck/folder_picker.h"
#include "cardcheck/progress_window.h"
#include "cardcheck/worker.h"
#include "core/thread.h"
#include "scripted.h"

namespace kwtest {

// Lines joined with CR LF; the last one without (give "" last for a final CR LF).
std::string Lines(std::initializer_list<std::string> lines);

struct CheckTest : ::testing::Test {
    Harness h;
    std::string base = TempDir();
    std::unique_ptr<kw::TTrwaSpr> progress;
    std::unique_ptr<kw::TWybierzFolder> picker;

    void SetUp() override;
    void TearDown() override;
    // A check of `path` as the main window runs it: the worker started, the
    // progress window modal until the worker closes it; the message shown.
    std::string Check(const std::string& path);
    static bool WorkersEnded();
};

}  // namespace kwtest

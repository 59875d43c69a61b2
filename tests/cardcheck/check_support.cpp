/*
 * Support for card-check tests. SetUp installs fresh progress and picker windows in kw::TrwaSpr
 * and kw::WybierzFolder. TearDown waits until no thread is live, then clears the globals and frees
 * the windows. Check starts a worker, shows the progress window modally, and returns the single
 * new dialog text.
 */
#include "check_support.h"

namespace kwtest {

std::string Lines(std::initializer_list<std::string> lines) {
    std::string t;
    std::size_t i = 0;
    for (const std::string& l : lines) {
        t += l;
        // The separator goes only between lines: {"a","b"} gives "a\r\nb".
        if (++i < lines.size()) t += "\r\n";
    }
    return t;
}

void CheckTest::SetUp() {
    progress = std::make_unique<kw::TTrwaSpr>();
    picker = std::make_unique<kw::TWybierzFolder>();
    kw::TrwaSpr = progress.get();
    kw::WybierzFolder = picker.get();
}

void CheckTest::TearDown() {
    EXPECT_TRUE(PumpUntil(WorkersEnded));
    kw::TrwaSpr = nullptr;
    kw::WybierzFolder = nullptr;
    progress.reset();
    picker.reset();
}

bool CheckTest::WorkersEnded() { return plat::TThread::LiveCount() == 0; }

std::string CheckTest::Check(const std::string& path) {
    const std::size_t before = h.dialogs.Log().size();
    h.dialogs.ExpectModal("TrwaSpr");   // closed by the worker's end
    new kw::WatekSprawdzaniaKarty(path, true);
    progress->ShowModal();
    EXPECT_TRUE(PumpUntil(WorkersEnded));
    const auto& log = h.dialogs.Log();
    EXPECT_EQ(log.size(), before + 1) << path;
    return log.size() > before ? log.back().text : std::string();
}

}  // namespace kwtest

/*
 * Runs a self-freeing worker thread whose Synchronize calls must execute on the main thread while
 * a modal progress window's loop runs. An exception thrown inside a synchronised call comes back
 * to the worker. The worker's last synchronised call closes the window, which ends ShowModal. The
 * globals below are shared by the two threads and reset at the start of each test.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "platform/app.h"
#include "core/errors.h"
#include "platform/form.h"
#include "core/thread.h"
#include "scripted.h"

using namespace plat;

namespace {

std::atomic<int> g_syncCalls{0};
std::atomic<bool> g_endEventRan{false};
std::atomic<bool> g_rethrown{false};

class TWorker : public TThread {
public:
    TWorker(TForm* progress, int steps) : progress_(progress), steps_(steps) {
        // Start comes last, so the worker begins only once its fields and OnTerminate are set.
        FreeOnTerminate = true;
        OnTerminate = [](TThread*) { g_endEventRan = true; };
        Start();
    }
protected:
    void Execute() override {
        // Terminated is checked on each step, so Terminate ends the loop early.
        for (int i = 0; i < steps_ && !Terminated(); ++i) {
            Synchronize([] { ++g_syncCalls; });
            QThread::msleep(1);
        }
        try {
            Synchronize([] { throw EConvertError("bad"); });
        } catch (const EConvertError&) {
            g_rethrown = true;
        }
        Synchronize([this] { progress_->Close(); });
    }
private:
    TForm* progress_;
    int steps_;
};

}  // namespace

TEST(Thread, SynchronisedCallsRunDuringAModalLoopAndTheWorkerFreesItself) {
    kwtest::Harness h;
    g_syncCalls = 0;
    g_endEventRan = false;
    g_rethrown = false;
    TForm progress("TrwaSpr");
    // TThreadRef reads null once the worker has freed itself.
    TThreadRef ref = new TWorker(&progress, 20);
    progress.ShowModal();   // closed by the worker through a synchronised call
    EXPECT_EQ(g_syncCalls.load(), 20);
    EXPECT_TRUE(g_rethrown.load());
    ASSERT_TRUE(kwtest::PumpUntil([&] { return ref.isNull(); }));
    EXPECT_TRUE(g_endEventRan.load());
    EXPECT_EQ(TThread::LiveCount(), 0);
}

TEST(Thread, TerminateStopsTheWorkAndWaitForAllSeesItEnd) {
    kwtest::Harness h;
    g_syncCalls = 0;
    TForm progress("TrwaSpr");
    TThreadRef ref = new TWorker(&progress, 1000000);
    // The window is closed after more than five synchronised calls while the worker is still
    // running. It has to be ended with Terminate below.
    h.dialogs.OnModal("TrwaSpr", [&](TForm& f) {
        kwtest::PumpUntil([] { return g_syncCalls.load() > 5; });
        f.Close();   // the user's "Przerwij"
    });
    progress.ShowModal();
    ASSERT_FALSE(ref.isNull());
    ref->Terminate();
    TThread::WaitForAll();
    EXPECT_TRUE(ref.isNull());
    EXPECT_LT(g_syncCalls.load(), 1000000);
}

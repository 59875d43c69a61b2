// The thread class: a worker started once its fields are stored, a
// termination flag, synchronised calls run on the GUI thread, an end event run
// on the GUI thread, and freeing itself at the end. The GUI thread never waits
// for a worker in a blocking call; it keeps processing messages instead.
#pragma once

#include <atomic>
#include <exception>
#include <functional>

#include <QPointer>
#include <QThread>

namespace plat {

class TThread : public QThread {
public:
    TThread();
    ~TThread() override;

    // The derived constructor calls Start() last, so the worker never sees a
    // half-built object.
    void Start();
    void Terminate() noexcept { terminated_.store(true); }
    bool Terminated() const noexcept { return terminated_.load(); }

    bool FreeOnTerminate = false;
    // Runs on the GUI thread as the worker ends; the worker waits for it.
    std::function<void(TThread*)> OnTerminate;

    // Workers not yet freed (or not yet finished, when they do not free themselves).
    static int LiveCount();
    // Processes messages until every worker has ended (end of program).
    static void WaitForAll();

protected:
    virtual void Execute() = 0;
    // Runs fn on the GUI thread while this worker waits; an exception of fn is
    // raised again here. EThreadAborted when the GUI thread is gone.
    void Synchronize(const std::function<void()>& fn);

private:
    void run() override;
    std::atomic<bool> terminated_{false};
};

// A handle that turns null once the worker has freed itself.
using TThreadRef = QPointer<TThread>;

}  // namespace plat

/*
 * Counts live TThread objects in a process-wide atomic and runs Execute on the worker, where an
 * escaping exception is discarded. After Execute it runs OnTerminate on the GUI thread through
 * Synchronize. Start can arrange for the object to be deleted on the GUI thread once it finishes.
 * WaitForAll keeps the event loop turning until the count reaches zero, which lets those queued
 * deletions and blocking calls run.
 */
#include "core/thread.h"

#include <QCoreApplication>

#include "core/errors.h"

namespace plat {

namespace {
std::atomic<int> g_live{0};
}

TThread::TThread() { ++g_live; }

// Waits before decrementing, so the count drops only once the worker has ended and its object is
// going away.
TThread::~TThread() {
    if (isRunning()) wait();
    --g_live;
}

int TThread::LiveCount() { return g_live.load(); }

void TThread::WaitForAll() {
    while (g_live.load() > 0) {
        QCoreApplication::sendPostedEvents();
        // The 50 ms limit makes the loop recheck the count even when no event arrives.
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    }
}

void TThread::Start() {
    // The connection is made before start(), so finished cannot be emitted before anyone listens.
    if (FreeOnTerminate) {
        // Deleted on the GUI thread by a queued call, once run() has returned.
        QObject::connect(this, &QThread::finished, QCoreApplication::instance(), [this] {
            wait();
            delete this;
        }, Qt::QueuedConnection);
    }
    start();
}

void TThread::run() {
    try {
        Execute();
    } catch (...) {
        // An exception escaping the work ends the thread quietly.
    }
    if (OnTerminate) {
        try {
            Synchronize([this] { OnTerminate(this); });
        } catch (...) {
        }
    }
}

void TThread::Synchronize(const std::function<void()>& fn) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) throw EThreadAborted("Wątek przerwany");
    // On the GUI thread fn runs directly; a blocking queued call to its own thread would never
    // return.
    if (QThread::currentThread() == app->thread()) {
        fn();
        return;
    }
    std::exception_ptr error;
    // The worker blocks until the lambda has run, so capturing fn and error by reference stays
    // valid. An exception from fn is carried back and rethrown on the worker.
    const bool ok = QMetaObject::invokeMethod(app, [&] {
        try {
            fn();
        } catch (...) {
            error = std::current_exception();
        }
    }, Qt::BlockingQueuedConnection);
    if (!ok) throw EThreadAborted("Wątek przerwany");
    if (error) std::rethrow_exception(error);
}

}  // namespace plat

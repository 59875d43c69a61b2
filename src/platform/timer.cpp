/*
 * Wraps a precise QTimer owned by the form's widget. Each timeout calls OnTimer through the
 * application's guard while the timer is enabled. Changing the interval or the enabled state
 * restarts the timer or stops it.
 */
#include "platform/timer.h"

#include <QTimer>
#include <QWidget>

#include "platform/app.h"
#include "platform/form.h"

namespace plat {

TTimer::TTimer(TForm* owner, std::string name)
    : timer_(new QTimer(owner ? owner->Widget() : nullptr)), name_(std::move(name)) {
    timer_->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer_, &QTimer::timeout, [this] {
        // The running_ flag skips a tick that arrives while OnTimer is still running, such as one
        // from a nested event loop.
        if (running_ || !enabled_ || !OnTimer) return;
        running_ = true;
        Application.Guard([this] { OnTimer(); });
        running_ = false;
    });
}

// The owner form outlives its members, so the timer is still there to free.
TTimer::~TTimer() { delete timer_; }

void TTimer::SetInterval(int ms) {
    interval_ = ms;
    restart();
}

void TTimer::SetEnabled(bool on) {
    enabled_ = on;
    restart();
}

void TTimer::restart() {
    // A start call restarts the countdown, so setting the interval makes the next tick a full
    // interval away. An interval of 0 or less stops the timer.
    if (enabled_ && interval_ > 0) timer_->start(interval_);
    else timer_->stop();
}

}  // namespace plat

// A window's timer: fires OnTimer every Interval ms while enabled, on the GUI
// thread, entered through the guard. A tick does not start while the previous
// one still runs (a nested loop inside a handler does not re-enter it).
#pragma once

#include <functional>
#include <string>

class QTimer;

namespace plat {

class TForm;

class TTimer {
public:
    TTimer(TForm* owner, std::string name);
    ~TTimer();
    TTimer(const TTimer&) = delete;
    TTimer& operator=(const TTimer&) = delete;

    int Interval() const { return interval_; }
    void SetInterval(int ms);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    const std::string& Name() const { return name_; }
    std::function<void()> OnTimer;

private:
    void restart();
    QTimer* timer_;
    std::string name_;
    int interval_ = 1000;
    bool enabled_ = false;
    bool running_ = false;
};

}  // namespace plat

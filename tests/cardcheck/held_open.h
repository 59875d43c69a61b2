// Holds whichever thread opens one file for reading inside the open, until the
// test lets it go on (through the layer's access hook).
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>

#include "core/fs.h"

namespace kwtest {

class HeldOpen {
public:
    explicit HeldOpen(std::string native) : native_(std::move(native)) {
        plat::fs::SetAccessHookForTests([this](const std::string& n) {
            if (n != native_) return true;
            std::unique_lock l(m_);
            inside_ = true;
            cv_.wait(l, [this] { return released_; });
            return true;
        });
    }
    ~HeldOpen() {
        Release();
        plat::fs::SetAccessHookForTests({});
    }
    HeldOpen(const HeldOpen&) = delete;
    HeldOpen& operator=(const HeldOpen&) = delete;

    bool Inside() {
        std::lock_guard l(m_);
        return inside_;
    }
    void Release() {
        {
            std::lock_guard l(m_);
            released_ = true;
        }
        cv_.notify_all();
    }

private:
    std::string native_;
    std::mutex m_;
    std::condition_variable cv_;
    bool inside_ = false, released_ = false;
};

}  // namespace kwtest

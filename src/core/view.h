// What the data code shows while it works, without knowing the widgets that
// show it: a position (a progress bar is one), a caption (a label is one), and
// the pending events a long loop lets through.
#pragma once

#include <string_view>

namespace plat {

class IPosition {
public:
    virtual void SetPosition(int v) = 0;
protected:
    ~IPosition() = default;
};

class ICaption {
public:
    virtual void SetCaption(std::string_view c) = 0;
protected:
    ~ICaption() = default;
};

// Serves pending events through the pump the application installs (throttled
// by time there); without one it does nothing.
void ProcessMessages();
void SetMessagePump(void (*pump)());

}  // namespace plat

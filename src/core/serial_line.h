// Line settings through the kernel's termios2 interface (any speed). Kept in
// its own translation unit: <asm/termbits.h> cannot meet <termios.h>.
#pragma once

#include <cstdint>

#include "core/serial.h"

namespace plat::serial::detail {

// Raw mode with the settings of `d` applied to the open tty `fd`. False when
// the settings are refused (what the line cannot do) or the call fails.
bool applyLine(int fd, const Dcb& d);

// All of a tty's settings as found, to be put back when the port closes.
struct SavedLine {
    alignas(8) unsigned char bytes[64];
    bool valid = false;
};
SavedLine saveLine(int fd);
void restoreLine(int fd, const SavedLine& s);

// What the kernel holds for a tty (tests read a pty's settings back).
struct LineReadback {
    std::uint32_t inSpeed = 0, outSpeed = 0;
    int dataBits = 0;
    bool parityOn = false, parityOdd = false, stickParity = false, parityCheck = false;
    bool twoStopBits = false, rtsCts = false, xonOut = false, xonIn = false, raw = false;
    bool operator==(const LineReadback&) const = default;
};
bool readLine(int fd, LineReadback& out);

}  // namespace plat::serial::detail

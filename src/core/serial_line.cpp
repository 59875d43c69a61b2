// termios2 (BOTHER) in its own unit: these kernel headers clash with glibc's <termios.h>.
#include "core/serial_line.h"

#include <cstring>

#include <asm/ioctls.h>
#include <asm/termbits.h>

extern "C" int ioctl(int fd, unsigned long request, ...);

namespace plat::serial::detail {

namespace {

// What a line accepts: 5 to 8 data bits, 1.5 stop bits only with 5 data bits,
// 2 stop bits not with 5, a speed above 0.
bool accepted(const Dcb& d) {
    if (d.baudRate == 0) return false;
    if (d.byteSize < 5 || d.byteSize > 8) return false;
    if (static_cast<unsigned>(d.parity) > 4 || static_cast<unsigned>(d.stopBits) > 2) return false;
    if (d.stopBits == StopBits::OneAndHalf && d.byteSize != 5) return false;
    if (d.stopBits == StopBits::Two && d.byteSize == 5) return false;
    return true;
}

}  // namespace

bool applyLine(int fd, const Dcb& d) {
    if (!accepted(d)) return false;
    struct termios2 t {};
    if (ioctl(fd, TCGETS2, &t) != 0) return false;
    t.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF | IXANY | INPCK | IGNPAR);
    t.c_oflag &= ~OPOST;
    t.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    t.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS | CBAUD | (CBAUD << IBSHIFT));
    t.c_cflag |= CLOCAL | CREAD | BOTHER | (BOTHER << IBSHIFT);
    t.c_ispeed = t.c_ospeed = d.baudRate;
    static const tcflag_t sizes[] = {CS5, CS6, CS7, CS8};
    t.c_cflag |= sizes[d.byteSize - 5];
    switch (d.parity) {
    case Parity::None: break;
    case Parity::Odd: t.c_cflag |= PARENB | PARODD; break;
    case Parity::Even: t.c_cflag |= PARENB; break;
    case Parity::Mark: t.c_cflag |= PARENB | CMSPAR | PARODD; break;
    case Parity::Space: t.c_cflag |= PARENB | CMSPAR; break;
    }
    if (d.parityCheck && d.parity != Parity::None) t.c_iflag |= INPCK;
    // With 5 data bits CSTOPB gives one and a half stop bits.
    if (d.stopBits != StopBits::One) t.c_cflag |= CSTOPB;
    if (d.outxCtsFlow || d.rts == RtsControl::Handshake) t.c_cflag |= CRTSCTS;
    if (d.outX) t.c_iflag |= IXON;
    if (d.inX) t.c_iflag |= IXOFF;
    t.c_cc[VSTART] = static_cast<cc_t>(d.xonChar);
    t.c_cc[VSTOP] = static_cast<cc_t>(d.xoffChar);
    // Reads are timed by the port itself (poll with a deadline).
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    return ioctl(fd, TCSETS2, &t) == 0;
}

static_assert(sizeof(termios2) <= sizeof(SavedLine::bytes));

SavedLine saveLine(int fd) {
    SavedLine s{};
    struct termios2 t {};
    if (ioctl(fd, TCGETS2, &t) != 0) return s;
    std::memcpy(s.bytes, &t, sizeof t);
    s.valid = true;
    return s;
}

// At once, not after a drain: the link closes after the device's answer, so
// nothing waits to be sent, and a drain could wait for ever under a hold.
void restoreLine(int fd, const SavedLine& s) {
    if (!s.valid) return;
    struct termios2 t {};
    std::memcpy(&t, s.bytes, sizeof t);
    ioctl(fd, TCSETS2, &t);
}

bool readLine(int fd, LineReadback& out) {
    struct termios2 t {};
    if (ioctl(fd, TCGETS2, &t) != 0) return false;
    out.inSpeed = t.c_ispeed;
    out.outSpeed = t.c_ospeed;
    switch (t.c_cflag & CSIZE) {
    case CS5: out.dataBits = 5; break;
    case CS6: out.dataBits = 6; break;
    case CS7: out.dataBits = 7; break;
    default: out.dataBits = 8; break;
    }
    out.parityOn = t.c_cflag & PARENB;
    out.parityOdd = t.c_cflag & PARODD;
    out.stickParity = t.c_cflag & CMSPAR;
    out.parityCheck = t.c_iflag & INPCK;
    out.twoStopBits = t.c_cflag & CSTOPB;
    out.rtsCts = t.c_cflag & CRTSCTS;
    out.xonOut = t.c_iflag & IXON;
    out.xonIn = t.c_iflag & IXOFF;
    out.raw = !(t.c_lflag & (ICANON | ECHO | ISIG)) && !(t.c_oflag & OPOST);
    return true;
}

}  // namespace plat::serial::detail

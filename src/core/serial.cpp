/*
 * Opens a COM-named serial port as an exclusively held tty and wraps it in PosixPort, whose calls
 * run against total deadlines using poll. open maps a name to a port number, the number to a
 * device path, and the path to a descriptor; tests can replace the factory, the device map and the
 * driver's output queue, each kept in a function-local static. A port saves the line's settings
 * when built and puts them back when destroyed. clearErrors reports which of the kernel's error
 * counters moved since its previous call.
 */
#include "core/serial.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "core/serial_line.h"
#include "core/settings.h"

namespace plat::serial {

namespace {

std::function<std::string(int)>& deviceMap() {
    static std::function<std::string(int)> m;
    return m;
}

std::function<std::unique_ptr<Port>(std::string_view)>& portFactory() {
    static std::function<std::unique_ptr<Port>(std::string_view)> f;
    return f;
}

using Clock = std::chrono::steady_clock;

// Milliseconds left to a deadline, never negative.
int msLeft(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// A modem ioctl that a pty or an adapter does not know: no information, not a failure.
bool noInformation(int err) { return err == ENOTTY || err == EINVAL; }

OutputQueue& outputQueue() {
    static OutputQueue q;
    return q;
}

// Bytes the driver still holds for the line; 0 when it cannot tell.
int queuedBytes(int fd) {
    // The test hook, when set, replaces TIOCOUTQ; a failed ioctl or a non-positive count reads as
    // empty, which ends write's drain loop at once.
    if (outputQueue().queued) return outputQueue().queued(fd);
    int queued = 0;
    return ioctl(fd, TIOCOUTQ, &queued) == 0 && queued > 0 ? queued : 0;
}

void discardQueued(int fd) {
    if (outputQueue().discard) outputQueue().discard(fd);
    else tcflush(fd, TCOFLUSH);
}

class PosixPort final : public Port {
public:
    // The counters read at open are the baseline, so the first clearErrors reports only errors
    // after opening; when they cannot be read, the first clearErrors reports none and only sets
    // the baseline.
    explicit PosixPort(int fd) : fd_(fd), found_(detail::saveLine(fd)) { haveCounts_ = readCounts(last_) == 1; }
    // The line is left as it was found: its next user gets its own settings
    // back, not our raw mode and speed.
    ~PosixPort() override {
        // Settings go back first, then the exclusive mode and the lock are released; the
        // descriptor is closed last, since each of these calls needs it open.
        detail::restoreLine(fd_, found_);
        ioctl(fd_, TIOCNXCL);
        flock(fd_, LOCK_UN);
        ::close(fd_);
    }

    bool setTimeouts(const CommTimeouts& t) override {
        timeouts_ = t;
        return true;
    }

    bool getState(Dcb& d) override {
        d = dcb_;
        return true;
    }

    bool setState(const Dcb& d) override {
        // Refused settings leave dcb_ as it was. With RTS handshake the kernel drives RTS through
        // CRTSCTS, so only the other modes set it by hand.
        if (!detail::applyLine(fd_, d)) return false;
        dcb_ = d;
        setModemLine(TIOCM_DTR, d.dtr == DtrControl::Enable);
        if (d.rts != RtsControl::Handshake) setModemLine(TIOCM_RTS, d.rts == RtsControl::Enable);
        return true;
    }

    WriteResult write(const void* data, std::uint32_t n, std::uint32_t& written) override {
        written = 0;
        // One deadline for the whole call: constant plus multiplier per byte, e.g. constant 500,
        // multiplier 2 and 100 bytes give 700 ms.
        const auto deadline = Clock::now() + std::chrono::milliseconds(std::uint64_t(timeouts_.writeTotalConstant) +
                                                                       std::uint64_t(timeouts_.writeTotalMultiplier) * n);
        const auto* p = static_cast<const unsigned char*>(data);
        while (written < n) {
            pollfd pfd{fd_, POLLOUT, 0};
            const int r = ::poll(&pfd, 1, msLeft(deadline));
            if (r < 0) {
                if (errno == EINTR) continue;
                return WriteResult::Failed;
            }
            // No room by the deadline: bytes already handed over may still sit in the driver, so
            // timedOut trims the count.
            if (r == 0) return timedOut(written);
            // An error or hang-up on the descriptor is reported as the device gone.
            if (pfd.revents & (POLLERR | POLLHUP | POLLNVAL)) return WriteResult::AccessDenied;
            const ssize_t k = ::write(fd_, p + written, n - written);
            if (k < 0) {
                if (errno == EAGAIN || errno == EINTR) continue;
                // These errors mean the device vanished; any other error is a plain failure.
                if (errno == EIO || errno == ENXIO || errno == ENODEV) return WriteResult::AccessDenied;
                return WriteResult::Failed;
            }
            written += static_cast<std::uint32_t>(k);
        }
        // On a real line a hold keeps the bytes in the driver until they go out.
        for (;;) {
            // Done once the driver reports nothing queued, which is also the answer when it cannot
            // tell.
            if (queuedBytes(fd_) == 0) return WriteResult::Done;
            if (msLeft(deadline) == 0) return timedOut(written);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    bool read(void* buf, std::uint32_t max, std::uint32_t& got) override {
        got = 0;
        const auto deadline = Clock::now() + std::chrono::milliseconds(std::uint64_t(timeouts_.readTotalConstant) +
                                                                       std::uint64_t(timeouts_.readTotalMultiplier) * max);
        auto* p = static_cast<unsigned char*>(buf);
        while (got < max) {
            pollfd pfd{fd_, POLLIN, 0};
            const int r = ::poll(&pfd, 1, msLeft(deadline));
            if (r < 0) {
                if (errno == EINTR) continue;
                // A failing poll still succeeds when bytes came, with got set; only a call that
                // got nothing reports false.
                return got > 0;
            }
            // Deadline passed: what arrived, possibly nothing, is returned with true.
            if (r == 0) break;
            if (!(pfd.revents & POLLIN)) break;   // hung up: what came is the answer
            const ssize_t k = ::read(fd_, p + got, max - got);
            if (k < 0) {
                if (errno == EAGAIN || errno == EINTR) continue;
                return got > 0;
            }
            // End of file ends the read like the deadline.
            if (k == 0) break;
            got += static_cast<std::uint32_t>(k);
        }
        return true;
    }

    CommStatus clearErrors() override {
        CommStatus s;
        serial_icounter_struct now{};
        // Each counter that moved since the last good read sets its error bit. A failed ioctl
        // clears callOk and keeps the old baseline; no information reports no errors.
        switch (readCounts(now)) {
        case 1:
            if (haveCounts_) {
                if (now.frame != last_.frame) s.errors |= ErrFrame;
                if (now.overrun != last_.overrun) s.errors |= ErrOverrun;
                if (now.parity != last_.parity) s.errors |= ErrParity;
                if (now.brk != last_.brk) s.errors |= ErrBreak;
                if (now.buf_overrun != last_.buf_overrun) s.errors |= ErrBufferOverrun;
            }
            last_ = now;
            haveCounts_ = true;
            break;
        case -1: s.callOk = false; break;
        default: break;
        }
        int lines = 0;
        if (ioctl(fd_, TIOCMGET, &lines) == 0) {
            // A hold is reported only for flow control in use: CTS low while CTS flow or RTS
            // handshake is on, DSR low while DSR flow is on.
            if ((dcb_.outxCtsFlow || dcb_.rts == RtsControl::Handshake) && !(lines & TIOCM_CTS)) s.ctsHold = true;
            if (dcb_.outxDsrFlow && !(lines & TIOCM_DSR)) s.dsrHold = true;
        } else if (!noInformation(errno)) {
            s.callOk = false;
        }
        return s;
    }

private:
    // What has not gone out by the deadline is not written: it is taken back
    // from the driver, so that the count is what left and a resend of the rest
    // repeats nothing. Output stands still from the count to the discard, so
    // no byte leaves unseen in between.
    WriteResult timedOut(std::uint32_t& written) {
        tcflow(fd_, TCOOFF);
        const int queued = queuedBytes(fd_);
        if (queued > 0) {
            discardQueued(fd_);
            // E.g. 100 written and 30 still queued leaves 70; min keeps the count from going below
            // zero if the driver holds more than this call wrote.
            written -= std::min<std::uint32_t>(written, static_cast<std::uint32_t>(queued));
        }
        // Output is resumed even when nothing was discarded, so the line is never left stopped.
        tcflow(fd_, TCOON);
        return WriteResult::TimedOut;
    }

    // 1 read, 0 no information, -1 failed.
    int readCounts(serial_icounter_struct& c) {
        if (ioctl(fd_, TIOCGICOUNT, &c) == 0) return 1;
        return noInformation(errno) ? 0 : -1;
    }
    void setModemLine(int bit, bool on) { ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &bit); }

    int fd_;
    detail::SavedLine found_;
    Dcb dcb_;
    CommTimeouts timeouts_;
    serial_icounter_struct last_{};
    bool haveCounts_ = false;
};

std::unique_ptr<Port> openDevice(const std::string& path) {
    // O_NONBLOCK lets poll pace every read and write, and O_NOCTTY keeps the port from becoming
    // the controlling terminal.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    // Only a tty passes; TIOCEXCL refuses later opens of the device, and the non-blocking flock
    // fails at once when another holder has it. Any failure closes the descriptor.
    if (!isatty(fd) || ioctl(fd, TIOCEXCL) != 0 || flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<PosixPort>(fd);
}

}  // namespace

void setOutputQueueForTests(OutputQueue q) { outputQueue() = std::move(q); }

int comNumber(std::string_view name) {
    // After the prefix, COM and one to three digits: "COM12" gives 12, while "COM", "COM1234" and
    // "COMx" give 0.
    if (name.starts_with("\\\\.\\")) name.remove_prefix(4);
    if (!name.starts_with("COM") || name.size() < 4 || name.size() > 6) return 0;
    int n = 0;
    for (char c : name.substr(3)) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    return n;
}

std::string devicePath(int com) {
    if (deviceMap()) return deviceMap()(com);
    // The settings entry comes first; otherwise ttyS counts from zero, so COM1 is /dev/ttyS0.
    const std::string over = TRegistryIniFile("Vorlan_Raporty").ReadString("Serial", "COM" + std::to_string(com), "");
    if (!over.empty()) return over;
    return "/dev/ttyS" + std::to_string(com - 1);
}

void setDeviceMap(std::function<std::string(int)> map) { deviceMap() = std::move(map); }

std::unique_ptr<Port> open(std::string_view name) {
    if (portFactory()) return portFactory()(name);
    const int com = comNumber(name);
    // Names that are not COMn, and COM0, fail before any device is touched.
    if (com < 1) return nullptr;
    return openDevice(devicePath(com));
}

void setPortFactory(std::function<std::unique_ptr<Port>(std::string_view)> factory) {
    portFactory() = std::move(factory);
}

bool buildDcb(std::string_view def, Dcb& out) {
    // speed,parity,data,stop
    std::string_view parts[4];
    int k = 0;
    while (k < 4) {
        const auto comma = def.find(',');
        parts[k++] = def.substr(0, comma);
        if (comma == std::string_view::npos) break;
        def.remove_prefix(comma + 1);
    }
    // Fewer than four comma-separated fields leaves k below 4 and fails.
    if (k != 4) return false;
    // Works on a copy, so out changes only when every field parses.
    Dcb d = out;
    std::uint64_t speed = 0;
    // At most nine digits keeps the speed under 10^9, inside 32 bits; a speed of 0 passes here and
    // is refused later by applyLine.
    if (parts[0].empty() || parts[0].size() > 9) return false;
    for (char c : parts[0]) {
        if (c < '0' || c > '9') return false;
        speed = speed * 10 + std::uint64_t(c - '0');
    }
    d.baudRate = static_cast<std::uint32_t>(speed);
    if (parts[1].size() != 1) return false;
    // OR-ing 0x20 lowercases an ASCII letter, so "N" and "n" both match.
    switch (parts[1][0] | 0x20) {
    case 'n': d.parity = Parity::None; break;
    case 'o': d.parity = Parity::Odd; break;
    case 'e': d.parity = Parity::Even; break;
    case 'm': d.parity = Parity::Mark; break;
    case 's': d.parity = Parity::Space; break;
    default: return false;
    }
    if (parts[2].size() != 1 || parts[2][0] < '5' || parts[2][0] > '8') return false;
    d.byteSize = static_cast<std::uint8_t>(parts[2][0] - '0');
    // Stop bits must match the text exactly, so "1.0" or "2 " fail.
    if (parts[3] == "1") d.stopBits = StopBits::One;
    else if (parts[3] == "1.5") d.stopBits = StopBits::OneAndHalf;
    else if (parts[3] == "2") d.stopBits = StopBits::Two;
    else return false;
    out = d;
    return true;
}

}  // namespace plat::serial

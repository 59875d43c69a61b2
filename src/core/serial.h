// A serial port on POSIX termios with the ideas the serial link was designed
// with: a settings block, total time-outs per call, error and hold status.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace plat::serial {

// Milliseconds; only the interval-0 form is used.
struct CommTimeouts {
    std::uint32_t readInterval = 0, readTotalMultiplier = 0, readTotalConstant = 0;
    std::uint32_t writeTotalMultiplier = 0, writeTotalConstant = 0;
};

enum class Parity : std::uint8_t { None = 0, Odd = 1, Even = 2, Mark = 3, Space = 4 };
enum class StopBits : std::uint8_t { One = 0, OneAndHalf = 1, Two = 2 };
enum class DtrControl : std::uint8_t { Disable, Enable };
enum class RtsControl : std::uint8_t { Disable, Enable, Handshake };

struct Dcb {
    std::uint32_t baudRate = 9600;
    std::uint8_t byteSize = 8;
    Parity parity = Parity::None;
    StopBits stopBits = StopBits::One;
    bool binary = true, parityCheck = false, outxCtsFlow = false, outxDsrFlow = false, dsrSensitivity = false,
         txContinueOnXoff = true, outX = false, inX = false, errorChar = false, nullStrip = false,
         abortOnError = false;
    DtrControl dtr = DtrControl::Disable;
    RtsControl rts = RtsControl::Disable;
    std::uint16_t xonLim = 200, xoffLim = 800;
    char xonChar = 0x11, xoffChar = 0x13, errorCharValue = 0, eofChar = 0, evtChar = 0;
};

// A definition such as "9600,N,8,1" (speed, parity N/O/E/M/S, data bits, stop
// bits 1, 1.5 or 2) applied over `out`. False when it does not parse.
bool buildDcb(std::string_view def, Dcb& out);

// Error bits of CommStatus::errors.
enum : std::uint32_t { ErrFrame = 1, ErrOverrun = 2, ErrParity = 4, ErrBreak = 8, ErrBufferOverrun = 16 };

struct CommStatus {
    bool callOk = true;
    std::uint32_t errors = 0;
    bool ctsHold = false, dsrHold = false, rlsdHold = false, xoffHold = false;
};

// AccessDenied: the device went away under an open port.
enum class WriteResult { Done, TimedOut, AccessDenied, Failed };

// An open port; destroying it closes it.
class Port {
public:
    virtual ~Port() = default;
    virtual bool setTimeouts(const CommTimeouts&) = 0;
    virtual bool getState(Dcb&) = 0;
    virtual bool setState(const Dcb&) = 0;   // false: settings refused
    virtual WriteResult write(const void* data, std::uint32_t n, std::uint32_t& written) = 0;
    virtual bool read(void* buf, std::uint32_t max, std::uint32_t& got) = 0;
    virtual CommStatus clearErrors() = 0;
};

// The device file of "COM n": the settings' [Serial] COMn when present, else /dev/ttyS{n-1}.
std::string devicePath(int com);
// Replaces the device map (tests: a pseudo-terminal); an empty function restores the default.
void setDeviceMap(std::function<std::string(int com)> map);
// The port number of "COM3" or "\\.\COM12"; 0 when the name is neither.
int comNumber(std::string_view name);

// The driver's queue of bytes written but not yet sent, as an open port sees
// it: their count and their discarding (TIOCOUTQ and tcflush). Tests replace
// them, since a pty keeps no such queue; empty functions restore the driver's.
struct OutputQueue {
    std::function<int(int fd)> queued;
    std::function<void(int fd)> discard;
};
void setOutputQueueForTests(OutputQueue q);

// Opens "COMn" or "\\.\COMn" for reading and writing, exclusively; null on failure.
std::unique_ptr<Port> open(std::string_view name);
// Tests: a factory that replaces open(); an empty function restores the default.
void setPortFactory(std::function<std::unique_ptr<Port>(std::string_view)> factory);

}  // namespace plat::serial

// A device at the far end of a pseudo-terminal, answering frames by rule on its
// own thread; and a port whose line state a test scripts (what a pty cannot show).
#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "controlnumbers/serial_link.h"
#include "core/serial.h"

namespace kwtest {

class PtyDevice {
public:
    PtyDevice();
    ~PtyDevice();
    PtyDevice(const PtyDevice&) = delete;
    PtyDevice& operator=(const PtyDevice&) = delete;

    const std::string& SlavePath() const { return slave_; }
    int MasterFd() const { return master_; }

    // Answers (set before the exchange): the status byte for ENQ, and the
    // whole answer to the error-code query ("" sends nothing).
    std::atomic<unsigned char> status{0x04};
    std::atomic<int> statusDelayMs{0};   // a slow device
    std::string errorAnswer = "\x1bP0#E0\x1b\\";
    // When set, every other complete frame is answered with what it returns.
    std::function<std::string(const std::string&)> onFrame;

    // What came from the program: ENQs as "\x05", frames whole.
    std::vector<std::string> Received();
    int Count(const std::string& item);
    void Write(const std::string& bytes);
    // Closes the master: the program's side sees the device go away.
    void CloseMaster();

private:
    void run();
    void handle(std::string& pending);
    int master_ = -1;
    std::string slave_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<std::string> received_;
    std::thread thread_;
};

// A line whose driver keeps the tail of the first frame queued (a hold), over a
// pty: the port sees that queue through its seam, the master is the device, and
// bytes discarded from the queue never reach it. Frames end with ESC "\".
class HeldLine {
public:
    explicit HeldLine(int held);   // the first frame's last `held` bytes stay queued
    ~HeldLine();
    HeldLine(const HeldLine&) = delete;
    HeldLine& operator=(const HeldLine&) = delete;
    const std::string& SlavePath() const { return slave_; }
    // What the device received, in order.
    std::string Arrived();
    int discards = 0;

private:
    int queued();
    void discard();
    void read(bool untilFrameEnd);
    int master_ = -1;
    std::string slave_;
    std::string arrived_;
    std::size_t seen_ = 0;   // bytes the port's last look accounted for
    int toHold_;
    int held_ = 0;
    bool awaitingWrite_ = true;
};

// A port whose writes, reads and line states are scripted.
class FakePort final : public plat::serial::Port {
public:
    struct Script {
        std::deque<plat::serial::CommStatus> states;   // clearErrors answers in order; then clear
        std::deque<plat::serial::WriteResult> writes;  // write results in order; then Done
        std::function<std::uint32_t(char* buf, std::uint32_t max)> read;   // null: nothing comes
        bool refuseState = false;
        std::string written;
        int writeCalls = 0, clearCalls = 0;
    };
    explicit FakePort(Script& s) : s_(s) {}
    bool setTimeouts(const plat::serial::CommTimeouts&) override { return true; }
    bool getState(plat::serial::Dcb&) override { return true; }
    bool setState(const plat::serial::Dcb&) override { return !s_.refuseState; }
    plat::serial::WriteResult write(const void* data, std::uint32_t n, std::uint32_t& written) override;
    bool read(void* buf, std::uint32_t max, std::uint32_t& got) override;
    plat::serial::CommStatus clearErrors() override;

private:
    Script& s_;
};

// Serial mode with a chosen port for one test; everything restored afterwards.
struct SerialScope {
    SerialScope();
    ~SerialScope();
    std::vector<std::string> opened;   // the names the program asked the factory for
    void UseFake(FakePort::Script& s);
    void UseDevice(const std::string& path);
    int beeps = 0;
};

}  // namespace kwtest

#include "serial_device.h"

#include <algorithm>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "controlnumbers/serial_settings.h"
#include "controlnumbers/serial_windows.h"
#include "platform/app.h"
#include "platform/beep.h"
#include "reader/globals.h"

namespace kwtest {

PtyDevice::PtyDevice() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    slave_ = ptsname(master_);
    thread_ = std::thread([this] { run(); });
}

PtyDevice::~PtyDevice() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (master_ >= 0) ::close(master_);
}

void PtyDevice::CloseMaster() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    ::close(master_);
    master_ = -1;
}

std::vector<std::string> PtyDevice::Received() {
    std::lock_guard<std::mutex> l(mutex_);
    return received_;
}

int PtyDevice::Count(const std::string& item) {
    int n = 0;
    for (const auto& r : Received()) n += r == item;
    return n;
}

void PtyDevice::Write(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t k = ::write(master_, bytes.data() + done, bytes.size() - done);
        if (k <= 0) return;
        done += static_cast<std::size_t>(k);
    }
}

void PtyDevice::run() {
    std::string pending;
    while (!stop_) {
        pollfd p{master_, POLLIN, 0};
        if (::poll(&p, 1, 5) <= 0) continue;
        // A hang-up alone (the program closed its side) is no input: a read
        // then would block for good once the program opens the port again.
        if (!(p.revents & POLLIN)) {
            usleep(2000);
            continue;
        }
        char buf[256];
        const ssize_t k = ::read(master_, buf, sizeof buf);
        if (k <= 0) {
            // No slave open (EIO): wait for the program to open it.
            usleep(2000);
            continue;
        }
        pending.append(buf, static_cast<std::size_t>(k));
        handle(pending);
    }
}

void PtyDevice::handle(std::string& pending) {
    for (;;) {
        if (pending.empty()) return;
        if (pending[0] == 0x05) {
            pending.erase(0, 1);
            {
                std::lock_guard<std::mutex> l(mutex_);
                received_.push_back("\x05");
            }
            if (statusDelayMs > 0) usleep(static_cast<useconds_t>(statusDelayMs) * 1000);
            Write(std::string(1, static_cast<char>(status.load())));
            continue;
        }
        const auto end = pending.find("\x1b\\", 1);
        if (end == std::string::npos) return;
        const std::string frame = pending.substr(0, end + 2);
        pending.erase(0, end + 2);
        {
            std::lock_guard<std::mutex> l(mutex_);
            received_.push_back(frame);
        }
        if (frame == "\x1bP0#n\x1b\\") Write(errorAnswer);
        else if (onFrame) Write(onFrame(frame));
    }
}

HeldLine::HeldLine(int held) : toHold_(held) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    slave_ = ptsname(master_);
    plat::serial::setOutputQueueForTests({[this](int) { return queued(); }, [this](int) { discard(); }});
}

HeldLine::~HeldLine() {
    plat::serial::setOutputQueueForTests({});
    if (master_ >= 0) ::close(master_);
}

std::string HeldLine::Arrived() {
    read(false);
    return arrived_;
}

// What the device has received so far; with untilFrameEnd, waits for a frame
// end written since the last look (a pty passes bytes on a moment later; a
// safety bound keeps a broken port from hanging the test).
void HeldLine::read(bool untilFrameEnd) {
    for (int waits = 0; waits < 400; ++waits) {
        const bool whole = arrived_.size() > seen_ && arrived_.size() >= 2 &&
                           arrived_.compare(arrived_.size() - 2, 2, "\x1b\\") == 0;
        if (untilFrameEnd && whole) return;
        pollfd p{master_, POLLIN, 0};
        if (::poll(&p, 1, untilFrameEnd ? 5 : 0) <= 0) {
            if (untilFrameEnd) continue;
            return;
        }
        char buf[256];
        const ssize_t k = ::read(master_, buf, sizeof buf);
        if (k > 0) arrived_.append(buf, static_cast<std::size_t>(k));
    }
}

int HeldLine::queued() {
    // The port looks after every write: the first one, and the one after a
    // discard, is awaited whole; a later look only sees whether more came.
    read(awaitingWrite_);
    awaitingWrite_ = false;
    if (arrived_.size() > seen_) {
        // A new write: a hold still in place before it has ended, its bytes gone out.
        held_ = std::min<int>(toHold_, static_cast<int>(arrived_.size() - seen_));
        toHold_ = 0;
        seen_ = arrived_.size();
    }
    return held_;
}

void HeldLine::discard() {
    arrived_.resize(arrived_.size() - static_cast<std::size_t>(held_));
    seen_ = arrived_.size();
    held_ = 0;
    awaitingWrite_ = true;
    ++discards;
}

plat::serial::WriteResult FakePort::write(const void* data, std::uint32_t n, std::uint32_t& written) {
    ++s_.writeCalls;
    plat::serial::WriteResult r = plat::serial::WriteResult::Done;
    if (!s_.writes.empty()) {
        r = s_.writes.front();
        s_.writes.pop_front();
    }
    written = r == plat::serial::WriteResult::Done ? n : 0;
    s_.written.append(static_cast<const char*>(data), written);
    return r;
}

bool FakePort::read(void* buf, std::uint32_t max, std::uint32_t& got) {
    got = s_.read ? s_.read(static_cast<char*>(buf), max) : 0;
    return true;
}

plat::serial::CommStatus FakePort::clearErrors() {
    ++s_.clearCalls;
    if (s_.states.empty()) return {};
    const auto st = s_.states.front();
    s_.states.pop_front();
    return st;
}

namespace {

// The windows live for the whole test program, as they do for a run; not
// created through the application, whose first window becomes the main window.
class SerialWindows : public ::testing::Environment {
public:
    void SetUp() override {
        odbieranie_ = std::make_unique<kw::TOdbieranie>();
        czekaj_ = std::make_unique<kw::TCzekajNaRs>();
        parametry_ = std::make_unique<kw::TParametryTransmisji>();
        kw::Odbieranie = odbieranie_.get();
        kw::CzekajNaRs = czekaj_.get();
        kw::ParametryTransmisji = parametry_.get();
    }
    void TearDown() override {
        kw::Odbieranie = nullptr;
        kw::CzekajNaRs = nullptr;
        kw::ParametryTransmisji = nullptr;
        parametry_.reset();
        czekaj_.reset();
        odbieranie_.reset();
    }

private:
    std::unique_ptr<kw::TOdbieranie> odbieranie_;
    std::unique_ptr<kw::TCzekajNaRs> czekaj_;
    std::unique_ptr<kw::TParametryTransmisji> parametry_;
};

[[maybe_unused]] ::testing::Environment* const kOkna = ::testing::AddGlobalTestEnvironment(new SerialWindows);

}  // namespace

SerialScope::SerialScope() {
    kw::TrybLokalny = 0;
    kw::UstawDomyslneUstawienia(kw::UstawieniaPortu);
    kw::UstawieniaPortu.NumerPortu = 1;
    kw::UchwytPortu.reset();
    plat::SetBeepHook([this] { ++beeps; });
}

SerialScope::~SerialScope() {
    kw::UchwytPortu.reset();
    plat::serial::setPortFactory({});
    plat::serial::setDeviceMap({});
    plat::SetBeepHook({});
    kw::TrybLokalny = 0;
}

void SerialScope::UseFake(FakePort::Script& s) {
    plat::serial::setPortFactory([this, &s](std::string_view name) -> std::unique_ptr<plat::serial::Port> {
        opened.emplace_back(name);
        return std::make_unique<FakePort>(s);
    });
}

void SerialScope::UseDevice(const std::string& path) {
    plat::serial::setDeviceMap([path](int) { return path; });
}

}  // namespace kwtest

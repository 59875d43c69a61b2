// Frames, code pages, the error-code answer, and the port through a pseudo-terminal.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <set>

#include <poll.h>
#include <termios.h>

#include "controlnumbers/serial_link.h"
#include "controlnumbers/serial_windows.h"
#include "platform/app.h"
#include "core/serial_line.h"
#include "core/settings.h"
#include "core/text.h"
#include "scripted.h"
#include "serial_device.h"

using namespace kw;
using plat::serial::CommStatus;
using plat::serial::WriteResult;

namespace {

std::string Frame(const std::string& text) {
    // The buffer is filled with 0x55 first, so any byte the checksum step writes past the text
    // stays visible.
    std::memset(BuforRozkazu, 0x55, sizeof BuforRozkazu);
    std::memcpy(BuforRozkazu, text.c_str(), text.size() + 1);
    WstawSumeKontrolna(BuforRozkazu);
    return BuforRozkazu;
}

// COM1 with the default line and writes timed out after `ms`; null when it fails.
std::unique_ptr<plat::serial::Port> PortTimingWrites(std::uint32_t ms) {
    // "COM1" reaches whatever device the scope's map or the settings give for port 1; a null
    // result lets the caller assert.
    auto port = plat::serial::open("COM1");
    if (!port || !port->setState(plat::serial::Dcb{})) return nullptr;
    plat::serial::CommTimeouts t;
    t.writeTotalConstant = ms;
    port->setTimeouts(t);
    return port;
}

}  // namespace

// The checksum starts at 0xFF and is XORed with every byte after "P" up to the "xx". It is written
// as two uppercase hex digits.
TEST(Frames, ChecksumReplacesTheTwoCharactersBeforeTheEnd) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        // 0xFF ^ '5' ^ '$' ^ '*' ^ '1' ^ '7' ^ '/' = 0xED
        {"\x1bP5$*17/xx\x1b\\", "\x1bP5$*17/ED\x1b\\"},
        {"\x1bP10$*1234\rxx\x1b\\", "\x1bP10$*1234\r" + plat::Format("%02X", 0xFF ^ '1' ^ '0' ^ '$' ^ '*' ^ '1' ^ '2' ^ '3' ^ '4' ^ '\r') + "\x1b\\"},
        // Nothing between "P" and the checksum: 0xFF.
        {"\x1bPxx\x1b\\", "\x1bPFF\x1b\\"},
    };
    for (const auto& c : cases) EXPECT_EQ(Frame(c.in), c.out);
}

// "\x1bPab" has its NUL at index 4, so the checksum takes indices 4 and 5. Indices 6 and 7 keep
// the fill, and index 8 becomes the new NUL.
TEST(Frames, WithoutEndTheChecksumGoesAtTheNulAndTheTextIsCutFourFurther) {
    Frame("\x1bPab");
    EXPECT_EQ(std::string(BuforRozkazu, 8), std::string("\x1bPab", 4) + plat::Format("%02X", 0xFF ^ 'a' ^ 'b') + "\x55\x55");
    EXPECT_EQ(BuforRozkazu[8], 0);
}

// The 12-byte buffer has neither a NUL nor an end marker, so the scan must stop at its size; byte
// 7 is still 'A' afterwards.
TEST(Frames, TheScanStaysInsideTheBuffer) {
    char small[12];
    std::memset(small, 'A', sizeof small);   // no NUL, no end
    WstawSumeKontrolna(small, sizeof small);
    EXPECT_EQ(small[7], 'A');   // nothing written past what fits
    // A frame with room to spare in the buffer is handled as usual.
    char fits[12] = "\x1bPQxx\x1b\\";
    WstawSumeKontrolna(fits, sizeof fits);
    EXPECT_STREQ(fits, ("\x1bPQ" + plat::Format("%02X", 0xFF ^ 'Q') + "\x1b\\").c_str());
}

TEST(CodePages, PolishLettersToEachCodePage) {
    const std::string word = "Zażółć";
    struct Case {
        std::uint8_t page;
        std::string bytes;
    };
    const Case cases[] = {
        {0, "\x5A\x61\xA7\xA2\x92\x8D"},
        {1, "\x5A\x61\xBE\xA2\x88\x86"},
        {2, "\x5A\x61\xBF\xF3\xB3\xE6"},
        {3, word},
    };
    // Pages 0 to 2 recode each Polish letter; page 3 leaves the text as it is. The return value is
    // 6 for every page.
    for (const auto& c : cases) {
        UstawieniaPortu.KodowaniePolskichLiter = c.page;
        std::string t = word;
        EXPECT_EQ(KodujPolskieLitery(t.data()), 6);
        EXPECT_EQ(t, c.bytes) << int(c.page);
    }
    // All 18 letters map to 18 different codes, everything else stays.
    const std::string all = "ąćęłńóśźżĄĆĘŁŃÓŚŹŻ";
    for (std::uint8_t page = 0; page < 3; ++page) {
        UstawieniaPortu.KodowaniePolskichLiter = page;
        std::string t = KodujPolskieLitery(all);
        EXPECT_EQ(std::set<char>(t.begin(), t.end()).size(), 18u);
        // Text without Polish letters passes through unchanged.
        EXPECT_EQ(KodujPolskieLitery(std::string("NIP 123-45 abc xyz")), "NIP 123-45 abc xyz");
    }
    // The page is a global setting, so it is put back for later tests.
    UstawieniaPortu.KodowaniePolskichLiter = 0;
}

TEST(ErrorCode, FromTheAnswerOrMinusOne) {
    struct Case {
        std::string answer;
        int code;
    };
    const Case cases[] = {
        {"\x1bP0#E12\x1b\\", 12},
        {"\x1bP0#E0\x1b\\", 0},
        {"\x1bP0#E255\x1b\\", 255},
        {"E7\x1b\\", 7},
        {"\x1bP0#12\x1b\\", -1},      // no E
        {"E", -1},                     // shorter than two bytes
        {"", -1},
        {"\x1bP0#E\x1b\\", -1},       // no digits
        {"\x1bP0#Ex1\x1b\\", -1},     // not a number
        {"\x1bP0#E99999999999\x1b\\", -1},
    };
    // The digits after the first 'E' up to the end marker make the code. A missing 'E', fewer than
    // two bytes, no digits, a non-digit or a number too large all give -1.
    for (const auto& c : cases) EXPECT_EQ(OdczytajKodBledu(c.answer.data(), c.answer.size()), c.code) << c.answer;
}

TEST(PortNames, PlainUpToNineDeviceNamespaceAbove) {
    kwtest::Harness h;
    kwtest::SerialScope s;
    kwtest::FakePort::Script script;
    s.UseFake(script);
    // A false result is a successful open, and a handle is set. The handle is dropped each time so
    // the next number opens afresh.
    for (int n : {1, 9, 10, 64}) {
        UstawieniaPortu.NumerPortu = static_cast<std::int8_t>(n);
        EXPECT_FALSE(OtworzPortCOM(1, UchwytPortu));
        EXPECT_TRUE(UchwytPortu);
        UchwytPortu.reset();
    }
    // Up to COM9 the plain name is used; from 10 on, the name takes the "\\.\" prefix. comNumber
    // reads the number back from either form and gives 0 for a name without one.
    EXPECT_EQ(s.opened, (std::vector<std::string>{"COM1", "COM9", "\\\\.\\COM10", "\\\\.\\COM64"}));
    for (const auto& name : s.opened)
        EXPECT_EQ(plat::serial::comNumber(name), std::stoi(name.substr(name.find("COM") + 3)));
    EXPECT_EQ(plat::serial::comNumber("LPT1"), 0);
    EXPECT_EQ(plat::serial::comNumber("COM"), 0);
}

TEST(PortNames, DevicePathFromTheSettingsOrTheDefault) {
    // Clearing the scope's map lets the real lookup through the ini file run.
    plat::serial::setDeviceMap({});
    plat::TRegistryIniFile ini("Vorlan_Raporty");
    ini.WriteString("Serial", "COM1", "/dev/ttyUSB0");
    EXPECT_EQ(plat::serial::devicePath(1), "/dev/ttyUSB0");
    // Without an entry, COMn maps to /dev/ttyS(n-1): 3 gives ttyS2, and an empty entry counts as
    // none, so 1 gives ttyS0.
    EXPECT_EQ(plat::serial::devicePath(3), "/dev/ttyS2");
    ini.WriteString("Serial", "COM1", "");
    EXPECT_EQ(plat::serial::devicePath(1), "/dev/ttyS0");
}

TEST(BuildDcb, Definitions) {
    plat::serial::Dcb d;
    ASSERT_TRUE(plat::serial::buildDcb("19200,E,7,2", d));
    EXPECT_EQ(d.baudRate, 19200u);
    EXPECT_EQ(d.parity, plat::serial::Parity::Even);
    EXPECT_EQ(d.byteSize, 7);
    EXPECT_EQ(d.stopBits, plat::serial::StopBits::Two);
    ASSERT_TRUE(plat::serial::buildDcb("9600,N,8,1", d));
    EXPECT_EQ(d.parity, plat::serial::Parity::None);
    // Each bad definition lacks a part or has one out of range or not numeric.
    for (const char* bad : {"", "9600", "9600,N,8", "9600,X,8,1", "9600,N,9,1", "96a0,N,8,1", "9600,N,8,3"})
        EXPECT_FALSE(plat::serial::buildDcb(bad, d)) << bad;
    // The Dcb still holds the 9600 from the last good definition.
    EXPECT_EQ(d.baudRate, 9600u);   // a failed definition changes nothing
}

// ---- through a pseudo-terminal ----

struct PtyTest : ::testing::Test {
    kwtest::Harness h;
    kwtest::SerialScope s;
    kwtest::PtyDevice dev;
    void SetUp() override {
        ASSERT_FALSE(dev.SlavePath().empty());
        // Every port number opens the pty's slave; Line reads back the termios of the master side.
        s.UseDevice(dev.SlavePath());
    }
    plat::serial::detail::LineReadback Line() {
        plat::serial::detail::LineReadback r;
        EXPECT_TRUE(plat::serial::detail::readLine(dev.MasterFd(), r));
        return r;
    }
};

TEST_F(PtyTest, SettingsReachTheLine) {
    struct Case {
        std::uint32_t speed;
        std::uint8_t bits, parity, stop, xon, rts;
    };
    const Case cases[] = {
        {9600, 8, 0, 0, 0, 0},   {14400, 7, 2, 2, 0, 1}, {512000, 8, 3, 0, 1, 0},
        {128000, 6, 4, 2, 0, 0}, {110, 5, 1, 1, 0, 0},
    };
    // Parity is a code from 0 to 4: 1 and 3 are odd, 3 and 4 stick, and anything but 0 checks.
    // Stop code 0 is one bit, any other two; {128000, 6, 4, 2} gives even stick parity with two
    // stop bits.
    for (const auto& c : cases) {
        UstawieniaPortu.NumerPortu = 1;
        UstawieniaPortu.Szybkosc = c.speed;
        UstawieniaPortu.BityDanych = c.bits;
        UstawieniaPortu.Parzystosc = c.parity;
        UstawieniaPortu.BityStopu = c.stop;
        UstawieniaPortu.XonXoff = c.xon;
        UstawieniaPortu.RtsCts = c.rts;
        ASSERT_FALSE(OtworzPortCOM(1, UchwytPortu)) << c.speed;
        const auto r = Line();
        EXPECT_EQ(r.inSpeed, c.speed);
        EXPECT_EQ(r.outSpeed, c.speed);
        // A pty keeps everything but the data bits and the parity switch (always 8, off).
        EXPECT_EQ(r.parityOdd, c.parity == 1 || c.parity == 3);
        EXPECT_EQ(r.stickParity, c.parity >= 3);
        EXPECT_EQ(r.parityCheck, c.parity != 0);
        EXPECT_EQ(r.twoStopBits, c.stop != 0);
        EXPECT_EQ(r.rtsCts, c.rts == 1);
        EXPECT_EQ(r.xonOut, c.xon == 1);
        EXPECT_EQ(r.xonIn, c.xon == 1);
        EXPECT_TRUE(r.raw);
        UchwytPortu.reset();
    }
    EXPECT_TRUE(h.dialogs.Log().empty());
}

// Closing the port gives the line back with the settings it had when it was
// opened, not the program's raw mode and speed.
TEST_F(PtyTest, ClosingLeavesTheLineAsItWasFound) {
    struct Found {
        speed_t speed;
        bool cooked, twoStop;
    };
    const Found cases[] = {{B4800, true, false}, {B115200, false, true}};
    for (const auto& c : cases) {
        termios t{};
        ASSERT_EQ(tcgetattr(dev.MasterFd(), &t), 0);
        if (c.cooked) {
            t.c_lflag |= ICANON | ECHO | ISIG;
            t.c_oflag |= OPOST;
        } else {
            cfmakeraw(&t);
        }
        if (c.twoStop) t.c_cflag |= CSTOPB;
        else t.c_cflag &= ~CSTOPB;
        cfsetspeed(&t, c.speed);
        ASSERT_EQ(tcsetattr(dev.MasterFd(), TCSANOW, &t), 0);
        const auto found = Line();

        UstawieniaPortu.NumerPortu = 1;
        UstawieniaPortu.Szybkosc = 19200;
        // The stop bits asked for are the opposite of those found, so the EXPECT_NE shows the open
        // changed the line and the final comparison shows the close restored it.
        UstawieniaPortu.BityStopu = c.twoStop ? 0 : 2;
        ASSERT_FALSE(OtworzPortCOM(1, UchwytPortu));
        const auto used = Line();
        EXPECT_EQ(used.outSpeed, 19200u);
        EXPECT_TRUE(used.raw);
        EXPECT_NE(used.twoStopBits, c.twoStop);
        UchwytPortu.reset();
        EXPECT_EQ(Line(), found) << c.speed;
    }
    EXPECT_TRUE(h.dialogs.Log().empty());
}

// A write whose time runs out stops the line's output while it counts what is
// still queued and discards it, so nothing leaves unseen in between; the line
// moves again afterwards and the rest goes out.
TEST_F(PtyTest, ATimedOutWriteCountsAndDiscardsWithTheOutputStopped) {
    auto port = PortTimingWrites(20);
    ASSERT_TRUE(port);
    // A stopped pty takes no byte: it is not ready for writing.
    const auto moves = [](int fd) {
        pollfd p{fd, POLLOUT, 0};
        return ::poll(&p, 1, 0) == 1 && (p.revents & POLLOUT);
    };
    int fd = -1;
    bool discarded = false;
    std::vector<bool> movingAtCount, movingAtDiscard;
    // The seam reports three bytes queued until the discard and none afterwards, and records at
    // each call whether the line would take output.
    plat::serial::setOutputQueueForTests({[&](int f) {
                                              fd = f;
                                              movingAtCount.push_back(moves(f));
                                              return discarded ? 0 : 3;
                                          },
                                          [&](int f) {
                                              movingAtDiscard.push_back(moves(f));
                                              discarded = true;
                                          }});
    plat::ScopeGuard restore([] { plat::serial::setOutputQueueForTests({}); });
    const std::string frame = Frame("\x1bP5$*17/xx\x1b\\");
    const std::uint32_t n = static_cast<std::uint32_t>(frame.size());
    std::uint32_t written = 0;
    EXPECT_EQ(port->write(frame.data(), n, written), WriteResult::TimedOut);
    // Three bytes were still queued and were taken back, so they do not count as written.
    EXPECT_EQ(written, n - 3);
    ASSERT_GE(movingAtCount.size(), 2u);
    EXPECT_TRUE(movingAtCount.front());   // waiting for the queue to empty: the line moves
    EXPECT_FALSE(movingAtCount.back());   // the count that decides: stopped
    EXPECT_EQ(movingAtDiscard, std::vector<bool>{false});
    EXPECT_TRUE(moves(fd));
    // After the discard the line moves again, and the remaining three bytes go in a second write.
    EXPECT_EQ(port->write(frame.data() + written, n - written, written), WriteResult::Done);
    EXPECT_EQ(written, 3u);
}

TEST_F(PtyTest, AReadWaitsForItsCountOrItsTimeOut) {
    auto port = plat::serial::open("COM1");
    ASSERT_TRUE(port);
    plat::serial::Dcb d;
    ASSERT_TRUE(port->setState(d));
    plat::serial::CommTimeouts t;
    t.readTotalConstant = 100;
    port->setTimeouts(t);
    using Clock = std::chrono::steady_clock;
    char buf[64];
    std::uint32_t got = 99;
    struct Case {
        std::string sent;
        std::uint32_t got;
        bool waits;   // for the whole time-out
    };
    // Asking for 50 bytes: with none or only 10 available, the read waits out the whole 100 ms and
    // returns what came; with all 50 it returns at once. The 1000 ms bound keeps a hung read from
    // passing.
    const Case cases[] = {{"", 0, true}, {std::string(10, 'k'), 10, true}, {std::string(50, 'f'), 50, false}};
    for (const auto& c : cases) {
        dev.Write(c.sent);
        const auto start = Clock::now();
        ASSERT_TRUE(port->read(buf, 50, got));
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
        EXPECT_EQ(got, c.got);
        if (c.waits) {
            EXPECT_GE(ms, 95);
        }
        EXPECT_LT(ms, c.waits ? 1000 : 90) << c.sent.size();
    }
    // Raw: bytes come through unchanged, CR and all.
    dev.Write(std::string("\r\n\x03\x1b\\", 5));
    ASSERT_TRUE(port->read(buf, 5, got));
    EXPECT_EQ(std::string(buf, got), std::string("\r\n\x03\x1b\\", 5));
    // A line a pty cannot describe is no line error.
    EXPECT_EQ(SprawdzBledyLinii(port.get()), 0);
}

TEST_F(PtyTest, SettingsTheLineCannotTakeAreRefused) {
    struct Case {
        std::uint32_t speed;
        std::uint8_t bits, stop;
    };
    // Stop code 1 is accepted only with 5 data bits (the 110 case in SettingsReachTheLine), code 2
    // is refused with 5 data bits, and a speed of 0 or 9 data bits is refused too. Each refusal
    // shows a message, leaves no handle and resets the port number to -1.
    const Case cases[] = {{9600, 8, 1}, {9600, 6, 1}, {9600, 5, 2}, {0, 8, 0}, {9600, 9, 0}};
    for (const auto& c : cases) {
        UstawieniaPortu.NumerPortu = 3;
        UstawieniaPortu.Szybkosc = c.speed;
        UstawieniaPortu.BityDanych = c.bits;
        UstawieniaPortu.BityStopu = c.stop;
        EXPECT_TRUE(OtworzPortCOM(1, UchwytPortu));
        EXPECT_FALSE(UchwytPortu);
        EXPECT_EQ(UstawieniaPortu.NumerPortu, -1);
    }
    EXPECT_EQ(h.dialogs.Texts(), std::vector<std::string>(5, "Nie mogę otworzyć portu COM3 z takimi ustawieniami."));
    // The refused port was closed again: it opens.
    UstawieniaPortu.NumerPortu = 3;
    UstawieniaPortu.Szybkosc = 9600;
    UstawieniaPortu.BityDanych = 8;
    UstawieniaPortu.BityStopu = 0;
    // The same port opens with good settings, so the refused open was closed again.
    EXPECT_FALSE(OtworzPortCOM(1, UchwytPortu));
}

TEST_F(PtyTest, OpenIsExclusiveAndAMissingDeviceIsReported) {
    ASSERT_FALSE(OtworzPortCOM(1, UchwytPortu));
    // While the program holds the port, a second open is refused.
    EXPECT_EQ(plat::serial::open("COM1"), nullptr);   // held by the program
    UchwytPortu.reset();
    EXPECT_NE(plat::serial::open("COM1"), nullptr);

    s.UseDevice("/nonexistent/ttyS9");
    UstawieniaPortu.NumerPortu = 2;
    EXPECT_TRUE(OtworzPortCOM(1, UchwytPortu));
    EXPECT_EQ(UstawieniaPortu.NumerPortu, -1);
    UstawieniaPortu.NumerPortu = 2;
    // With 0 the failure shows no message, so only the first failure's text appears.
    EXPECT_TRUE(OtworzPortCOM(0, UchwytPortu));   // quietly
    EXPECT_EQ(h.dialogs.Texts(), std::vector<std::string>{"Nie mogę otworzyć portu COM2."});
}

TEST_F(PtyTest, ACommandExecutedPerTheStatusByteNeedsNoErrorQuery) {
    ASSERT_FALSE(OtworzPortCOM(1, UchwytPortu));
    Frame("\x1bP5$*17/xx\x1b\\");
    ASSERT_FALSE(WyslijTekst(BuforRozkazu));
    // Status 0x04 counts as executed, so only the frame and one ENQ reach the device and no
    // error-code query is sent.
    dev.status = 0x04;
    EXPECT_EQ(SprawdzWykonanieRozkazu(), 0);
    EXPECT_EQ(StatusDrukarki, 0x04);
    EXPECT_EQ(dev.Received(), (std::vector<std::string>{"\x1bP5$*17/ED\x1b\\", "\x05"}));
    EXPECT_TRUE(h.dialogs.Log().empty());
}

TEST_F(PtyTest, ASlowStatusIsAwaitedInTheAnswerWindowUpToItsFirstByte) {
    ASSERT_FALSE(OtworzPortCOM(1, UchwytPortu));
    // The status arrives late, so the answer window is shown to wait for it. It ends at the first
    // byte and clears its one-byte flag when it closes.
    dev.statusDelayMs = 300;
    dev.status = 0x04;
    EXPECT_EQ(SprawdzWykonanieRozkazu(), 0);
    EXPECT_EQ(h.dialogs.modalsShown, std::vector<std::string>{"Odbieranie"});
    EXPECT_EQ(OdbiorJednegoBajtu, 0);   // cleared when the window closed
    EXPECT_EQ(std::strlen(BuforOdpowiedzi), 1u);
}

TEST_F(PtyTest, TheErrorCodeDecides) {
    struct Case {
        std::string answer;
        std::uint8_t result;
        int code, beeps;
    };
    const Case cases[] = {
        {"\x1bP0#E0\x1b\\", 0, 0, 0},
        {"\x1bP0#E12\x1b\\", 3, 12, 1},
        {"\x1bP0#E255\x1b\\", 3, 0, 1},     // 255 is shown as 0 after the beep
        {"\x1bP0#12\x1b\\", 2, -1, 0},      // no code: no answer, never success
    };
    ASSERT_FALSE(OtworzPortCOM(1, UchwytPortu));
    dev.status = 0x00;
    for (const auto& c : cases) {
        dev.errorAnswer = c.answer;
        s.beeps = 0;
        EXPECT_EQ(SprawdzWykonanieRozkazu(), c.result) << c.answer;
        EXPECT_EQ(KodBleduDrukarki, c.code);
        EXPECT_EQ(s.beeps, c.beeps);
    }
    EXPECT_EQ(dev.Count("\x1bP0#n\x1b\\"), 4);
    EXPECT_TRUE(h.dialogs.Log().empty());
}

TEST_F(PtyTest, ABrokenOffOrClosedWaitIsNoSuccess) {
    ASSERT_FALSE(OtworzPortCOM(1, UchwytPortu));
    dev.status = 0x00;
    dev.errorAnswer = "";   // the device never answers the query
    // "Przerwij" in the wait for the error code: 1.
    h.dialogs.OnModal("Odbieranie", [](plat::TForm& f) { static_cast<TOdbieranie&>(f).Button1.Click(); });
    EXPECT_EQ(SprawdzWykonanieRozkazu(), 1);
    EXPECT_EQ(OdbiorPelny, 0);
    // Closed by its close box: no answer.
    h.dialogs.OnModal("Odbieranie", [](plat::TForm& f) { f.ClickCloseBox(); });
    EXPECT_EQ(SprawdzWykonanieRozkazu(), 2);
    EXPECT_EQ(KodBleduDrukarki, -1);
    EXPECT_EQ(OdbiorJednegoBajtu, 0);
}

TEST_F(PtyTest, TheAnswerWindowEndsAtEscBackslashOrWhenFull) {
    ASSERT_FALSE(OtworzPortCOM(1, UchwytPortu));
    OdbiorJednegoBajtu = 0;
    // 130 bytes and the two-byte end: the window ends at the end marker with all 132 bytes and the
    // full-answer flag set.
    dev.Write(std::string(130, 'a') + "\x1b\\");
    Odbieranie->ShowModal();
    EXPECT_EQ(CzekamNaOdpowiedz, 0);
    EXPECT_EQ(OdbiorPelny, 1);
    EXPECT_EQ(std::strlen(BuforOdpowiedzi), 132u);
    EXPECT_FALSE(Odbieranie->Label2.Visible());

    // More than 4920 bytes without an end: cut after the read that passed it.
    dev.Write(std::string(6000, 'b'));
    Odbieranie->ShowModal();
    EXPECT_EQ(CzekamNaOdpowiedz, 0);
    const std::size_t n = std::strlen(BuforOdpowiedzi);
    EXPECT_GT(n, MaksOdpowiedzi);
    EXPECT_LE(n, MaksOdpowiedzi + JedenOdczyt);
    EXPECT_TRUE(Odbieranie->Label2.Visible());
    EXPECT_EQ(Odbieranie->Label2.Caption().substr(0, 16), "Pobrano bajtów: ");
    UchwytPortu.reset();
}

TEST_F(PtyTest, AClosedDeviceReopensOnceThenFails) {
    ASSERT_FALSE(OtworzPortCOM(1, UchwytPortu));
    // The device side goes away. The write fails, the single reopen also fails because the slave
    // went with the master, and the port number is reset.
    dev.CloseMaster();
    Frame("\x1bP5$*17/xx\x1b\\");
    EXPECT_TRUE(WyslijTekst(BuforRozkazu));
    // The device file went with it: the reopen says so.
    EXPECT_EQ(h.dialogs.Texts(), std::vector<std::string>{"Nie mogę otworzyć portu COM1."});
    EXPECT_EQ(UstawieniaPortu.NumerPortu, -1);
    EXPECT_FALSE(UchwytPortu);
}

TEST_F(PtyTest, NoPortChosen) {
    UstawieniaPortu.NumerPortu = -1;
    char frame[] = "\x1bPxx\x1b\\";
    // Three calls fail without a port but show only two messages.
    EXPECT_TRUE(WyslijTekst(frame));
    EXPECT_EQ(SprawdzWykonanieRozkazu(), 1);
    EXPECT_TRUE(PobierzStatus());
    EXPECT_EQ(h.dialogs.Texts(), std::vector<std::string>(2, "Nie wybrano portu komunikacyjnego."));
}

// ---- a hold on a real line: the driver's queue through the port's seam ----

// The frame's tail is still queued when the write's time runs out: the port
// takes it back, counts only what left, and the resend of the rest repeats
// none of it. Through the port alone, and through the link's resend.
TEST(HeldWrite, WhatIsStillQueuedAtTheTimeOutIsTakenBackAndNeverRepeated) {
    kwtest::Harness h;
    kwtest::SerialScope s;
    const std::string frame = Frame("\x1bP5$*17/xx\x1b\\");
    const std::uint32_t n = static_cast<std::uint32_t>(frame.size());
    constexpr int Held = 5;
    {
        kwtest::HeldLine line(Held);
        ASSERT_FALSE(line.SlavePath().empty());
        s.UseDevice(line.SlavePath());
        // Five bytes stay queued when the 20 ms run out. The port discards them, reports only what
        // left, and the device has only that prefix; the second write sends the five bytes once.
        auto port = PortTimingWrites(20);
        ASSERT_TRUE(port);
        std::uint32_t written = 0;
        EXPECT_EQ(port->write(frame.data(), n, written), WriteResult::TimedOut);
        EXPECT_EQ(written, n - Held);
        EXPECT_EQ(line.Arrived(), frame.substr(0, written));
        EXPECT_EQ(line.discards, 1);
        EXPECT_EQ(port->write(frame.data() + written, n - written, written), WriteResult::Done);
        EXPECT_EQ(line.Arrived(), frame);
    }
    {
        kwtest::HeldLine line(Held);
        s.UseDevice(line.SlavePath());
        // Through WyslijTekst the resend after the discard is automatic, and the device receives
        // the frame exactly once.
        ASSERT_FALSE(OtworzPortCOM(1, UchwytPortu));
        Frame("\x1bP5$*17/xx\x1b\\");
        EXPECT_FALSE(WyslijTekst(BuforRozkazu));
        EXPECT_EQ(line.Arrived(), frame);
        EXPECT_EQ(line.discards, 1);
        UchwytPortu.reset();
    }
    EXPECT_TRUE(h.dialogs.Log().empty());
}

// ---- what a pty cannot show: a scripted port ----

struct FakeTest : ::testing::Test {
    kwtest::Harness h;
    kwtest::SerialScope s;
    kwtest::FakePort::Script script;
    void SetUp() override {
        s.UseFake(script);
        ASSERT_FALSE(OtworzPortCOM(1, UchwytPortu));
        // Opening in SetUp already queried the line, so that count is reset to leave only the
        // test's own calls.
        script.clearCalls = 0;
    }
    CommStatus Held() {
        CommStatus c;
        c.ctsHold = true;
        return c;
    }
};

TEST_F(FakeTest, AHeldLineIsWaitedForThenTheRestIsSent) {
    UstawieniaPortu.RtsCts = 1;
    // The fake's timed-out write reports nothing written, so the whole frame is sent again once
    // the line clears.
    script.writes = {WriteResult::TimedOut};
    // The check after the short write, then two ticks held, the third clear.
    script.states = {Held(), Held(), Held()};
    Frame("\x1bP5$*17/xx\x1b\\");
    EXPECT_FALSE(WyslijTekst(BuforRozkazu));
    EXPECT_EQ(script.written, "\x1bP5$*17/ED\x1b\\");
    EXPECT_EQ(script.clearCalls, 4);
    EXPECT_EQ(h.dialogs.modalsShown, std::vector<std::string>{"CzekajNaRs"});
}

TEST_F(FakeTest, EscInTheLineWaitAsksFirst) {
    UstawieniaPortu.XonXoff = 1;
    script.writes = {WriteResult::TimedOut};
    for (int i = 0; i < 1000; ++i) script.states.push_back(Held());
    // No: the wait goes on; Yes: the frame is abandoned.
    h.dialogs.Answer(false).Answer(true);
    h.dialogs.OnModal("CzekajNaRs", [](plat::TForm& f) {
        f.PressKey(27, 27);
        f.PressKey(27, 27);
    });
    Frame("\x1bP5$*17/xx\x1b\\");
    EXPECT_TRUE(WyslijTekst(BuforRozkazu));
    EXPECT_EQ(BuforRozkazu[0], 0);
    EXPECT_EQ(h.dialogs.Texts(), std::vector<std::string>(2, "Czy przerwać oczekiwanie?"));
    EXPECT_EQ(h.dialogs.Log()[0].kind, plat::MsgKind::WarningYesNo);
    EXPECT_FALSE(CzekajNaRs->Timer1.Enabled());
}

TEST_F(FakeTest, ALineErrorEndsTheTransmission) {
    script.writes = {WriteResult::TimedOut};
    CommStatus frame;
    frame.errors = plat::serial::ErrFrame;
    // A framing error on the check after the short write ends the transmission with a message, and
    // the port is closed and forgotten.
    script.states = {frame};
    Frame("\x1bP5$*17/xx\x1b\\");
    EXPECT_TRUE(WyslijTekst(BuforRozkazu));
    EXPECT_EQ(BuforRozkazu[0], 0);
    EXPECT_EQ(h.dialogs.Texts(), std::vector<std::string>{"Wystąpił błąd transmisji."});
    EXPECT_EQ(UstawieniaPortu.NumerPortu, -1);
    EXPECT_FALSE(UchwytPortu);
}

TEST_F(FakeTest, APortThatKeepsRefusingIsReopenedOnlyOnce) {
    // A refused write leads to one reopen and one more write. When that is refused too, the frame
    // is abandoned after two opens and two writes.
    script.writes = {WriteResult::AccessDenied, WriteResult::AccessDenied, WriteResult::AccessDenied};
    Frame("\x1bP5$*17/xx\x1b\\");
    EXPECT_TRUE(WyslijTekst(BuforRozkazu));
    EXPECT_EQ(s.opened.size(), 2u);   // the first open and one reopen
    EXPECT_EQ(script.writeCalls, 2);
    EXPECT_EQ(h.dialogs.Texts(), std::vector<std::string>{"Wystąpił błąd transmisji."});
    // One refusal and a good reopen: the frame goes.
    UstawieniaPortu.NumerPortu = 1;
    ASSERT_FALSE(OtworzPortCOM(1, UchwytPortu));
    script.writes = {WriteResult::AccessDenied};
    script.written.clear();
    Frame("\x1bP5$*17/xx\x1b\\");
    EXPECT_FALSE(WyslijTekst(BuforRozkazu));
    EXPECT_EQ(script.written, "\x1bP5$*17/ED\x1b\\");
}

TEST_F(FakeTest, WithoutFlowControlADeafDeviceIsGivenUpAfterAThousandRetries) {
    // Without flow control, a timed-out write is retried 1000 times after the first, then the
    // frame is dropped silently.
    for (int i = 0; i < 2000; ++i) script.writes.push_back(WriteResult::TimedOut);
    Frame("\x1bP5$*17/xx\x1b\\");
    EXPECT_TRUE(WyslijTekst(BuforRozkazu));
    EXPECT_EQ(script.writeCalls, 1001);
    EXPECT_EQ(BuforRozkazu[0], 0);
    EXPECT_TRUE(h.dialogs.Log().empty());
}

TEST_F(FakeTest, InputThatNeverStopsIsACommunicationError) {
    // A read that always fills the whole buffer never lets the input empty, which is reported as a
    // communication error; once nothing comes, emptying succeeds.
    script.read = [](char* buf, std::uint32_t max) {
        std::memset(buf, 'x', max);
        return max;
    };
    EXPECT_TRUE(OproznijBuforWejsciowy());
    EXPECT_EQ(h.dialogs.Texts(), std::vector<std::string>{"Wystąpił błąd komunikacji"});
    script.read = nullptr;
    EXPECT_FALSE(OproznijBuforWejsciowy());
}

TEST_F(FakeTest, LineStates) {
    CommStatus failed;
    failed.callOk = false;
    CommStatus dsr;
    dsr.dsrHold = true;
    // A clear line gives 0, a failed status call 1, and a CTS or DSR hold 2. A null port gives 1.
    script.states = {CommStatus{}, failed, Held(), dsr};
    EXPECT_EQ(SprawdzBledyLinii(UchwytPortu.get()), 0);
    EXPECT_EQ(SprawdzBledyLinii(UchwytPortu.get()), 1);
    EXPECT_EQ(SprawdzBledyLinii(UchwytPortu.get()), 2);
    EXPECT_EQ(SprawdzBledyLinii(UchwytPortu.get()), 2);
    EXPECT_EQ(SprawdzBledyLinii(nullptr), 1);
}

TEST_F(FakeTest, AStatusQueryThatCannotBeSentIsNoAnswer) {
    CommStatus frame;
    frame.errors = plat::serial::ErrParity;
    // The status query cannot be written and the line shows a parity error, so the result is 2 (no
    // answer) and the transmission message is shown.
    script.writes = {WriteResult::Failed};
    script.states = {frame};
    EXPECT_EQ(SprawdzWykonanieRozkazu(), 2);
    EXPECT_EQ(h.dialogs.Texts(), std::vector<std::string>{"Wystąpił błąd transmisji."});
}

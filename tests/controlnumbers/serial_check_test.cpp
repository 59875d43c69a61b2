// Over the serial line the control-number windows send their fields to the
// device frame by frame (through a pseudo-terminal) instead of computing.
#include <cstring>

#include "check_fixture.h"
#include "controlnumbers/daily_window.h"
#include "controlnumbers/receipt_window.h"
#include "controlnumbers/serial_link.h"
#include "reader/globals.h"
#include "core/text.h"
#include "serial_device.h"

using namespace kwtest;

namespace {

// The frame as sent: its "xx" replaced by the checksum.
std::string Ramka(const std::string& tekst) {
    // The text, including its NUL, must fit in the 256-byte buffer. WstawSumeKontrolna overwrites
    // the "xx" with the checksum, so the expected frames can be written in the same form as the
    // ones the window sends.
    char b[256];
    std::memcpy(b, tekst.c_str(), tekst.size() + 1);
    kw::WstawSumeKontrolna(b, sizeof b);
    return b;
}

// Status queries (ENQ, "\x05") are dropped so that only frames are compared; tests count them
// separately with Count.
std::vector<std::string> Rozkazy(PtyDevice& d) {
    std::vector<std::string> v;
    for (auto& f : d.Received())
        if (f != "\x05") v.push_back(f);
    return v;
}

struct Serial : NumerTest {
    PtyDevice urzadzenie;
    SerialScope lacze;
    // Every port number maps to the pty's slave, and serial mode is switched on before the window
    // opens.
    void SetUp() override {
        NumerTest::SetUp();
        lacze.UseDevice(urzadzenie.SlavePath());
        kw::TrybLokalny = 0;
    }
    void TearDown() override {
        kw::TrybLokalny = 1;
        NumerTest::TearDown();
    }
    // Opened as the main window's command opens it: the port first.
    void Otworz(plat::TForm& okno, const std::function<void()>& body) {
        // A false result means the port opened; it is closed again after the window, as the main
        // window's command does.
        ASSERT_FALSE(kw::OtworzPortPrzedOknem());
        h.dialogs.OnModal(okno.Name(), [&](plat::TForm&) { body(); });
        okno.ShowModal();
        kw::ZamknijPortPoOknie();
    }
};

// Fills every field of the daily report window. The first rate letter " A" arrives in the frame as
// "A", and the expected frames show how the other fields are written.
void Raport(kw::TNrKontrolnyRapDobowego& o) {
    o.MaskEdit1.SetText("05-06-2016");
    o.Edit1.SetText("9");
    for (plat::TStringGrid* g : {&o.StringGrid1, &o.StringGrid2})
        for (int r = 1; r < g->RowCount(); ++r) g->SetCell(0, r, ""), g->SetCell(1, r, "");
    o.StringGrid1.SetCell(0, 1, " A"), o.StringGrid1.SetCell(1, 1, "12,50");
    o.StringGrid2.SetCell(0, 1, "E"), o.StringGrid2.SetCell(1, 1, "3");
    o.Edit2.SetText("1,23");
    o.Edit3.SetText("4");
    o.Edit5.SetText("0");
    o.Edit4.SetText("12345678,9");
    o.MaskEdit3.SetText("XYZ");
    o.MaskEdit4.SetText("87654321");
    o.MaskEdit5.SetText(std::string(40, 'A'));
}

}  // namespace

TEST_F(Serial, DailyReportFieldsGoToTheDeviceAndTheWindowCloses) {
    auto& o = *kw::NrKontrolnyRapDobowego;
    bool zamkniete = false;
    Otworz(o, [&] {
        Raport(o);
        EXPECT_EQ(o.Button1.Caption(), "&Wyślij");
        o.Button1.Click();
        // A ModalResult other than mrNone means the window closed itself after sending; otherwise
        // it is closed by hand so that ShowModal returns.
        zamkniete = o.ModalResult() != plat::mrNone;
        if (!zamkniete) o.Close();
    });
    EXPECT_TRUE(zamkniete);
    // One frame per group of fields, in the window's order: the date and number, each rate row,
    // two sums, the amount, the slot with a time, and the control number.
    EXPECT_EQ(Rozkazy(urzadzenie), (std::vector<std::string>{
                                       Ramka("\x1bP0$*05-06-2016\r9/xx\x1b\\"),
                                       Ramka("\x1bP4$*A\r12,50/xx\x1b\\"),
                                       Ramka("\x1bP4$*E\r3/xx\x1b\\"),
                                       Ramka("\x1bP5$*1,23/xx\x1b\\"),
                                       Ramka("\x1bP5$*4/xx\x1b\\"),
                                       Ramka("\x1bP6$*1/2345678.90/xx\x1b\\"),
                                       Ramka("\x1bP7$*XYZ 87654321\r00:00:00\rxx\x1b\\"),
                                       Ramka("\x1bP10$*" + std::string(40, 'A') + "\rxx\x1b\\"),
                                   }));
    // Every frame was followed by a status query.
    EXPECT_EQ(urzadzenie.Count("\x05"), 8);
    // Closing the window closed the port.
    EXPECT_FALSE(kw::UchwytPortu);
    EXPECT_TRUE(h.dialogs.Log().empty());
}

TEST_F(Serial, ADeviceErrorClosesTheWindowAfterThatFrame) {
    auto& o = *kw::NrKontrolnyRapDobowego;
    // Status 0 sends the program to ask for the error code, and the device answers it with code 7.
    urzadzenie.status = 0x00;
    urzadzenie.errorAnswer = "\x1bP0#E7\x1b\\";
    Otworz(o, [&] {
        Raport(o);
        o.Button1.Click();
        if (o.ModalResult() == plat::mrNone) o.Close();
    });
    // Nothing after the date frame was sent once the device reported an error.
    EXPECT_EQ(Rozkazy(urzadzenie).size(), 2u);   // the date frame and the error-code query
    EXPECT_EQ(lacze.beeps, 1);
}

TEST_F(Serial, AFrameThatCannotBeSentLeavesTheWindowOpen) {
    auto& o = *kw::NrKontrolnyPar;
    Otworz(o, [&] {
        // The port is lost after the window opened, so the send fails with a message and the
        // window stays open for the user.
        kw::UstawieniaPortu.NumerPortu = -1;
        o.Button1.Click();
        EXPECT_EQ(o.ModalResult(), plat::mrNone);
        o.Close();
    });
    EXPECT_EQ(h.dialogs.Texts(), std::vector<std::string>{"Nie wybrano portu komunikacyjnego."});
}

TEST_F(Serial, ReceiptNamesAreRecodedForTheDevice) {
    auto& o = *kw::NrKontrolnyPar;
    // The expected frames hold the letters already recoded for page 0, both in the goods name and
    // in the NIP.
    kw::UstawieniaPortu.KodowaniePolskichLiter = 0;   // Mazovia
    Otworz(o, [&] {
        for (int r = 1; r < o.StringGrid1.RowCount(); ++r) o.StringGrid1.SetCell(0, r, ""), o.StringGrid1.SetCell(1, r, "");
        o.MaskEdit1.SetText("01-02-2014");
        o.Edit1.SetText("3");
        o.StringGrid1.SetCell(0, 1, "Mąka"), o.StringGrid1.SetCell(1, 1, "A");
        o.CheckBox1.SetChecked(false);
        o.CheckBox2.SetChecked(true);
        o.Edit5.SetText("Żak");
        o.Edit2.SetText("1,10");
        o.Edit3.SetText("12,49");
        o.Edit4.SetText("47");
        o.MaskEdit2.SetText("12:34:56");
        o.MaskEdit3.SetText("ABC");
        o.MaskEdit4.SetText("12345678");
        o.MaskEdit5.SetText(std::string(40, '0'));
        o.Button1.Click();
        if (o.ModalResult() == plat::mrNone) o.Close();
    });
    // The NIP goes as a name frame with the letter X, before the sums frame.
    EXPECT_EQ(Rozkazy(urzadzenie), (std::vector<std::string>{
                                       Ramka("\x1bP0$*01-02-2014\r3/xx\x1b\\"),
                                       Ramka("\x1bP1$*M\x86ka\rA/xx\x1b\\"),
                                       Ramka("\x1bP1$*\xA1" "ak\rX/xx\x1b\\"),
                                       Ramka("\x1bP2$*1,10/12,49/47/ABC 12345678\r12:34:56\rxx\x1b\\"),
                                       Ramka("\x1bP10$*" + std::string(40, '0') + "\rxx\x1b\\"),
                                   }));
    // A cancelled receipt: the digits and the time instead of the sums.
    o.CheckBox1.SetChecked(true);
    const auto przed = Rozkazy(urzadzenie).size();
    Otworz(o, [&] {
        o.Button1.Click();
        if (o.ModalResult() == plat::mrNone) o.Close();
    });
    const auto r = Rozkazy(urzadzenie);
    // Four frames: the date, the goods name, the cancelled-receipt frame and the control number;
    // the NIP frame is dropped for a cancelled receipt.
    ASSERT_EQ(r.size(), przed + 4);
    EXPECT_EQ(r[przed + 2], Ramka("\x1bP3$*12345678\r12:34:56\rxx\x1b\\"));
}

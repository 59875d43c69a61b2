// The port-settings window and the main window's serial-line commands.
#include <gtest/gtest.h>

#include <cstdio>

#include "controlnumbers/serial_settings.h"
#include "controlnumbers/serial_windows.h"
#include "platform/colour.h"
#include "core/fs.h"
#include "reader/globals.h"
#include "scripted.h"
#include "serial_device.h"
#include "shell/menu.h"

using namespace kw;

namespace {

// Tests the port-settings window TParametryTransmisji and the serial commands of the main window
// TMenuGlowne against a fake serial port. The fixture holds the dialog harness h, whose log keeps
// the texts shown, a SerialScope s, whose `opened` lists port names in the order they were opened,
// and the fake port's script, installed in SetUp. Show registers a handler for the modal named
// "ParametryTransmisji" and then calls ShowModal, so `act` runs while the window is up. The tests
// then check the global UstawieniaPortu, the handle UchwytPortu and the messages shown.
struct SettingsWindowTest : ::testing::Test {
    kwtest::Harness h;
    kwtest::SerialScope s;
    kwtest::FakePort::Script script;
    // Binds to the global window object, which must already exist when the fixture is built.
    TParametryTransmisji& w = *ParametryTransmisji;
    void SetUp() override { s.UseFake(script); }
    // Shows the window and runs `act` inside it, as the user would.
    void Show(std::function<void(TParametryTransmisji&)> act) {
        // The cast holds because the handler is keyed to this window's name.
        h.dialogs.OnModal("ParametryTransmisji", [act](plat::TForm& f) { act(static_cast<TParametryTransmisji&>(f)); });
        w.ShowModal();
    }
};

}  // namespace

TEST_F(SettingsWindowTest, ItemsAndDefaults) {
    // Indices 0–63 are COM 1 to COM 64, so index i means port i + 1. Index 64 is "Brak".
    ASSERT_EQ(w.ComboBox1.Count(), 65);
    EXPECT_EQ(w.ComboBox1.Item(0), "COM 1");
    EXPECT_EQ(w.ComboBox1.Item(63), "COM 64");
    EXPECT_EQ(w.ComboBox1.Item(64), "Brak");
    // The parity item for none carries a trailing space.
    EXPECT_EQ(w.ComboBox4.Item(0), "Brak ");
    EXPECT_EQ(w.ComboBox2.Count(), 15);
    EXPECT_EQ(w.Caption(), "Ustawienia transmisji");
    EXPECT_EQ(Odbieranie->Caption(), "Odbieram dane");
    EXPECT_EQ(CzekajNaRs->Caption(), "Czekam na gotowość drukarki ");
    EXPECT_EQ(Odbieranie->Timer1.Interval(), 1);
    EXPECT_EQ(CzekajNaRs->Timer1.Interval(), 200);
}

// Parity 3 is shown as "Znacznik". RTS/CTS set and XonXoff clear show up in CheckBox2 and
// CheckBox1.
TEST_F(SettingsWindowTest, ShowsTheSettings) {
    UstawieniaPortu.NumerPortu = 12;
    UstawieniaPortu.Szybkosc = 512000;
    UstawieniaPortu.BityDanych = 7;
    UstawieniaPortu.Parzystosc = 3;
    UstawieniaPortu.BityStopu = 2;
    UstawieniaPortu.RtsCts = 1;
    Show([](TParametryTransmisji& f) {
        EXPECT_EQ(f.ComboBox1.Text(), "COM 12");
        EXPECT_EQ(f.ComboBox2.Text(), "512000");
        EXPECT_EQ(f.ComboBox3.Text(), "7");
        EXPECT_EQ(f.ComboBox4.Text(), "Znacznik");
        EXPECT_EQ(f.ComboBox5.Text(), "2");
        EXPECT_FALSE(f.CheckBox1.Checked());
        EXPECT_TRUE(f.CheckBox2.Checked());
        EXPECT_TRUE(f.ComboBox2.Enabled());
        EXPECT_EQ(plat::Colour(f.ComboBox2), plat::clWindow);
        // "Brak" greys the port settings out.
        f.ComboBox1.Choose(64);
        for (plat::TComboBox* c : {&f.ComboBox2, &f.ComboBox3, &f.ComboBox4, &f.ComboBox5}) {
            EXPECT_FALSE(c->Enabled());
            EXPECT_EQ(plat::Colour(*c), plat::cl3DLight);
        }
        EXPECT_FALSE(f.CheckBox1.Enabled());
        EXPECT_FALSE(f.GroupBox1.Enabled());
        // Esc leaves without applying: the settings are unchanged, no port is opened and no
        // message is shown.
        f.PressKey(27, 27);   // Esc: nothing changes
    });
    EXPECT_EQ(UstawieniaPortu.NumerPortu, 12);
    EXPECT_TRUE(s.opened.empty());
    EXPECT_TRUE(h.dialogs.Log().empty());
}

// Choose(2) means COM 3 and data-bit index 3 means 8 bits. Enter applies, opens COM3, keeps it
// open and reports success.
TEST_F(SettingsWindowTest, ApplyOpensThePortAndLeavesItOpen) {
    UstawieniaPortu.NumerPortu = -1;
    Show([](TParametryTransmisji& f) {
        EXPECT_FALSE(f.ComboBox2.Enabled());
        f.ComboBox1.Choose(2);
        f.ComboBox2.Choose(f.ComboBox2.IndexOf("19200"));
        f.ComboBox3.Choose(3);
        f.ComboBox4.Choose(2);
        f.CheckBox1.SetChecked(true);
        f.PressKey(13, 13);   // Enter applies
    });
    EXPECT_EQ(UstawieniaPortu.NumerPortu, 3);
    EXPECT_EQ(UstawieniaPortu.Szybkosc, 19200u);
    EXPECT_EQ(UstawieniaPortu.Parzystosc, 2);
    EXPECT_EQ(UstawieniaPortu.XonXoff, 1);
    EXPECT_EQ(UstawieniaPortu.BityDanych, 8);
    EXPECT_TRUE(UchwytPortu);
    EXPECT_EQ(h.dialogs.Texts(), std::vector<std::string>{"Pomyślnie wybrano port szeregowy"});
}

TEST_F(SettingsWindowTest, ARefusedApplyRestoresWhatWasShown) {
    UstawieniaPortu.NumerPortu = 2;
    // Opens COM2, the port in NumerPortu. The test requires a false result here.
    ASSERT_FALSE(OtworzPortCOM(1, UchwytPortu));
    script.refuseState = true;   // whatever is asked for now is refused...
    Show([this](TParametryTransmisji& f) {
        f.ComboBox1.Choose(4);
        f.ComboBox5.Choose(1);
        // Button2 applies. COM5 is refused, so the window stays and shows the old settings again.
        // Stop-bits value 0 reads "1".
        f.Button2.Click();
        EXPECT_TRUE(f.Visible());   // the window stays
        EXPECT_EQ(f.ComboBox1.Text(), "COM 2");
        EXPECT_EQ(f.ComboBox5.Text(), "1");
        f.Button3.Click();
    });
    EXPECT_EQ(h.dialogs.Texts(), (std::vector<std::string>{"Nie mogę otworzyć portu COM5 z takimi ustawieniami.",
                                                           "Nie mogę otworzyć portu COM2 z takimi ustawieniami."}));
    // ...so the restored port could not be reopened either.
    EXPECT_EQ(UstawieniaPortu.NumerPortu, -1);
    // Stop bits go back to 0, the value shown before the change.
    EXPECT_EQ(UstawieniaPortu.BityStopu, 0);
    // Three opens: the first setup, the refused COM5, and the refused attempt to reopen COM2.
    EXPECT_EQ(s.opened, (std::vector<std::string>{"COM2", "COM5", "COM2"}));
}

TEST_F(SettingsWindowTest, BrakClosesThePortAndLeavesNoneChosen) {
    UstawieniaPortu.NumerPortu = 1;
    ASSERT_FALSE(OtworzPortCOM(1, UchwytPortu));
    Show([](TParametryTransmisji& f) {
        // Choosing "Brak" and applying closes the open port silently.
        f.ComboBox1.Choose(64);
        f.Button2.Click();
    });
    EXPECT_EQ(UstawieniaPortu.NumerPortu, -1);
    EXPECT_FALSE(UchwytPortu);
    EXPECT_TRUE(h.dialogs.Log().empty());
}

TEST_F(SettingsWindowTest, DefaultValuesButtonFillsTheControlsOnly) {
    UstawieniaPortu.NumerPortu = 1;
    UstawieniaPortu.Szybkosc = 115200;
    UstawieniaPortu.RtsCts = 1;
    Show([](TParametryTransmisji& f) {
        // Button1 puts the default speed 9600 and a cleared RTS/CTS box into the controls. Button3
        // then leaves, so nothing is stored.
        f.Button1.Click();
        EXPECT_EQ(f.ComboBox2.Text(), "9600");
        EXPECT_FALSE(f.CheckBox2.Checked());
        f.Button3.Click();
    });
    EXPECT_EQ(UstawieniaPortu.Szybkosc, 115200u);
    EXPECT_EQ(UstawieniaPortu.RtsCts, 1);
}

// ---- the main window ----

namespace {

// Switches the edition to the serial line and builds the main window with TrybLokalny 0. Deleting
// the settings file lets each test see whether closing wrote one.
struct MenuSerialTest : SettingsWindowTest {
    std::unique_ptr<TMenuGlowne> m;
    void SetUp() override {
        SettingsWindowTest::SetUp();
        BiezacaEdycja = Edycja::LaczeSzeregowe;
        m = std::make_unique<TMenuGlowne>();
        TrybLokalny = 0;
        std::remove(plat::fs::Native(PlikUstawien()).c_str());
    }
};

}  // namespace

// Button3 opens COM4 only while the window is shown and closes it afterwards.
TEST_F(MenuSerialTest, SettingsButtonOpensThePortForTheWindowAndClosesItAfter) {
    UstawieniaPortu.NumerPortu = 4;
    bool open = false;
    h.dialogs.OnModal("ParametryTransmisji", [&](plat::TForm& f) {
        open = UchwytPortu != nullptr;
        f.Close();
    });
    m->Button3.Click();
    EXPECT_TRUE(open);
    EXPECT_FALSE(UchwytPortu);
    EXPECT_EQ(s.opened, std::vector<std::string>{"COM4"});

    // A port that will not open: the window is not shown.
    plat::serial::setPortFactory([](std::string_view) { return nullptr; });
    // Only modals from the next click are counted.
    h.dialogs.modalsShown.clear();
    m->Button3.Click();
    // The failed open gives two messages and no window. It also leaves no port chosen, so the
    // third click shows the window without opening anything.
    EXPECT_EQ(h.dialogs.Texts(),
              (std::vector<std::string>{"Nie mogę otworzyć portu COM4.", "Nie mogę otworzyć portu szeregowego."}));
    EXPECT_TRUE(h.dialogs.modalsShown.empty());
    // No port chosen any more: the window opens without one.
    h.dialogs.OnModal("ParametryTransmisji", [](plat::TForm& f) { f.Close(); });
    m->Button3.Click();
    EXPECT_EQ(h.dialogs.modalsShown, std::vector<std::string>{"ParametryTransmisji"});
}

TEST_F(MenuSerialTest, ClosingWritesTheSettingsFile) {
    UstawDomyslneUstawienia(UstawieniaPortu);
    UstawieniaPortu.NumerPortu = 3;
    UstawieniaPortu.KodowaniePolskichLiter = 3;
    ASSERT_FALSE(OtworzPortCOM(1, UchwytPortu));
    plat::TCloseAction a = plat::TCloseAction::caHide;
    // Closing the main window closes the port and writes the settings file. Letter coding 3 is
    // written as "WINDOWS".
    m->FormClose(a);
    EXPECT_FALSE(UchwytPortu);
    const std::string text = kwtest::FileBytes(PlikUstawien());
    EXPECT_EQ(text,
              "COM 3\r\nSzybkość 9600\r\nBityDanch 8\r\nParzystość Brak\r\nBityStopu 1\r\nXon/Xoff 0\r\nRTS/CTS "
              "0\r\nKodowaniePolskichLiter WINDOWS\r\nVorlan_Ferix zwykła VF\r\n\r\n");
    // Next start: the same settings.
    UstawieniaPortu = TUstawieniaPortu{};
    // Reading back restores the written values, with the model at its default of 2.
    WczytajUstawienia();
    EXPECT_EQ(UstawieniaPortu.NumerPortu, 3);
    EXPECT_EQ(UstawieniaPortu.KodowaniePolskichLiter, 3);
    EXPECT_EQ(UstawieniaPortu.Model, 2);
}

TEST_F(MenuSerialTest, LocalComputationTouchesNoPortAndNoFile) {
    // Showing the window sets local mode here and hides the settings button. Closing then writes
    // no file, and no port is ever opened.
    m->FormShow();
    EXPECT_EQ(TrybLokalny, 1);
    EXPECT_FALSE(m->Button3.Visible());
    plat::TCloseAction a = plat::TCloseAction::caHide;
    m->FormClose(a);
    EXPECT_FALSE(plat::fs::FileExists(PlikUstawien()));
    EXPECT_TRUE(s.opened.empty());
}

TEST_F(MenuSerialTest, BeforeAndAfterAControlNumberWindow) {
    UstawieniaPortu.NumerPortu = -1;
    // With no port (−1) or port 0, OtworzPortPrzedOknem asks the user to set the transmission and
    // returns true. With port 5 it opens COM5 and returns false, and ZamknijPortPoOknie closes it.
    EXPECT_TRUE(OtworzPortPrzedOknem());
    UstawieniaPortu.NumerPortu = 0;
    EXPECT_TRUE(OtworzPortPrzedOknem());
    EXPECT_EQ(h.dialogs.Texts(), std::vector<std::string>(2, "Ustaw parametry transmisji."));
    UstawieniaPortu.NumerPortu = 5;
    EXPECT_FALSE(OtworzPortPrzedOknem());
    EXPECT_TRUE(UchwytPortu);
    ZamknijPortPoOknie();
    EXPECT_FALSE(UchwytPortu);
    TrybLokalny = 1;
    UstawieniaPortu.NumerPortu = -1;
    // In local mode −1 is accepted without a message or an open, so COM5 stays the only port
    // opened.
    EXPECT_FALSE(OtworzPortPrzedOknem());   // local computation needs no port
    EXPECT_EQ(s.opened, std::vector<std::string>{"COM5"});
}

// The three small windows of the serial link: waiting for the device's answer,
// waiting for the line to let the program send, and the port settings.
#pragma once

#include <cstdint>

#include "controlnumbers/serial_link.h"
#include "platform/controls.h"
#include "platform/timer.h"

namespace kw {

// Collects the device's answer into BuforOdpowiedzi, one read per tick.
class TOdbieranie : public plat::TForm {
public:
    TOdbieranie();

    plat::TEdit Edit1{this, "Edit1"};
    plat::TProgressBar ProgressBar1{this, "ProgressBar1"};
    plat::TLabel Label2{this, "Label2"};
    plat::TButton Button1{this, "Button1"};
    plat::TTimer Timer1{this, "Timer1"};

    void FormShow();
    void Timer1Timer();
    void Button1Click();
    void FormKeyPress(char& key);
    void FormClose(plat::TCloseAction& action);

    std::uint16_t Pobrano() const { return pobrano_; }

private:
    std::size_t pozycja_ = 0;   // write position in BuforOdpowiedzi
    std::uint16_t pobrano_ = 0;
    int kierunek_ = 2;
    bool ustawFokus_ = false;
};

// Waits until the line is clear again (modal result 1).
class TCzekajNaRs : public plat::TForm {
public:
    TCzekajNaRs();

    plat::TLabel Label1{this, "Label1"};
    plat::TLabel Label3{this, "Label3"};
    plat::TProgressBar ProgressBar1{this, "ProgressBar1"};
    plat::TButton Button1{this, "Button1"};
    plat::TTimer Timer1{this, "Timer1"};

    void FormShow();
    void Timer1Timer();
    void Button1Click();
    void FormKeyDown(int& key);
    void FormClose(plat::TCloseAction& action);

private:
    int kierunek_ = 2;
};

// Edits UstawieniaPortu; applies and opens the port on "Zastosuj".
class TParametryTransmisji : public plat::TForm {
public:
    TParametryTransmisji();

    plat::TLabel Label6{this, "Label6"};
    plat::TLabel Label1{this, "Label1"};
    plat::TComboBox ComboBox1{this, "ComboBox1"};
    plat::TGroupBox GroupBox1{this, "GroupBox1"};
    plat::TLabel Label2{&GroupBox1, "Label2"};
    plat::TComboBox ComboBox2{&GroupBox1, "ComboBox2"};
    plat::TLabel Label3{&GroupBox1, "Label3"};
    plat::TComboBox ComboBox3{&GroupBox1, "ComboBox3"};
    plat::TLabel Label4{&GroupBox1, "Label4"};
    plat::TComboBox ComboBox4{&GroupBox1, "ComboBox4"};
    plat::TLabel Label5{&GroupBox1, "Label5"};
    plat::TComboBox ComboBox5{&GroupBox1, "ComboBox5"};
    plat::TGroupBox GroupBox2{&GroupBox1, "GroupBox2"};
    plat::TCheckBox CheckBox1{&GroupBox2, "CheckBox1"};
    plat::TCheckBox CheckBox2{&GroupBox2, "CheckBox2"};
    plat::TButton Button1{this, "Button1"};
    plat::TButton Button2{this, "Button2"};
    plat::TButton Button3{this, "Button3"};
    plat::TMemo Memo1{this, "Memo1"};

    static constexpr int PozycjaBrak = 64;

    void FormCreate();
    void FormShow();
    void FormKeyDown(int& key);
    void UstawWartosciDomyslne();
    void PokazUstawienia();
    void ComboBox1Change();
    void Button1Click();
    void Button2Click();
    void Button3Click();

private:
    void ZapamietajUstawienia();
    void PrzywrocUstawienia();
    void WlaczUstawieniaPortu(bool on);
    TUstawieniaPortu zapamietane_;
};

extern TOdbieranie* Odbieranie;
extern TCzekajNaRs* CzekajNaRs;
extern TParametryTransmisji* ParametryTransmisji;

}  // namespace kw

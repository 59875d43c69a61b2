/*
 * Three modal windows serve the serial link. TOdbieranie polls the port every millisecond and
 * appends each read to BuforOdpowiedzi; it stops on an ESC "\" frame end, on one byte when
 * OdbiorJednegoBajtu is set, or when the buffer limit is passed, then sets OdbiorPelny and clears
 * CzekamNaOdpowiedz; breaking off clears OdbiorPelny instead. TCzekajNaRs checks the line every
 * 200 ms and ends with result 1 once nothing holds output, which WyslijDane takes as leave to
 * resume. TParametryTransmisji edits UstawieniaPortu: it saves a copy on show and applies its
 * controls on "Zastosuj" by reopening the port. When that open fails, it restores the copy and
 * reopens the previous port.
 */
#include "controlnumbers/serial_windows.h"

#include "platform/colour.h"
#include "platform/dialogs.h"
#include "core/text.h"

using namespace plat;

namespace kw {

TOdbieranie* Odbieranie = nullptr;
TCzekajNaRs* CzekajNaRs = nullptr;
TParametryTransmisji* ParametryTransmisji = nullptr;

namespace {

// The bar, the "Przerwij" button and the timer (off until the window shows) of a wait.
struct Oczekiwanie {
    // Holds references, so each value must not outlive the controls of its window.
    TProgressBar& bar;
    TButton& przerwij;
    TTimer& timer;
};
// The bar keeps a 16-pixel margin on each side, and the button is centred: (329 - 89) / 2 = 120 in
// the answer window.
void UstawOczekiwanie(const Oczekiwanie& o, int barTop, int width, int buttonTop, int interval) {
    o.bar.SetBounds(16, barTop, width - 32, 17);
    o.bar.SetMin(0);
    o.bar.SetMax(100);
    o.przerwij.SetBounds((width - 89) / 2, buttonTop, 89, 25);
    o.przerwij.SetCaption("&Przerwij");
    o.timer.SetInterval(interval);
    o.timer.SetEnabled(false);
}

// The bar goes up and down by 2 while a wait runs.
void KrokPaska(TProgressBar& bar, int& kierunek) {
    bar.StepBy(kierunek);
    if (bar.Position() >= 100) kierunek = -2;
    if (bar.Position() <= 0) kierunek = 2;
}

}  // namespace

// ---- TOdbieranie ----

TOdbieranie::TOdbieranie() : TForm("Odbieranie") {
    SetCaption("Odbieram dane");
    SetClientSize(329, 121);
    SetKeyPreview(true);
    Edit1.SetBounds(16, 12, 297, 21);
    Edit1.SetReadOnly(true);
    SetColour(Edit1, clBtnFace);
    Edit1.SetText("Czekam na odpowiedź od drukarki");
    UstawOczekiwanie({ProgressBar1, Button1, Timer1}, 42, 329, 86, 1);
    Label2.SetBounds(16, 66, 0, 0);
    Label2.SetCaption("Pobrano 100 bajtów:");
    Timer1.OnTimer = [this] { Timer1Timer(); };
    Button1.OnClick = [this] { Button1Click(); };
    OnShow = [this] { FormShow(); };
    OnKeyPress = [this](char& k) { FormKeyPress(k); };
    OnClose = [this](TCloseAction& a) { FormClose(a); };
    SetFixedBorder(false);
    CentreOnDesktop();
    Created();
}

// Resets all per-wait state. CzekamNaOdpowiedz stays 1 until a full answer arrives, so a wait that
// is broken off leaves it set. Focus is moved on the first tick, not here.
void TOdbieranie::FormShow() {
    pozycja_ = 0;
    kierunek_ = 2;
    ProgressBar1.SetPosition(0);
    Timer1.SetEnabled(true);
    CzekamNaOdpowiedz = 1;
    pobrano_ = 0;
    Label2.Hide();
    ustawFokus_ = true;
}

void TOdbieranie::Timer1Timer() {
    if (ustawFokus_) {
        Edit1.SetFocus();
        ustawFokus_ = false;
    }
    KrokPaska(ProgressBar1, kierunek_);
    // Each read lands right after the bytes already received.
    const std::uint32_t n = CzytajZPortu(BuforOdpowiedzi + pozycja_);
    // The count appears after 200 bytes and shows the total from before this read.
    if (pobrano_ >= 200) {
        Label2.Show();
        Label2.SetCaption(Format("Pobrano bajtów: %5u", unsigned(pobrano_)));
    }
    pozycja_ += n;
    pobrano_ = static_cast<std::uint16_t>(pobrano_ + n);
    // Checked on the whole buffer, so an ESC and "\" split across two reads still end the frame.
    const bool koniecRamki = pozycja_ >= 2 && BuforOdpowiedzi[pozycja_ - 2] == 0x1B && BuforOdpowiedzi[pozycja_ - 1] == '\\';
    // The check comes after adding the read; the buffer's extra JedenOdczyt + 1 bytes hold the
    // last read and its zero.
    if (pozycja_ > MaksOdpowiedzi || (OdbiorJednegoBajtu && n >= 1) || koniecRamki) {
        BuforOdpowiedzi[pozycja_] = 0;
        OdbiorPelny = 1;
        CzekamNaOdpowiedz = 0;
        Close();
    }
}

// Only OdbiorPelny marks the break-off; CzekamNaOdpowiedz keeps its 1.
void TOdbieranie::Button1Click() {
    OdbiorPelny = 0;
    Close();
}

void TOdbieranie::FormKeyPress(char& key) {
    if (key == 27) Button1Click();
}

// Runs on every close, so both endings terminate the buffer and clear the one-byte mode.
void TOdbieranie::FormClose(TCloseAction&) {
    OdbiorJednegoBajtu = 0;
    BuforOdpowiedzi[pozycja_] = 0;
    Timer1.SetEnabled(false);
}

// ---- TCzekajNaRs ----

TCzekajNaRs::TCzekajNaRs() : TForm("CzekajNaRs") {
    SetCaption("Czekam na gotowość drukarki ");
    SetClientSize(305, 129);
    SetKeyPreview(true);
    Label1.SetBounds(16, 12, 0, 0);
    Label1.SetFont(TFont{"Tahoma", 13, true});
    Label1.SetCaption("Drukarka niegotowa.");
    Label3.SetBounds(16, 36, 0, 0);
    Label3.SetCaption("Czekam na jej gotowość ...");
    UstawOczekiwanie({ProgressBar1, Button1, Timer1}, 60, 305, 92, 200);
    Timer1.OnTimer = [this] { Timer1Timer(); };
    Button1.OnClick = [this] { Button1Click(); };
    OnShow = [this] { FormShow(); };
    OnKeyDown = [this](int& k) { FormKeyDown(k); };
    OnClose = [this](TCloseAction& a) { FormClose(a); };
    CentreOnDesktop();
    Created();
}

void TCzekajNaRs::FormShow() {
    kierunek_ = 2;
    ProgressBar1.SetPosition(0);
    Timer1.SetEnabled(true);
}

void TCzekajNaRs::Timer1Timer() {
    KrokPaska(ProgressBar1, kierunek_);
    // Result 1 closes the modal window and lets WyslijDane resume sending. Closing by the button
    // or Escape does not set this result, and the frame is abandoned.
    if (SprawdzBledyLinii(UchwytPortu.get()) == 0) SetModalResult(1);
}

void TCzekajNaRs::Button1Click() { Close(); }

// The timer is stopped while the question is open, so no line check runs meanwhile.
void TCzekajNaRs::FormKeyDown(int& key) {
    if (key != vk::Escape) return;
    Timer1.SetEnabled(false);
    if (WarningYesNo("Czy przerwać oczekiwanie?")) Close();
    // Closing turns it off again.
    Timer1.SetEnabled(true);
}

void TCzekajNaRs::FormClose(TCloseAction&) { Timer1.SetEnabled(false); }

// ---- TParametryTransmisji ----

namespace {
// The speeds offered. PokazUstawienia matches the saved speed by its text, so a speed not listed
// keeps the current selection.
const char* const kSzybkosci[] = {"110",   "300",   "600",    "1200",   "2400",   "4800",   "9600",  "14400",
                                  "19200", "38400", "57600", "115200", "128000", "256000", "512000"};
}

TParametryTransmisji::TParametryTransmisji() : TForm("ParametryTransmisji") {
    SetCaption("Ustawienia transmisji");
    SetClientSize(337, 361);
    SetKeyPreview(true);
    Label6.SetBounds(16, 8, 0, 0);
    Label6.SetFont(TFont{"Tahoma", 16, true});
    Label6.SetCaption("Parametry transmisji");
    Label1.SetBounds(16, 44, 0, 0);
    Label1.SetCaption("Nr portu szeregowego COM");
    ComboBox1.SetBounds(200, 40, 121, 21);
    GroupBox1.SetBounds(16, 72, 305, 233);
    GroupBox1.SetCaption("Ustawienia portu szeregowego");
    struct Wiersz {
        TLabel& l;
        TComboBox& c;
        const char* podpis;
    };
    // The rows are placed 32 pixels apart, starting at 24.
    const Wiersz wiersze[] = {{Label2, ComboBox2, "Liczba bitów na sekunde"},
                              {Label3, ComboBox3, "Ilość bitów danych"},
                              {Label4, ComboBox4, "Parzystość"},
                              {Label5, ComboBox5, "Bity stopu"}};
    int y = 24;
    for (const auto& w : wiersze) {
        w.l.SetBounds(12, y + 4, 0, 0);
        w.l.SetCaption(w.podpis);
        w.c.SetBounds(176, y, 113, 21);
        y += 32;
    }
    for (const char* s : kSzybkosci) ComboBox2.Add(s);
    for (const char* s : {"5", "6", "7", "8"}) ComboBox3.Add(s);
    // The index is stored, not the text, so the trailing blank in "Brak " matters only to
    // UstawWartosciDomyslne, which looks for the same text.
    for (const char* s : {"Brak ", "Nieparzyste", "Parzyste", "Znacznik", "Odstęp"}) ComboBox4.Add(s);
    for (const char* s : {"1", "1.5", "2"}) ComboBox5.Add(s);
    GroupBox2.SetBounds(12, 152, 281, 69);
    GroupBox2.SetCaption("Sterowanie przepływem");
    CheckBox1.SetBounds(16, 20, 200, 17);
    CheckBox1.SetCaption("Xon / Xoff");
    CheckBox2.SetBounds(16, 42, 200, 17);
    CheckBox2.SetCaption("RTS / CTS");
    Button1.SetBounds(16, 316, 121, 25);
    Button1.SetCaption("&Wartości domyślne");
    Button2.SetBounds(148, 316, 81, 25);
    Button2.SetCaption("&Zastosuj");
    Button3.SetBounds(240, 316, 81, 25);
    Button3.SetCaption("&Anuluj");
    Memo1.SetBounds(0, 0, 10, 10);
    Memo1.SetVisible(false);

    ComboBox1.OnChange = [this] { ComboBox1Change(); };
    Button1.OnClick = [this] { Button1Click(); };
    Button2.OnClick = [this] { Button2Click(); };
    Button3.OnClick = [this] { Button3Click(); };
    OnCreate = [this] { FormCreate(); };
    OnShow = [this] { FormShow(); };
    OnKeyDown = [this](int& k) { FormKeyDown(k); };
    CentreOnDesktop();
    Created();
}

// Port N is item N - 1, followed by "Brak".
void TParametryTransmisji::FormCreate() {
    UstawWartosciDomyslne();
    for (int i = 1; i <= 64; ++i) ComboBox1.Add("COM " + IntToStr(i));
    ComboBox1.Add("Brak");
}

// Changes only the controls; UstawieniaPortu stays as it is until "Zastosuj".
void TParametryTransmisji::UstawWartosciDomyslne() {
    ComboBox2.SetItemIndex(ComboBox2.IndexOf("9600"));
    ComboBox3.SetItemIndex(ComboBox3.IndexOf("8"));
    ComboBox4.SetItemIndex(ComboBox4.IndexOf("Brak "));
    ComboBox5.SetItemIndex(ComboBox5.IndexOf("1"));
    CheckBox1.SetChecked(false);
    CheckBox2.SetChecked(false);
}

// The copy is taken before anything can change, for PrzywrocUstawienia to fall back on.
void TParametryTransmisji::FormShow() {
    ZapamietajUstawienia();
    PokazUstawienia();
}

void TParametryTransmisji::ZapamietajUstawienia() { zapamietane_ = UstawieniaPortu; }

// Only the fields this window edits are restored.
void TParametryTransmisji::PrzywrocUstawienia() {
    const TUstawieniaPortu& z = zapamietane_;
    UstawieniaPortu.NumerPortu = z.NumerPortu;
    UstawieniaPortu.Szybkosc = z.Szybkosc;
    UstawieniaPortu.BityDanych = z.BityDanych;
    UstawieniaPortu.Parzystosc = z.Parzystosc;
    UstawieniaPortu.BityStopu = z.BityStopu;
    UstawieniaPortu.XonXoff = z.XonXoff;
    UstawieniaPortu.RtsCts = z.RtsCts;
}

// The line settings are greyed out while "Brak" is chosen.
void TParametryTransmisji::WlaczUstawieniaPortu(bool on) {
    for (TComboBox* c : {&ComboBox2, &ComboBox3, &ComboBox4, &ComboBox5}) {
        c->SetEnabled(on);
        SetColour(*c, on ? clWindow : cl3DLight);
    }
    GroupBox1.SetEnabled(on);
    CheckBox1.SetEnabled(on);
    CheckBox2.SetEnabled(on);
}

void TParametryTransmisji::PokazUstawienia() {
    const TUstawieniaPortu& u = UstawieniaPortu;
    if (u.NumerPortu == -1) {
        ComboBox1.SetItemIndex(PozycjaBrak);
        WlaczUstawieniaPortu(false);
        return;
    }
    // NumerPortu N selects item N - 1.
    ComboBox1.SetItemIndex(u.NumerPortu - 1);
    WlaczUstawieniaPortu(true);
    const int szybkosc = ComboBox2.IndexOf(Format("%lu", static_cast<unsigned long>(u.Szybkosc)));
    if (szybkosc >= 0) ComboBox2.SetItemIndex(szybkosc);
    if (u.BityDanych >= 5 && u.BityDanych <= 8) ComboBox3.SetItemIndex(u.BityDanych - 5);
    // The parity and stop-bit indexes follow the combo order directly.
    ComboBox4.SetItemIndex(u.Parzystosc);
    ComboBox5.SetItemIndex(u.BityStopu);
    CheckBox1.SetChecked(u.XonXoff != 0);
    CheckBox2.SetChecked(u.RtsCts != 0);
}

void TParametryTransmisji::ComboBox1Change() { WlaczUstawieniaPortu(ComboBox1.ItemIndex() != PozycjaBrak); }

// Enter applies and Escape cancels.
void TParametryTransmisji::FormKeyDown(int& key) {
    if (key == vk::Return) Button2Click();
    else if (key == vk::Escape) Button3Click();
}

// Nothing is applied until "Zastosuj".
void TParametryTransmisji::Button1Click() { UstawWartosciDomyslne(); }

// An open port is closed before NumerPortu changes, because OtworzPortCOM opens whatever
// NumerPortu holds.
void TParametryTransmisji::Button2Click() {
    TUstawieniaPortu& u = UstawieniaPortu;
    if (ComboBox1.ItemIndex() == PozycjaBrak) {
        if (u.NumerPortu != -1) ZamknijUchwytPortu();
        u.NumerPortu = -1;
        Close();
        return;
    }
    if (u.NumerPortu != -1) ZamknijUchwytPortu();
    u.NumerPortu = static_cast<std::int8_t>(ComboBox1.ItemIndex() + 1);
    // The speed comes from the combo text; "115200" gives 115200.
    u.Szybkosc = static_cast<std::uint32_t>(StrToInt(ComboBox2.Text()));
    u.BityDanych = static_cast<std::uint8_t>(ComboBox3.ItemIndex() + 5);
    u.Parzystosc = static_cast<std::uint8_t>(ComboBox4.ItemIndex());
    u.BityStopu = static_cast<std::uint8_t>(ComboBox5.ItemIndex());
    u.XonXoff = CheckBox1.Checked() ? 1 : 0;
    u.RtsCts = CheckBox2.Checked() ? 1 : 0;
    // The failed open has set NumerPortu to -1. The copy brings back the old port, which is
    // reopened when there was one, and the window stays open.
    if (OtworzPortCOM(1, UchwytPortu)) {
        PrzywrocUstawienia();
        PokazUstawienia();
        if (u.NumerPortu != -1) OtworzPortCOM(1, UchwytPortu);
        return;
    }
    ShowMessage("Pomyślnie wybrano port szeregowy");
    Close();
}

void TParametryTransmisji::Button3Click() { Close(); }

}  // namespace kw

/*
 * Builds the frame both control-number windows share, plus the helpers they use to check a number.
 * The protected constructor calls uloz, which places the common controls from an Uklad and wires
 * the click and key handlers; a subclass then adds its own figures and calls KolejnoscTab.
 * Button1, and Enter too, branches on the global TrybLokalny. One branch is the subclass's local
 * computation, which ends in PokazWynikPorownania. The other is its device path, which sends
 * wyslijPoczatek first, then its own frames through WyslijPole, then wyslijNumerKontrolny, all
 * through the shared command buffer.
 */
#include "controlnumbers/check_common.h"

#include <algorithm>
#include <cstring>

#include "controlnumbers/control_number.h"
#include "controlnumbers/serial_link.h"
#include "platform/dialogs.h"
#include "platform/pictures.h"
#include "core/text.h"
#include "reader/globals.h"

namespace kw {

std::string MaskaNumeruKontrolnego() { return ">" + std::string(40, 'a') + ";1;_"; }

std::string Pole(std::string_view tekst) { return std::string(tekst.substr(0, 49)); }

std::uint32_t TekstNaSztuki(const std::string& tekst) {
    // Hundredths divided by 100 with integer truncation: "3,7" gives 370 hundredths and so 3, and
    // "12" gives 1200 and so 12.
    return static_cast<std::uint32_t>(TekstNaGrosze(tekst)) / 100;
}

char PierwszyZnak(std::string_view tekst) {
    for (char c : tekst)
        if (c != ' ') return c;
    return '\0';
}

const char* NapisPrzyciskuSprawdz() { return TrybLokalny ? "&Sprawdź" : "&Wyślij"; }

namespace {
const plat::TFont kNaglowek{"Tahoma", 15, true, false};
const plat::TFont kNumer{"Courier New", 14, true, false};
constexpr int kKolumnaPol = 150;

// Only the position matters here; width and height are passed as 0.
void Etykieta(plat::TLabel& l, int left, int top, const char* napis) {
    l.SetBounds(left, top, 0, 0);
    l.SetCaption(napis);
}
}  // namespace

void TOknoNumeruKontrolnego::uloz(const Uklad& u) {
    // Every row from the unique number down is placed relative to g, so a window with more figures
    // only raises gornyUnikatowego; the client area ends 118 pixels below it.
    const int g = u.gornyUnikatowego, szerokosc = u.szerokosc;
    SetCaption(u.tytul);
    SetClientSize(szerokosc, g + 118);
    SetDefaultFont(plat::TFont{"Tahoma", 11});
    SetKeyPreview(true);

    Etykieta(Label1, 16, 10, u.tytul);
    Label1.SetFont(kNaglowek);
    BitBtn1.SetBounds(szerokosc - 44, 8, 28, 28);
    BitBtn1.SetCaption("");
    BitBtn1.SetGlyph(plat::Picture(plat::TPicture::Help));
    BitBtn1.SetHint("Pomoc (F1)");

    Etykieta(EtykietaDaty, 16, 52, u.napisDaty);
    MaskEdit1.SetBounds(kKolumnaPol, 48, 90, 22);
    MaskEdit1.SetEditMask(kMaskaDaty);
    Etykieta(FormatDaty, kKolumnaPol + 98, 45, "(dd-mm-rrrr)");
    Etykieta(EtykietaNumeru, 16, 82, u.napisNumeru);
    Edit1.SetBounds(kKolumnaPol, 78, 90, 22);

    Etykieta(EtykietaUnikatowego, 16, g + 4, "Numer unikatowy");
    Etykieta(EtykietaLiter, kKolumnaPol, g - 16, "Litery");
    MaskEdit3.SetBounds(kKolumnaPol, g, 50, 22);
    MaskEdit3.SetEditMask(kMaskaLiter);
    Etykieta(EtykietaCyfr, kKolumnaPol + 62, g - 16, "Cyfry");
    MaskEdit4.SetBounds(kKolumnaPol + 62, g, 128, 22);

    Etykieta(EtykietaKontrolnego, 16, g + 42, "Numer kontrolny");
    MaskEdit5.SetBounds(130, g + 38, szerokosc - 146, 24);
    MaskEdit5.SetFont(kNumer);
    MaskEdit5.SetEditMask(MaskaNumeruKontrolnego());

    // Two 110-pixel buttons with a 20-pixel gap, centred on the width: at width 560 they start at
    // 160 and 290.
    Button1.SetBounds(szerokosc / 2 - 120, g + 78, 110, 30);
    Button2.SetBounds(szerokosc / 2 + 10, g + 78, 110, 30);
    Button2.SetCaption(u.napisAnuluj);
    // Label2 stays hidden; it is kept so the grids can read its height.
    Etykieta(Label2, szerokosc - 80, g + 86, "Wzor");
    Label2.SetVisible(false);

    SetFixedBorder(true);
    CentreOnDesktop();

    BitBtn1.OnClick = [this] { BitBtn1Click(); };
    Button1.OnClick = [this] { Button1Click(); };
    Button2.OnClick = [this] { Button2Click(); };
    OnKeyDown = [this](int& key) { FormKeyDown(key); };
}

void TOknoNumeruKontrolnego::KolejnoscTab(std::initializer_list<plat::TControl*> srodek) {
    // The help button comes last, so the window opens ready for the first figure.
    std::vector<plat::TControl*> kolejnosc{&MaskEdit1, &Edit1};
    kolejnosc.insert(kolejnosc.end(), srodek.begin(), srodek.end());
    kolejnosc.insert(kolejnosc.end(), {&MaskEdit3, &MaskEdit4, &MaskEdit5, &Button1, &Button2, &BitBtn1});
    SetTabOrder(kolejnosc);
}

void TOknoNumeruKontrolnego::FormShow() {
    // Set on each showing, so the caption follows TrybLokalny as it stands when the window opens.
    Button1.SetCaption(NapisPrzyciskuSprawdz());
    MaskEdit1.SetFocus();   // the figures are typed from the top, the date first
}

void TOknoNumeruKontrolnego::FormKeyDown(int& key) {
    // Key preview is on from uloz, so Enter runs the same check as the button wherever the focus
    // is.
    if (key == plat::vk::Return) Button1Click();
    if (key == plat::vk::Escape) Close();
    if (key == plat::vk::F1) BitBtn1Click();
}

void TOknoNumeruKontrolnego::Button1Click() {
    // The same global picks the button caption in FormShow, so the caption and the action agree.
    if (TrybLokalny)
        sprawdzLokalnie();
    else
        wyslijDoUrzadzenia();
}

void TOknoNumeruKontrolnego::Button2Click() { Close(); }

// pomoc_ reads the help window's pointer at click time, through the reference the constructor
// captured, so the help window may be created after this one.
void TOknoNumeruKontrolnego::BitBtn1Click() { pomoc_()->Show(); }

void UlozWiersze(std::initializer_list<WierszPola> wiersze, int xEtykiety, int xPola) {
    for (const auto& w : wiersze) {
        Etykieta(w.etykieta, xEtykiety, w.top + 4, w.napis);
        // Each field is 120 by 22, placed at top plus nizej; its caption sits 4 pixels below top.
        w.pole.SetBounds(xPola, w.top + w.nizej, 120, 22);
    }
}

void UstawSiatke(plat::TStringGrid& siatka, int wiersze, const char* naglowek0, const char* naglowek1, double udzial0,
                 double udzial1, const plat::TStringGrid& wzor, int wysokoscWzoru) {
    siatka.SetColCount(2);
    siatka.SetRowCount(wiersze);
    siatka.SetEditing(true);
    siatka.SetCell(0, 0, naglowek0);
    siatka.SetCell(1, 0, naglowek1);
    // Truncated: a 15-pixel pattern label gives 18-pixel rows.
    const int wysokosc = static_cast<int>(wysokoscWzoru * 1.2);
    for (int r = 0; r < wiersze; ++r) siatka.SetRowHeight(r, wysokosc);
    // The rows first: whether the scroll bar takes its share depends on them.
    const int szerokosc = wzor.ClientWidth();
    // With a client width of 252 and shares 0.4 and 0.58, the columns get 100 and 146, leaving a
    // few pixels spare.
    siatka.SetColWidth(0, static_cast<int>(szerokosc * udzial0));
    siatka.SetColWidth(1, static_cast<int>(szerokosc * udzial1));
}

void PokazWynikPorownania(const std::string& wpisany) {
    // NumerKontrolny gives whatever the last final block kind left, so the caller must run its
    // final LiczNumerKontrolny just before this.
    plat::ShowMessage(wpisany == NumerKontrolny() ? "Numer kontrolny poprawny." : "Numer kontrolny błędny.");
}

bool WyslijPole(plat::TForm& okno, const std::string& ramka, bool ostatnia) {
    // The frame is cut to the buffer size less one, so the NUL always fits.
    const std::size_t n = std::min(ramka.size(), RozmiarBuforaRozkazu - 1);
    std::memcpy(BuforRozkazu, ramka.data(), n);
    BuforRozkazu[n] = '\0';
    WstawSumeKontrolna(BuforRozkazu);
    // A nonzero result from WyslijTekst means the send failed; the window stays open so the user
    // can try again.
    if (WyslijTekst(BuforRozkazu)) return false;
    // The device is asked only after a successful send. A nonzero answer or the last frame closes
    // the window, so true means only that the frame was confirmed and more frames follow.
    if (SprawdzWykonanieRozkazu() != 0 || ostatnia) {
        okno.Close();
        return false;
    }
    return true;
}

std::string RamkaRozkazu(std::string_view rozkaz) {
    constexpr char ESC = 0x1B;
    std::string r(1, ESC);
    r += rozkaz;
    r += ESC;
    // Example: "P5$*12/xx" becomes ESC, P5$*12/xx, ESC, backslash.
    r += '\\';
    return r;
}

bool TOknoNumeruKontrolnego::wyslijPoczatek() {
    const std::string data = Pole(MaskEdit1.Text()), numer = Pole(Edit1.Text());
    // The date and the number, each cut to 49 bytes, are separated by a carriage return.
    return WyslijPole(*this, RamkaRozkazu(plat::Format("P0$*%s\r%s/xx", data.c_str(), numer.c_str())));
}

void TOknoNumeruKontrolnego::wyslijNumerKontrolny() {
    // Sent as the last frame, so the window closes after it whatever the device answers.
    WyslijPole(*this, RamkaRozkazu(plat::Format("P10$*%s\rxx", Pole(MaskEdit5.Text()).c_str())), true);
}

}  // namespace kw

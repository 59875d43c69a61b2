#include "controlnumbers/receipt_window.h"

#include "controlnumbers/check_common.h"
#include "controlnumbers/control_number.h"
#include "controlnumbers/help_window.h"
#include "controlnumbers/serial_link.h"
#include "platform/colour.h"
#include "platform/text.h"
#include "reader/globals.h"

using namespace plat;

namespace kw {

TNrKontrolnyPar* NrKontrolnyPar = nullptr;

namespace {
const TFont kNaglowek{"Tahoma", 15, true, false};
const TFont kNumer{"Courier New", 14, true, false};
constexpr int kWierszeSiatki = 256;   // the header and 255 goods lines

void Dostepne(TControl& c, bool tak) {
    c.SetEnabled(tak);
    SetColour(c, tak ? clWindow : cl3DLight);
}
}  // namespace

TNrKontrolnyPar::TNrKontrolnyPar() : TForm("NrKontrolnyPar") {
    zbudujFormularz();
    Created();
}

void TNrKontrolnyPar::zbudujFormularz() {
    SetCaption("Sprawdzenie numeru kontrolnego paragonu");
    SetClientSize(600, 584);
    SetDefaultFont(TFont{"Tahoma", 11});
    SetKeyPreview(true);

    Label1.SetBounds(16, 10, 0, 0);
    Label1.SetFont(kNaglowek);
    Label1.SetCaption("Sprawdzenie numeru kontrolnego paragonu");
    BitBtn1.SetBounds(556, 8, 28, 28);
    BitBtn1.SetCaption("?");
    BitBtn1.SetHint("Pomoc (F1)");
    BitBtn1.OnClick = [this] { BitBtn1Click(); };

    Label3.SetBounds(16, 52, 0, 0);
    Label3.SetCaption("Data wydruku");
    MaskEdit1.SetBounds(150, 48, 90, 22);
    MaskEdit1.SetEditMask(kMaskaDaty);
    Label4.SetBounds(248, 45, 0, 0);
    Label4.SetCaption("(dd-mm-rrrr)");
    Label5.SetBounds(248, 59, 0, 0);
    Label5.SetCaption("(Dla faktury data wystawienia)");
    Label6.SetBounds(16, 82, 0, 0);
    Label6.SetCaption("Numer dokumentu");
    Edit1.SetBounds(150, 78, 90, 22);

    StringGrid1.SetBounds(16, 110, 568, 220);

    CheckBox1.SetBounds(16, 342, 200, 20);
    CheckBox1.SetCaption("Paragon anulowany");
    CheckBox1.OnClick = [this] { CheckBox1Click(); };
    CheckBox2.SetBounds(16, 370, 20, 20);
    CheckBox2.OnClick = [this] { CheckBox2Click(); };
    Label7.SetBounds(38, 373, 0, 0);
    Label7.SetCaption("NIP nabywcy:");
    Edit5.SetBounds(150, 370, 160, 22);

    Label8.SetBounds(340, 346, 0, 0);
    Label8.SetCaption("Suma PTU");
    Edit2.SetBounds(464, 342, 120, 22);
    Label9.SetBounds(340, 374, 0, 0);
    Label9.SetCaption("SUMA paragonu");
    Edit3.SetBounds(464, 370, 120, 22);
    Label10.SetBounds(340, 398, 0, 0);
    Label10.SetCaption("Numer paragonu");
    Label11.SetBounds(340, 412, 0, 0);
    Label11.SetCaption("lub faktury");
    Edit4.SetBounds(464, 400, 120, 22);

    Label12.SetBounds(16, 402, 0, 0);
    Label12.SetCaption("Czas wydruku");
    Label13.SetBounds(16, 416, 0, 0);
    Label13.SetCaption("(gg:mm:ss)");
    MaskEdit2.SetBounds(150, 404, 80, 22);
    MaskEdit2.SetEditMask(kMaskaCzasu);

    Label14.SetBounds(16, 462, 0, 0);
    Label14.SetCaption("Numer unikatowy");
    Label15.SetBounds(150, 442, 0, 0);
    Label15.SetCaption("Litery");
    MaskEdit3.SetBounds(150, 458, 50, 22);
    MaskEdit3.SetEditMask(kMaskaLiter);
    Label16.SetBounds(212, 442, 0, 0);
    Label16.SetCaption("Cyfry");
    MaskEdit4.SetBounds(212, 458, 128, 22);

    Label17.SetBounds(16, 500, 0, 0);
    Label17.SetCaption("Numer kontrolny");
    MaskEdit5.SetBounds(130, 496, 454, 24);
    MaskEdit5.SetFont(kNumer);
    MaskEdit5.SetEditMask(MaskaNumeruKontrolnego());

    Button1.SetBounds(180, 540, 110, 30);
    Button1.OnClick = [this] { Button1Click(); };
    Button2.SetBounds(310, 540, 110, 30);
    Button2.SetCaption("Anuluj");
    Button2.OnClick = [this] { Button2Click(); };

    Label2.SetBounds(520, 550, 0, 0);
    Label2.SetCaption("Wzor");
    Label2.SetVisible(false);

    OnShow = [this] { FormShow(); };
    OnKeyDown = [this](int& key) { FormKeyDown(key); };
    SetFixedBorder(true);
    CentreOnDesktop();
}

void TNrKontrolnyPar::FormShow() {
    Button1.SetCaption(NapisPrzyciskuSprawdz());
    UstawSiatke(StringGrid1, kWierszeSiatki, "Nazwa towaru/usługi", "PTU (litera A-G)", 0.74, 0.2, StringGrid1.Width(),
                Label2.Height());
    UstawPolaParagonu();
}

void TNrKontrolnyPar::UstawPolaParagonu() {
    const bool anulowany = CheckBox1.Checked();
    for (TControl* c : {static_cast<TControl*>(&Edit2), static_cast<TControl*>(&Edit3), static_cast<TControl*>(&Edit4),
                        static_cast<TControl*>(&MaskEdit3)})
        Dostepne(*c, !anulowany);
    Dostepne(Edit5, CheckBox2.Checked());
}

void TNrKontrolnyPar::FormKeyDown(int& key) {
    KlawiszOknaNumeru(key, *this, [this] { Button1Click(); }, [this] { BitBtn1Click(); });
}

void TNrKontrolnyPar::Button2Click() { Close(); }

void TNrKontrolnyPar::BitBtn1Click() { PomocNrKontrolnyPar->Show(); }

void TNrKontrolnyPar::Button1Click() {
    if (TrybLokalny)
        sprawdzLokalnie();
    else
        wyslijDoUrzadzenia();
}

void TNrKontrolnyPar::sprawdzLokalnie() {
    LiczNumerKontrolny(BlokPoczatek, Pole(MaskEdit1.Text()), {}, TekstNaSztuki(Edit1.Text()));
    for (int r = 1; r < StringGrid1.RowCount(); ++r) {
        const std::string nazwa = Pole(StringGrid1.Cells(0, r));
        if (nazwa.empty()) break;
        LiczNumerKontrolny(BlokNazwa, nazwa, Pole(StringGrid1.Cells(1, r)));
    }
    if (CheckBox1.Checked()) {
        LiczNumerKontrolny(BlokAnulowany, Pole(MaskEdit4.Text()), Pole(MaskEdit2.Text()));
    } else {
        if (CheckBox2.Checked()) LiczNumerKontrolny(BlokNazwa, Pole(Edit5.Text()), "X");
        SumaPTUParagonu = static_cast<std::uint32_t>(TekstNaGrosze(Edit2.Text()));
        SumaParagonu = static_cast<std::uint32_t>(TekstNaGrosze(Edit3.Text()));
        const std::uint32_t numer = TekstNaSztuki(Edit4.Text());
        LiczNumerKontrolny(BlokParagon, Pole(MaskEdit3.Text()) + " " + Pole(MaskEdit4.Text()), Pole(MaskEdit2.Text()),
                           numer);
    }
    PokazWynikPorownania(Pole(MaskEdit5.Text()));
}

namespace {
constexpr char ESC = 0x1B;
}

void TNrKontrolnyPar::wyslijDoUrzadzenia() {
    if (!WyslijPole(*this, Format("%cP0$*%s\r%s/xx%c%c", ESC, Pole(MaskEdit1.Text()).c_str(),
                                  Pole(Edit1.Text()).c_str(), ESC, '\\')))
        return;
    for (int r = 1; r < StringGrid1.RowCount(); ++r) {
        const std::string nazwa = Pole(StringGrid1.Cells(0, r));
        if (nazwa.empty()) break;
        if (!WyslijPole(*this, Format("%cP1$*%s\r%s/xx%c%c", ESC, KodujPolskieLitery(nazwa).c_str(),
                                      Pole(StringGrid1.Cells(1, r)).c_str(), ESC, '\\')))
            return;
    }
    if (CheckBox1.Checked()) {
        if (!WyslijPole(*this, Format("%cP3$*%s\r%s\rxx%c%c", ESC, Pole(MaskEdit4.Text()).c_str(),
                                      Pole(MaskEdit2.Text()).c_str(), ESC, '\\')))
            return;
    } else {
        if (CheckBox2.Checked() &&
            !WyslijPole(*this, Format("%cP1$*%s\rX/xx%c%c", ESC, KodujPolskieLitery(Pole(Edit5.Text())).c_str(), ESC,
                                      '\\')))
            return;
        if (!WyslijPole(*this, Format("%cP2$*%s/%s/%s/%s %s\r%s\rxx%c%c", ESC, Pole(Edit2.Text()).c_str(),
                                      Pole(Edit3.Text()).c_str(), Pole(Edit4.Text()).c_str(),
                                      Pole(MaskEdit3.Text()).c_str(), Pole(MaskEdit4.Text()).c_str(),
                                      Pole(MaskEdit2.Text()).c_str(), ESC, '\\')))
            return;
    }
    WyslijPole(*this, Format("%cP10$*%s\rxx%c%c", ESC, Pole(MaskEdit5.Text()).c_str(), ESC, '\\'), true);
}

}  // namespace kw

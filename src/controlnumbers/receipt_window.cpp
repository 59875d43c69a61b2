/*
 * Implements the receipt control-number window. sprawdzLokalnie feeds the typed figures through
 * the shared computation in a fixed order: the start block, the goods names, then either the
 * cancelled block or the optional buyer NIP, the sums and the closing receipt block. It then
 * compares the result with the typed number. wyslijDoUrzadzenia sends the same figures in the same
 * order as command frames and stops at the first that fails. The cancelled box decides which
 * fields are enabled and which branch both paths take.
 */
#include "controlnumbers/receipt_window.h"

#include "controlnumbers/check_common.h"
#include "controlnumbers/control_number.h"
#include "controlnumbers/help_window.h"
#include "controlnumbers/serial_link.h"
#include "platform/colour.h"
#include "core/text.h"
#include "reader/globals.h"

using namespace plat;

namespace kw {

TNrKontrolnyPar* NrKontrolnyPar = nullptr;

namespace {
// Names are read from row 1 on.
constexpr int kWierszeSiatki = 256;   // the header and 255 goods lines

// Disabled fields are greyed as well as locked.
void Dostepne(TControl& c, bool tak) {
    c.SetEnabled(tak);
    SetColour(c, tak ? clWindow : cl3DLight);
}
}  // namespace

TNrKontrolnyPar::TNrKontrolnyPar()
    : TOknoNumeruKontrolnego("NrKontrolnyPar",
                             {"Sprawdzenie numeru kontrolnego paragonu", 600, 458, "Data wydruku", "Numer dokumentu",
                              "Anuluj"},
                             PomocNrKontrolnyPar) {
    Label5.SetBounds(248, 59, 0, 0);
    Label5.SetCaption("(Dla faktury data wystawienia)");
    StringGrid1.SetBounds(16, 110, 568, 220);

    CheckBox1.SetBounds(16, 342, 200, 20);
    CheckBox1.SetCaption("Paragon anulowany");
    CheckBox2.SetBounds(16, 370, 20, 20);
    Label7.SetBounds(38, 373, 0, 0);
    Label7.SetCaption("NIP nabywcy:");
    Edit5.SetBounds(150, 370, 160, 22);

    UlozWiersze({{Label8, "Suma PTU", Edit2, 342},
                 {Label9, "SUMA paragonu", Edit3, 370},
                 {Label10, "Numer paragonu", Edit4, 394, 6}},
                340, 464);
    Label11.SetBounds(340, 412, 0, 0);
    Label11.SetCaption("lub faktury");
    Label12.SetBounds(16, 402, 0, 0);
    Label12.SetCaption("Czas wydruku");
    Label13.SetBounds(16, 416, 0, 0);
    Label13.SetCaption("(gg:mm:ss)");
    MaskEdit2.SetBounds(150, 404, 80, 22);
    MaskEdit2.SetEditMask(kMaskaCzasu);
    // Down the left column to the time, then the right column.
    KolejnoscTab({&StringGrid1, &CheckBox1, &CheckBox2, &Edit5, &MaskEdit2, &Edit2, &Edit3, &Edit4});

    CheckBox1.OnClick = [this] { CheckBox1Click(); };
    CheckBox2.OnClick = [this] { CheckBox2Click(); };
    OnShow = [this] { FormShow(); };
    Created();
}

// The base preparation runs first; then the grid is set up on every show, and field states follow
// the check boxes as they stand.
void TNrKontrolnyPar::FormShow() {
    TOknoNumeruKontrolnego::FormShow();
    UstawSiatke(StringGrid1, kWierszeSiatki, "Nazwa towaru/usługi", "PTU (litera A-G)", 0.74, 0.2, StringGrid1,
                Label2.Height());
    UstawPolaParagonu();
}

// A cancelled receipt takes no sums, receipt number or MaskEdit3, so these are disabled; the NIP
// field is open only while CheckBox2 is ticked.
void TNrKontrolnyPar::UstawPolaParagonu() {
    const bool anulowany = CheckBox1.Checked();
    for (TControl* c : {static_cast<TControl*>(&Edit2), static_cast<TControl*>(&Edit3), static_cast<TControl*>(&Edit4),
                        static_cast<TControl*>(&MaskEdit3)})
        Dostepne(*c, !anulowany);
    Dostepne(Edit5, CheckBox2.Checked());
}

void TNrKontrolnyPar::sprawdzLokalnie() {
    LiczNumerKontrolny(BlokPoczatek, Pole(MaskEdit1.Text()), {}, TekstNaSztuki(Edit1.Text()));
    // Goods are read up to the first row with an empty name; rows after a gap are not used.
    for (int r = 1; r < StringGrid1.RowCount(); ++r) {
        const std::string nazwa = Pole(StringGrid1.Cells(0, r));
        if (nazwa.empty()) break;
        LiczNumerKontrolny(BlokNazwa, nazwa, Pole(StringGrid1.Cells(1, r)));
    }
    if (CheckBox1.Checked()) {
        // A cancelled receipt is closed by its own block built from MaskEdit4 and the time; the
        // sums and NIP are not used.
        LiczNumerKontrolny(BlokAnulowany, Pole(MaskEdit4.Text()), Pole(MaskEdit2.Text()));
    } else {
        // The NIP goes in as one more name with letter X, before the sums, as in the help sample.
        if (CheckBox2.Checked()) LiczNumerKontrolny(BlokNazwa, Pole(Edit5.Text()), "X");
        // The sums go into the shared globals in grosze for the BlokParagon step that follows, so
        // they must be set before it; the sample stores 11,29 as 1129.
        SumaPTUParagonu = static_cast<std::uint32_t>(TekstNaGrosze(Edit2.Text()));
        SumaParagonu = static_cast<std::uint32_t>(TekstNaGrosze(Edit3.Text()));
        const std::uint32_t numer = TekstNaSztuki(Edit4.Text());
        LiczNumerKontrolny(BlokParagon, Pole(MaskEdit3.Text()) + " " + Pole(MaskEdit4.Text()), Pole(MaskEdit2.Text()),
                           numer);
    }
    // Compared with the typed control number once all blocks are in.
    PokazWynikPorownania(Pole(MaskEdit5.Text()));
}

void TNrKontrolnyPar::wyslijDoUrzadzenia() {
    // Nothing is sent when the opening step fails. After that, each failed send ends the transfer
    // and leaves the later fields unsent.
    if (!wyslijPoczatek()) return;
    for (int r = 1; r < StringGrid1.RowCount(); ++r) {
        const std::string nazwa = Pole(StringGrid1.Cells(0, r));
        if (nazwa.empty()) break;
        // One frame per goods line, with Polish letters in names encoded, in the same order as the
        // local check.
        if (!WyslijPole(*this, RamkaRozkazu(Format("P1$*%s\r%s/xx", KodujPolskieLitery(nazwa).c_str(),
                                                   Pole(StringGrid1.Cells(1, r)).c_str()))))
            return;
    }
    if (CheckBox1.Checked()) {
        if (!WyslijPole(*this, RamkaRozkazu(Format("P3$*%s\r%s\rxx", Pole(MaskEdit4.Text()).c_str(),
                                                   Pole(MaskEdit2.Text()).c_str()))))
            return;
    } else {
        if (CheckBox2.Checked() &&
            !WyslijPole(*this, RamkaRozkazu(Format("P1$*%s\rX/xx", KodujPolskieLitery(Pole(Edit5.Text())).c_str()))))
            return;
        // One frame carries the sums, the receipt number, MaskEdit3 and MaskEdit4 joined by a
        // blank, and the time.
        if (!WyslijPole(*this, RamkaRozkazu(Format("P2$*%s/%s/%s/%s %s\r%s\rxx", Pole(Edit2.Text()).c_str(),
                                                   Pole(Edit3.Text()).c_str(), Pole(Edit4.Text()).c_str(),
                                                   Pole(MaskEdit3.Text()).c_str(), Pole(MaskEdit4.Text()).c_str(),
                                                   Pole(MaskEdit2.Text()).c_str()))))
            return;
    }
    // The control number goes last, after every field.
    wyslijNumerKontrolny();
}

}  // namespace kw

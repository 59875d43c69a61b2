/*
 * Runs the window that checks a daily report's control number. The constructor adds two rate grids
 * and four total fields to the common frame and sets the tab order. Each showing resets the grids'
 * rows, headers and column widths. sprawdzLokalnie feeds the figures as blocks in a fixed order:
 * start, rates of both grids, PTU total, receipt count, invoice count when present, total amounts,
 * report end. It then compares the result. wyslijDoUrzadzenia sends the same figures as frames in
 * the same order, stopping at the first frame WyslijPole rejects.
 */
#include "controlnumbers/daily_window.h"

#include "controlnumbers/check_common.h"
#include "controlnumbers/control_number.h"
#include "controlnumbers/help_window.h"
#include "platform/dialogs.h"
#include "core/text.h"
#include "reader/globals.h"

using namespace plat;

namespace kw {

TNrKontrolnyRapDobowego* NrKontrolnyRapDobowego = nullptr;

namespace {
constexpr int kWierszeSiatki = 16;   // the header and 15 rates
}  // namespace

// The unique number's row is at 474, so the client area is 592 high and the buttons sit at 552.
TNrKontrolnyRapDobowego::TNrKontrolnyRapDobowego()
    : TOknoNumeruKontrolnego("NrKontrolnyRapDobowego",
                             {"Sprawdzenie numeru kontrolnego raportu dobowego", 560, 474, "Data raportu",
                              "Numer raportu", "&Anuluj"},
                             PomocNrKontrolnyRapDobowego) {
    Edit1.SetText("0");
    StringGrid1.SetBounds(16, 112, 256, 206);
    StringGrid2.SetBounds(288, 112, 256, 206);

    // Captions go at x 16 and fields at x 230; the last field sits 8 pixels below its row's top.
    UlozWiersze({{Label6, "ŁĄCZNA KWOTA PTU", Edit2, 332},
                 {Label7, "ILOŚĆ PARAGONÓW", Edit3, 360},
                 {Label8, "ILOŚĆ FAKTUR", Edit5, 388},
                 {Label9, "KWOTY ŁĄCZNE OD RAP. 1 DO N", Edit4, 414, 8}},
                16, 230);
    Label10.SetBounds(16, 432, 0, 0);
    Label10.SetCaption("ŁĄCZNA KWOTA PTU");
    KolejnoscTab({&StringGrid1, &StringGrid2, &Edit2, &Edit3, &Edit5, &Edit4});

    OnShow = [this] { FormShow(); };
    // Called last, after every control of this window is placed and wired.
    Created();
}

void TNrKontrolnyRapDobowego::FormShow() {
    TOknoNumeruKontrolnego::FormShow();
    // Both grids take their column widths from the first one.
    UstawSiatke(StringGrid1, kWierszeSiatki, "PTU (litera A-G)", "SPRZED. OPOD. PTU", 0.4, 0.58, StringGrid1,
                Label2.Height());
    UstawSiatke(StringGrid2, kWierszeSiatki, "PTU (litera A-G)", "SPRZED. ZWOL. PTU", 0.4, 0.58, StringGrid1,
                Label2.Height());
}

namespace {

// The invoice count enters the number only when its text holds a byte above "0".
bool SaFaktury(std::string_view tekst) {
    // Any byte from '1' to 0x7F counts: "0", "00", blanks or an empty text give false, while "10"
    // gives true.
    for (char c : tekst)
        if (static_cast<unsigned char>(c) >= 0x31 && static_cast<unsigned char>(c) <= 0x7F) return true;
    return false;
}

// "KWOTY ŁĄCZNE": whole units of 10 000 000 and the rest, or 0 with the
// message when the text cannot be read or cannot be split into 16 bits of units.
double KwotyLaczne(std::string tekst, double& reszta) {
    ZamienKropkeNaPrzecinek(tekst);
    const auto v = TryStrToFloat(tekst);
    reszta = 0;
    // The bound keeps the whole count below 65536 so it fits the two bytes it is packed into; a
    // bad value becomes 0 along with the message.
    if (!v || !std::isfinite(*v) || *v < 0 || *v >= 65536.0 * 10000000.0)
        ShowMessage("Błedna wartość: KWOTY ŁĄCZNE OD RAP. 1 DO N - ŁĄCZNA KWOTA PTU. Przyjęto że równa 0,00.");
    else
        reszta = *v;
    double ile = 0;
    // Repeated subtraction: 25 000 000,5 gives 2 and leaves 5 000 000,5.
    while (reszta >= 10000000) {
        reszta -= 10000000;
        ile += 1;
    }
    return ile;
}

}  // namespace

void TNrKontrolnyRapDobowego::sprawdzLokalnie() {
    LiczNumerKontrolny(BlokPoczatek, Pole(MaskEdit1.Text()), {}, TekstNaSztuki(Edit1.Text()));
    for (TStringGrid* siatka : {&StringGrid1, &StringGrid2}) {
        for (int r = 1; r < siatka->RowCount(); ++r) {
            const std::string litera = Pole(siatka->Cells(0, r));
            // A row with an empty letter or amount ends that grid; later rows are not read.
            if (litera.empty()) break;
            const std::string kwota = siatka->Cells(1, r);
            if (kwota.empty()) break;
            // The rate byte is the letter's offset from 'A': "C" gives 2.
            const char stawka = static_cast<char>(PierwszyZnak(litera) - 65);
            LiczNumerKontrolny(BlokStawka, std::string_view(&stawka, 1), {},
                               static_cast<std::uint32_t>(TekstNaGrosze(kwota)));
        }
    }
    LiczNumerKontrolny(BlokWartosc, {}, {}, static_cast<std::uint32_t>(TekstNaGrosze(Edit2.Text())));
    LiczNumerKontrolny(BlokWartosc, {}, {}, TekstNaSztuki(Edit3.Text()));
    // The invoice count enters only when SaFaktury finds a nonzero digit, the same rule the send
    // path uses.
    if (SaFaktury(Edit5.Text())) LiczNumerKontrolny(BlokWartosc, {}, {}, TekstNaSztuki(Edit5.Text()));

    double reszta = 0;
    const double ile = KwotyLaczne(Edit4.Text(), reszta);
    // ile is multiplied by 100 and divided back, so jednostki is the whole count, below 65536 by
    // KwotyLaczne's bound.
    const auto jednostki = static_cast<std::uint16_t>(static_cast<std::uint32_t>(KwotaNaGrosze(ile)) / 100);
    const auto grosze = static_cast<std::uint32_t>(KwotaNaGrosze(reszta));
    // Little-endian: two bytes of whole units, then four bytes of the rest in hundredths, so 5 000
    // 000,5 is stored as 500000050.
    const char szesc[6] = {static_cast<char>(jednostki & 0xFF), static_cast<char>(jednostki >> 8),
                           static_cast<char>(grosze & 0xFF),    static_cast<char>((grosze >> 8) & 0xFF),
                           static_cast<char>((grosze >> 16) & 0xFF), static_cast<char>(grosze >> 24)};
    LiczNumerKontrolny(BlokKwotyLaczne, std::string_view(szesc, 6));

    // The unique number as letters, a blank, then digits; BlokRaport appends the fixed time.
    LiczNumerKontrolny(BlokRaport, Pole(MaskEdit3.Text()) + " " + Pole(MaskEdit4.Text()));
    PokazWynikPorownania(Pole(MaskEdit5.Text()));
}

void TNrKontrolnyRapDobowego::wyslijDoUrzadzenia() {
    if (!wyslijPoczatek()) return;
    for (TStringGrid* siatka : {&StringGrid1, &StringGrid2}) {
        for (int r = 1; r < siatka->RowCount(); ++r) {
            const std::string litera = Pole(siatka->Cells(0, r));
            if (litera.empty()) break;
            const std::string kwota = Pole(siatka->Cells(1, r));
            if (kwota.empty()) break;
            const char znak[2] = {PierwszyZnak(litera), '\0'};
            // Here the letter itself is sent, not its offset from 'A', together with the amount
            // text as typed.
            if (!WyslijPole(*this, RamkaRozkazu(Format("P4$*%s\r%s/xx", znak, kwota.c_str())))) return;
        }
    }
    for (TEdit* pole : {&Edit2, &Edit3, &Edit5}) {
        // Edit5 is skipped under the same rule as in the local check.
        if (pole == &Edit5 && !SaFaktury(Edit5.Text())) continue;
        if (!WyslijPole(*this, RamkaRozkazu(Format("P5$*%s/xx", Pole(pole->Text()).c_str())))) return;
    }
    double reszta = 0;
    const double ile = KwotyLaczne(Edit4.Text(), reszta);
    // The whole units and the rest go as two fields: with 25 000 000,5 that is 2 and the rest
    // printed with two decimals.
    if (!WyslijPole(*this, RamkaRozkazu(Format("P6$*%.0f/%.2f/xx", ile, reszta)))) return;
    if (!WyslijPole(*this, RamkaRozkazu(Format("P7$*%s %s\r%s\rxx", Pole(MaskEdit3.Text()).c_str(),
                                               Pole(MaskEdit4.Text()).c_str(), "00:00:00"))))
        return;
    // Reached only when every earlier frame was confirmed.
    wyslijNumerKontrolny();
}

}  // namespace kw

#include "controlnumbers/check_common.h"

#include <algorithm>
#include <cstring>

#include "controlnumbers/control_number.h"
#include "controlnumbers/serial_link.h"
#include "platform/dialogs.h"
#include "reader/globals.h"

namespace kw {

std::string MaskaNumeruKontrolnego() { return ">" + std::string(40, 'a') + ";1;_"; }

std::string Pole(std::string_view tekst) { return std::string(tekst.substr(0, 49)); }

std::uint32_t TekstNaSztuki(const std::string& tekst) {
    return static_cast<std::uint32_t>(TekstNaGrosze(tekst)) / 100;
}

char PierwszyZnak(std::string_view tekst) {
    for (char c : tekst)
        if (c != ' ') return c;
    return '\0';
}

const char* NapisPrzyciskuSprawdz() { return TrybLokalny ? "&Sprawdź" : "&Wyślij"; }

void UstawSiatke(plat::TStringGrid& siatka, int wiersze, const char* naglowek0, const char* naglowek1, double udzial0,
                 double udzial1, int szerokosc, int wysokoscWzoru) {
    siatka.SetColCount(2);
    siatka.SetRowCount(wiersze);
    siatka.SetEditing(true);
    siatka.SetCell(0, 0, naglowek0);
    siatka.SetCell(1, 0, naglowek1);
    siatka.SetColWidth(0, static_cast<int>(szerokosc * udzial0));
    siatka.SetColWidth(1, static_cast<int>(szerokosc * udzial1));
    const int wysokosc = static_cast<int>(wysokoscWzoru * 1.2);
    for (int r = 0; r < wiersze; ++r) siatka.SetRowHeight(r, wysokosc);
}

void KlawiszOknaNumeru(int key, plat::TForm& okno, const std::function<void()>& sprawdz,
                       const std::function<void()>& pomoc) {
    if (key == plat::vk::Return) sprawdz();
    if (key == plat::vk::Escape) okno.Close();
    if (key == plat::vk::F1) pomoc();
}

void PokazWynikPorownania(const std::string& wpisany) {
    plat::ShowMessage(wpisany == NumerKontrolny() ? "Numer kontrolny poprawny." : "Numer kontrolny błędny.");
}

bool WyslijPole(plat::TForm& okno, const std::string& ramka, bool ostatnia) {
    const std::size_t n = std::min(ramka.size(), RozmiarBuforaRozkazu - 1);
    std::memcpy(BuforRozkazu, ramka.data(), n);
    BuforRozkazu[n] = '\0';
    WstawSumeKontrolna(BuforRozkazu);
    if (WyslijTekst(BuforRozkazu)) return false;
    if (SprawdzWykonanieRozkazu() != 0 || ostatnia) {
        okno.Close();
        return false;
    }
    return true;
}

}  // namespace kw

#include "controlnumbers/check_common.h"

#include <algorithm>
#include <cstring>

#include "controlnumbers/control_number.h"
#include "controlnumbers/serial_link.h"
#include "platform/dialogs.h"
#include "platform/pictures.h"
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

namespace {
const plat::TFont kNaglowek{"Tahoma", 15, true, false};
const plat::TFont kNumer{"Courier New", 14, true, false};
constexpr int kKolumnaPol = 150;

void Etykieta(plat::TLabel& l, int left, int top, const char* napis) {
    l.SetBounds(left, top, 0, 0);
    l.SetCaption(napis);
}
}  // namespace

void UlozOknoNumeru(plat::TForm& okno, const char* tytul, int szerokosc, int gornyUnikatowego,
                    const KontrolkiOknaNumeru& k, const char* napisDaty, const char* napisNumeru,
                    const char* napisAnuluj) {
    const int g = gornyUnikatowego;
    okno.SetCaption(tytul);
    okno.SetClientSize(szerokosc, g + 118);
    okno.SetDefaultFont(plat::TFont{"Tahoma", 11});
    okno.SetKeyPreview(true);

    Etykieta(k.naglowek, 16, 10, tytul);
    k.naglowek.SetFont(kNaglowek);
    k.pomoc.SetBounds(szerokosc - 44, 8, 28, 28);
    k.pomoc.SetCaption("");
    k.pomoc.SetGlyph(plat::Picture(plat::TPicture::Help));
    k.pomoc.SetHint("Pomoc (F1)");

    Etykieta(k.etykietaDaty, 16, 52, napisDaty);
    k.data.SetBounds(kKolumnaPol, 48, 90, 22);
    k.data.SetEditMask(kMaskaDaty);
    Etykieta(k.formatDaty, kKolumnaPol + 98, 45, "(dd-mm-rrrr)");
    Etykieta(k.etykietaNumeru, 16, 82, napisNumeru);
    k.numer.SetBounds(kKolumnaPol, 78, 90, 22);

    Etykieta(k.etykietaUnikatowego, 16, g + 4, "Numer unikatowy");
    Etykieta(k.etykietaLiter, kKolumnaPol, g - 16, "Litery");
    k.litery.SetBounds(kKolumnaPol, g, 50, 22);
    k.litery.SetEditMask(kMaskaLiter);
    Etykieta(k.etykietaCyfr, kKolumnaPol + 62, g - 16, "Cyfry");
    k.cyfry.SetBounds(kKolumnaPol + 62, g, 128, 22);

    Etykieta(k.etykietaKontrolnego, 16, g + 42, "Numer kontrolny");
    k.kontrolny.SetBounds(130, g + 38, szerokosc - 146, 24);
    k.kontrolny.SetFont(kNumer);
    k.kontrolny.SetEditMask(MaskaNumeruKontrolnego());

    k.sprawdz.SetBounds(szerokosc / 2 - 120, g + 78, 110, 30);
    k.anuluj.SetBounds(szerokosc / 2 + 10, g + 78, 110, 30);
    k.anuluj.SetCaption(napisAnuluj);
    Etykieta(k.wzor, szerokosc - 80, g + 86, "Wzor");
    k.wzor.SetVisible(false);

    okno.SetFixedBorder(true);
    okno.CentreOnDesktop();
}

void UlozWiersze(std::initializer_list<WierszPola> wiersze, int xEtykiety, int xPola) {
    for (const auto& w : wiersze) {
        Etykieta(w.etykieta, xEtykiety, w.top + 4, w.napis);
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
    const int wysokosc = static_cast<int>(wysokoscWzoru * 1.2);
    for (int r = 0; r < wiersze; ++r) siatka.SetRowHeight(r, wysokosc);
    // The rows first: whether the scroll bar takes its share depends on them.
    const int szerokosc = wzor.ClientWidth();
    siatka.SetColWidth(0, static_cast<int>(szerokosc * udzial0));
    siatka.SetColWidth(1, static_cast<int>(szerokosc * udzial1));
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

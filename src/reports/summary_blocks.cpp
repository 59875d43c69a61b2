// The summary block that closes every periodic report with daily reports in
// it: the sums per PTU letter, receipts and invoices apart, the totals, the
// counts, the RAM reset, the currency lines and the closing lines.
#include "core/lines.h"
#include "core/text.h"
#include "reader/daily_sums.h"
#include "reader/header.h"
#include "reader/text_routines.h"
#include "reports/periodic_window.h"
#include "reports/report_kinds.h"
#include "reports/report_lines.h"
#include "reports/report_text.h"

namespace kw {

using namespace plat;
using namespace raport;

namespace {

constexpr std::string_view TytulLaczny = "          ŁĄCZNY RAPORT OKRESOWY          ";
static_assert(TytulLaczny.size() == 42);

// The per-letter row labels; the letter is put in at position 20 (0-based 19)
// or, for "KWOTA PTU", at position 11.
constexpr std::string_view Opod = "SPRZEDAŻ OPOD. PTU A ";
constexpr std::string_view OpodFV = "SPRZEDAŻ OPOD. PTU AFV ";
constexpr std::string_view Zwol = "SPRZEDAŻ ZWOL. PTU A ";
constexpr std::string_view ZwolFV = "SPRZEDAŻ ZWOL. PTU AFV ";
constexpr std::string_view Ptu = "KWOTA PTU A          ";
constexpr std::string_view PtuZmiana = "KWOTA PTU A+         ";
constexpr std::string_view PtuFV = "KWOTA PTU AFV        ";
constexpr std::string_view PtuFVZmiana = "KWOTA PTU AFV+       ";
static_assert(Opod.size() == 21 && Zwol.size() == 21 && OpodFV.size() == 23 && ZwolFV.size() == 23);
static_assert(Ptu.size() == 21 && PtuZmiana.size() == 21 && PtuFV.size() == 21 && PtuFVZmiana.size() == 21);

constexpr std::string_view LacznaKwotaPtu = "ŁĄCZNA KWOTA PTU     ";
constexpr std::string_view LacznaNaleznosc = "ŁĄCZNA NALEŻNOŚĆ     ";
constexpr std::string_view IloscParagonow = "ILOŚĆ PARAGONÓW      ";
constexpr std::string_view IloscFaktur = "ILOŚĆ FAKTUR         ";
constexpr std::string_view Anulowane = "PARAGONÓW ANULOWANYCH ";
constexpr std::string_view AnulowanePrzepelnienie = "PARAGONÓW ANULOWANYCH        PRZEPEŁNIENIE";
static_assert(LacznaKwotaPtu.size() == 21 && LacznaNaleznosc.size() == 21 && IloscParagonow.size() == 21);
static_assert(IloscFaktur.size() == 21 && AnulowanePrzepelnienie.size() == 42);

std::string zLitera(std::string_view etykieta, int litera, std::size_t gdzie) {
    std::string e(etykieta);
    e[gdzie] = static_cast<char>('A' + litera);
    return e;
}

}  // namespace

void raport::DrukujPodsumowanie(OknoTekstu& w, const StructSumaRaportu& s, int kod, bool pelny) {
    TLines& m = w.Memo1.Lines;
    const bool faktury = w.ZFakturami() && w.ZawieraFaktury;
    const auto flaga = [&](int x, int bit) { return (w.FlagiStawekPTU[x] & bit) != 0; };
    const auto zmiana = [&](int x) { return w.ZmianaStawkiPTU[x] != 0; };

    m.Add(Spacje42);
    m.Add(TytulLaczny);
    m.Add(Spacje42);
    if (!pelny && kod == RaportMiesiecznyPelny) {
        m.Add("             Miesiąc: " + Copy(s.DataPierwszegoRaportu, 4, 7));
    } else if (pelny && kod == RaportOkresowyPelny) {
        m.Add("      od " + s.DataPierwszegoRaportu + " do " + s.DataOstatniegoRaportu);
    } else {
        m.Add(LiniaZakresuDat(s.DataPierwszegoRaportu, s.DataOstatniegoRaportu));
    }
    m.Add(LiniaZakresuNumerow(s.NumerPierwszegoRaportu, s.NumerOstatniegoRaportu, w.Laczny() ? 12 : -1));
    m.Add(Kreski42);

    // Six passes over the letters: every row of one kind before the next kind.
    for (int x = 0; x < 7; ++x)
        if (flaga(x, 1)) m.Add(Wiersz(zLitera(Opod, x, 19), Kwota(s.SprzedazOpod[x])));
    for (int x = 0; x < 7; ++x)
        if (flaga(x, 1) && faktury) m.Add(Wiersz(zLitera(OpodFV, x, 19), Kwota(s.SprzedazOpodFV[x])));
    for (int x = 0; x < 7; ++x)
        if (flaga(x, 2)) m.Add(Wiersz(zLitera(Zwol, x, 19), Kwota(s.SprzedazZwol[x])));
    for (int x = 0; x < 7; ++x)
        if (flaga(x, 2) && faktury) m.Add(Wiersz(zLitera(ZwolFV, x, 19), Kwota(s.SprzedazZwolFV[x])));
    for (int x = 0; x < 7; ++x)
        if (flaga(x, 4)) m.Add(Wiersz(zLitera(zmiana(x) ? PtuZmiana : Ptu, x, 10), Kwota(s.KwotaPtu[x])));
    for (int x = 0; x < 7; ++x)
        if (flaga(x, 4) && faktury)
            m.Add(Wiersz(zLitera(zmiana(x) ? PtuFVZmiana : PtuFV, x, 10), Kwota(s.KwotaPtuFV[x])));

    // The short block counts invoice tax only when invoices were met; the full
    // block always does, except in the combined report. The invoice-less
    // window has no invoice tax.
    std::int64_t ptu = 0;
    const bool zFV = w.ZFakturami() && ((pelny && !w.Laczny()) || faktury);
    for (int x = 0; x < 7; ++x) ptu += s.KwotaPtu[x] + (zFV ? s.KwotaPtuFV[x] : 0);
    m.Add(Wiersz(LacznaKwotaPtu, Kwota(ptu)));
    m.Add(Wiersz(LacznaNaleznosc, LiczLacznaNaleznosc(s, w.Wariant)));

    if (s.NumerZerowaniaRAM != 0) m.Add(Wiersz("ZEROWANIE RAM", IntToStr(s.NumerZerowaniaRAM)));
    if (s.IloscParagonowAnulowanych > 0) {
        const std::string poczatek = std::string(Anulowane) + IntToStr(s.IloscParagonowAnulowanych);
        m.Add(Wiersz(poczatek, Kwota(s.WartoscParagonowAnulowanych)));
    } else if (s.IloscParagonowAnulowanych < 0) {
        m.Add(AnulowanePrzepelnienie);
    }
    m.Add(Wiersz(IloscParagonow, IntToStr(s.IloscParagonow)));
    if (faktury) m.Add(Wiersz(IloscFaktur, IntToStr(s.IloscFaktur)));
    m.Add(s.LinijkaWaluty);
    m.Add(s.LinijkaPoWalucie);

    m.Add(Kreski42);
    if (!pelny) {
        m.Add(Niefiskalny);
        m.Add(Kreski42);
    }
    if (w.PrzekroczonoLimitZerowanRAM) {
        m.Add(PrzekroczonoLimit);
        m.Add(Kreski42);
    }
    m.Add(LiniaCzasu());
    m.Add(Spacje42);
    // The invoice-less window's short block shows only the digits.
    const bool ostatnie8 = !pelny && !w.ZFakturami();
    m.Add("               " + NumerUnikatowyDoWydruku(w, ostatnie8));
    // The combined report closes the block itself: the short one for the
    // printer, the full one with five blank lines.
    if (w.Laczny()) {
        if (pelny)
            for (int k = 0; k < 5; ++k) m.Add(Spacje42);
        else
            m.Add(LinijkaKoncaBloku);
    }

    for (int x = 0; x < 7; ++x) w.ZmianaStawkiPTU[x] = 0;
}

void TRaportyOkresoweFV::DrukujCzescRaportu(StructSumaRaportu& suma, int zakres) {
    raport::OknoTekstu t = Tekst();
    DrukujPodsumowanie(t, suma, zakres, false);
}

void TRaportyOkresoweFV::DrukujCzescRaportuPelnego(StructSumaRaportu& suma, int zakres) {
    raport::OknoTekstu t = Tekst();
    DrukujPodsumowanie(t, suma, zakres, true);
}

// A header block for the monthly short report; nothing calls it.
void TRaportyOkresoweFV::DrukujNaglowekSkroconegoRaportuMiesiecznego(int start) {
    TLines& m = Memo1.Lines;
    DrukujNaglowek(MemoNaglowek, m);
    m.Add(DateToStr(Date()));
    m.Add(Kreski42);
    m.Add(Niefiskalny);
    m.Add(Spacje42);
    m.Add("   SKRÓCONY RAPORT OKRESOWY MIESIĘCZNY    ");
    const std::string miesiac = ComboBox3.Text();   // YYYY\MM
    m.Add("             Miesiąc: " + Copy(miesiac, 6, 2) + "-" + Copy(miesiac, 1, 4));
    m.Add(Spacje42);
    m.Add("Nr rap. Od " + PobierzNumerRaportu(UkryteMemoPomocnicze, start));
    m.Add(Kreski42);
    for (int k = 1; k <= 8; ++k) m.Add(UkryteMemoPomocnicze[start + k]);
    m.Add(Kreski42);
}

}  // namespace kw

/*
 * Accumulates the lines of daily fiscal reports into a StructSumaRaportu. AnalizujRaportDobowy
 * walks from a report's first line and hands each line to badajLinie, which routes it by the
 * substrings it holds: RAM-reset number, report number and date with the gap check, sales and PTU
 * amounts per letter, receipt and invoice counts, and cancelled receipts. The OknoRaportu variant
 * decides whether "FV" lines go to the invoice arrays and whether gaps are checked; its pointer
 * fields are written only when set. ZerujStruktureRaportu is called before a run and
 * LiczLacznaNaleznosc after it. The look-ups scan the 54 lines from a report's start.
 */
#include "reader/daily_sums.h"

#include "core/messages.h"
#include "core/lines.h"
#include "core/text.h"
#include "reader/report_files.h"
#include "reader/text_routines.h"

namespace kw {

using namespace plat;

namespace {

constexpr int DoKonca = 0x7FFFFFFF;   // a Copy count that reaches the end of any line

// For each letter whose "PTU X" the line holds, the piece by the amount rule.
void dodajPoLiterach(std::string_view linia, std::string_view kawalek, std::int64_t (&pole)[7]) {
    // A line holding several letters adds the same whole piece to each of them.
    static constexpr const char* litery[7] = {"PTU A", "PTU B", "PTU C", "PTU D", "PTU E", "PTU F", "PTU G"};
    for (int x = 0; x < 7; ++x)
        if (Holds(linia, litery[x])) pole[x] += KwotaZTekstu(kawalek);
}

// Blanks and tabs are removed first, so "1 234" reads as 1234.
std::int32_t liczba32(std::string_view tekst) { return StrToInt(RemoveChars(tekst, " \t")); }

// Wrapping 32-bit addition (the count field is 32 bits).
std::int32_t dodaj32(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

void numerIData(std::string_view linia, StructSumaRaportu& s, OknoRaportu& okno) {
    s.DataOstatniegoRaportu = Copy(linia, 1, 10);
    // Each report overwrites the last date; the first date is set only while it is empty.
    if (s.DataPierwszegoRaportu.empty()) s.DataPierwszegoRaportu = s.DataOstatniegoRaportu;
    const int kropka = Pos(".", linia);
    // Pos is 1-based, so substr(kropka) starts just after the dot. For example, "Nr rap. 45"
    // yields " 45", which reads as 45.
    const std::int32_t n = liczba32(kropka != 0 ? linia.substr(static_cast<std::size_t>(kropka)) : linia);
    // The check is skipped for the combined report, without an output string, and on the first
    // report, when the last number is still 0. It is done in 64 bits so that INT32_MAX + 1 cannot
    // overflow. For example, a last number of 44 followed by 47 appends "45".
    if (okno.wariant != WariantRaportu::Laczne && okno.BrakujaceNumeryRaportow && s.NumerOstatniegoRaportu != 0 &&
        static_cast<std::int64_t>(n) != static_cast<std::int64_t>(s.NumerOstatniegoRaportu) + 1) {
        // Only the first number of a gap is named.
        *okno.BrakujaceNumeryRaportow += IntToStr(static_cast<std::int64_t>(s.NumerOstatniegoRaportu) + 1);
    }
    s.NumerOstatniegoRaportu = n;
    if (s.NumerPierwszegoRaportu == 0) s.NumerPierwszegoRaportu = n;
}

void anulowane(std::string_view linia, StructSumaRaportu& s) {
    if (Holds(linia, "PRZEPEŁNIENIE")) {
        // -9999 marks an overflow; counts from later reports are still added onto it through
        // dodaj32.
        s.IloscParagonowAnulowanych = -9999;
        return;
    }
    // The text starts right after "PARAGONÓW" (9 characters) on the ILOŚĆ layout, and otherwise
    // right after "ANULOWANYCH" (11 characters).
    std::string t = Holds(linia, "ILOŚĆ") ? Copy(linia, Pos("PARAGONÓW", linia) + 9, 24)
                                          : Copy(linia, Pos("ANULOWANYCH", linia) + 11, 22);
    t = TrimLeft(t);
    const auto przed = [](std::string_view v, char c) {
        const auto p = v.find(c);
        return p == std::string_view::npos ? v : v.substr(0, p);
    };
    const auto od = [](std::string_view v, char c) {
        const auto p = v.find(c);
        return p == std::string_view::npos ? v : v.substr(p);
    };
    const std::string_view tv = t;
    // The count is the text before the first blank (and before any tab in it); the value is the
    // text from the first blank on. For example, "3 12,50" gives the count "3" and the value "
    // 12,50".
    s.IloscParagonowAnulowanych = dodaj32(s.IloscParagonowAnulowanych, KwotaZTekstu(przed(przed(tv, ' '), '\t')));
    s.WartoscParagonowAnulowanych += KwotaZTekstu(od(od(tv, ' '), '\t'));
}

void badajLinie(std::string_view linia, StructSumaRaportu& s, OknoRaportu& okno) {
    if (Holds(linia, "ZEROWANIE RAM")) {
        // The 4 characters after "nr" are taken; the return keeps this line out of every other
        // test.
        s.NumerZerowaniaRAM = liczba32(Copy(linia, Pos("nr", linia) + 2, 4));
        return;
    }
    if (Holds(linia, "Nr rap")) {
        numerIData(linia, s, okno);
        return;
    }
    // The invoice-less window never tests for "FV", so invoice lines are added to the ordinary
    // arrays.
    const bool bezFaktur = okno.wariant == WariantRaportu::Okresowe;
    const bool fv = !bezFaktur && Holds(linia, "FV");
    const int p = Pos("PTU", linia);
    // These tests do not exclude each other, so one line can feed several fields.
    if (Holds(linia, "OPOD.")) {
        // Invoice lines take their amount from 7 characters after "PTU" to the line's end; other
        // lines take 22 characters from column 21.
        if (fv) dodajPoLiterach(linia, Copy(linia, p + 7, DoKonca), s.SprzedazOpodFV);
        else dodajPoLiterach(linia, Copy(linia, 21, 22), s.SprzedazOpod);
    }
    if (Holds(linia, "ZWOL.")) {
        if (fv) dodajPoLiterach(linia, Copy(linia, p + 7, DoKonca), s.SprzedazZwolFV);
        else dodajPoLiterach(linia, Copy(linia, 21, 22), s.SprzedazZwol);
    }
    if (Holds(linia, "KWOTA PTU")) {
        if (fv) dodajPoLiterach(linia, Copy(linia, p + 7, DoKonca), s.KwotaPtuFV);
        else if (bezFaktur) dodajPoLiterach(linia, Copy(linia, 12, 22), s.KwotaPtu);
        else dodajPoLiterach(linia, Copy(linia, p + 5, DoKonca), s.KwotaPtu);
    }
    // A line such as "ILOŚĆ PARAGONÓW ANULOWANYCH" passes this test and also the "ANULOWANYCH"
    // test below.
    if (Holds(linia, "ILOŚĆ PARAGONÓW")) s.IloscParagonow += KwotaZTekstu(Copy(linia, 21, 22));
    if (!bezFaktur && Holds(linia, "ILOŚĆ FAKTUR")) {
        s.IloscFaktur += KwotaZTekstu(Copy(linia, Pos("FAKTUR", linia) + 6, DoKonca));
        if (okno.ZawieraFaktury) *okno.ZawieraFaktury = true;
    }
    if (Holds(linia, "ANULOWANYCH")) anulowane(linia, s);
}

}  // namespace

void ZerujStruktureRaportu(StructSumaRaportu& s, WariantRaportu w) {
    for (int x = 0; x < 7; ++x) {
        s.SprzedazOpod[x] = 0;
        s.SprzedazZwol[x] = 0;
        s.KwotaPtu[x] = 0;
        // The invoice-less window leaves the invoice arrays and IloscFaktur as they were.
        if (w != WariantRaportu::Okresowe) {
            s.SprzedazOpodFV[x] = 0;
            s.SprzedazZwolFV[x] = 0;
            s.KwotaPtuFV[x] = 0;
        }
    }
    s.IloscParagonow = 0;
    if (w != WariantRaportu::Okresowe) s.IloscFaktur = 0;
    s.IloscParagonowAnulowanych = 0;
    s.WartoscParagonowAnulowanych = 0;
    s.NumerPierwszegoRaportu = 0;
    s.NumerOstatniegoRaportu = 0;
    s.DataPierwszegoRaportu.clear();
    s.DataOstatniegoRaportu.clear();
    s.LinijkaWaluty.clear();
    s.LinijkaPoWalucie.clear();
    s.NumerZerowaniaRAM = 0;
}

void AnalizujRaportDobowy(const TLines& memo, int start, StructSumaRaportu& s, OknoRaportu& okno) {
    // Besides its two stop lines the walk ends at the next daily report's start
    // line or at the last gathered line: a damaged report without its closing
    // line adds what it holds and no more, and never walks the reports after it.
    const int od = start < 0 ? 0 : start;
    for (int i = od; i < memo.Count(); ++i) {
        const std::string_view linia = memo[i];
        const int znacznik = PokazZnacznikLinijki(linia);
        if (znacznik == ZnacznikZamkniecieDokumentu) break;
        // The first line carries the daily-report marker itself, so the marker stops the walk only
        // after it.
        if (i > od && znacznik == ZnacznikRaportDobowy) break;
        if (Holds(linia, "KWOTY ŁĄCZNE")) break;
        badajLinie(linia, s, okno);
    }
}

std::string LiczLacznaNaleznosc(const StructSumaRaportu& s, WariantRaportu w) {
    std::uint64_t suma = 0;   // wraps like the devices' 64-bit sum, without undefined behaviour
    for (int x = 0; x < 7; ++x) {
        suma += static_cast<std::uint64_t>(s.SprzedazOpod[x]) + static_cast<std::uint64_t>(s.SprzedazZwol[x]) +
                static_cast<std::uint64_t>(s.KwotaPtu[x]);
        if (w != WariantRaportu::Okresowe)
            suma += static_cast<std::uint64_t>(s.SprzedazOpodFV[x]) + static_cast<std::uint64_t>(s.SprzedazZwolFV[x]) +
                    static_cast<std::uint64_t>(s.KwotaPtuFV[x]);
    }
    // The wrapped sum is read back as signed before it is formatted as money.
    return CenaAnsi(IntToStr(static_cast<std::int64_t>(suma)));
}

void SzukajLinijkeWaluty(const TLines& memo, int start, std::string& linijkaWaluty, std::string& linijkaPoWalucie) {
    for (int k = 0; k < 54; ++k) {
        if (Holds(memo[start + k], "WALUTA")) {
            linijkaWaluty = memo.Strings(start + k);
            linijkaPoWalucie = memo.Strings(start + k + 1);
            return;
        }
    }
    // Without a "WALUTA" line the fallback reads lines start+53 and start+55; line start+54 is
    // skipped.
    linijkaWaluty = memo.Strings(start + 53);
    linijkaPoWalucie = memo.Strings(start + 55);
}

std::string PobierzNumerRaportu(const TLines& memo, int start) {
    int k = 0;
    while (k < 53 && !Holds(memo[start + k], "rap.")) ++k;
    const std::string_view linia = memo[start + k];
    const int kropka = Pos(".", linia);
    return std::string(kropka != 0 ? linia.substr(static_cast<std::size_t>(kropka)) : linia);
}

TDateTime PobierzDateRaportu(const TLines& memo, int start, OknoRaportu& okno) {
    TDateTime wynik;
    // There is no break, so the last "Nr rap" line in the window sets the date.
    for (int k = 0; k < 54; ++k) {
        const std::string_view linia = memo[start + k];
        if (!Holds(linia, "Nr rap")) continue;
        int zlyFormat = 0;
        wynik = TekstNaDate(Copy(linia, 1, 10), &zlyFormat);
        // Only the combined report shows the message and sets the abort flag; the other variants
        // keep whatever TekstNaDate returned.
        if (zlyFormat && okno.wariant == WariantRaportu::Laczne) {
            ShowMessage("Niewłaściwy format daty w linijce.\r\n" + std::string(linia));
            if (okno.PrzerwijOperacje) *okno.PrzerwijOperacje = 1;
        }
    }
    return wynik;
}

}  // namespace kw

/*
 * Builds the text of one periodic-report run from a memo of daily reports into the window's Memo1.
 * DrukujRaport resets the window's missing-number text and PTU flags. It then zeroes the sums in a
 * fresh StanWydruku and hands it to the short or full printer for the report kind. The per-report
 * steps are DodajRaportDobowy, which adds a report's sums and records where it starts, and
 * StawkiPTUPodOchrona, which prints a rate block only when the seven rate lines differ from the
 * last printed ones. UstawLinijkiWaluty reads the currency lines from the start DodajRaportDobowy
 * recorded last.
 */
#include "reports/report_text.h"

#include "platform/dialogs.h"
#include "platform/lines.h"
#include "platform/text.h"
#include "reader/text_routines.h"
#include "reports/rate_block.h"
#include "reports/report_lines.h"

namespace kw {

using namespace plat;

namespace raport {

bool ObsluzStawkiPTU(OknoRaportuOkresowego& okno, const TLines& memo, int start, StanWydruku& st, bool kreskaPoBloku) {
    // The rates compared are the seven lines start+2..start+8 with blanks and tabs removed; the
    // block printed is the eight lines from start+1, so that first line is printed but never
    // compared.
    for (int k = 0; k < 7; ++k) st.BiezaceStawkiPTU[k] = RemoveChars(memo[start + 2 + k], " \t");

    // A letter is marked when its percentage differs from the last one it had
    // in this report; lines without "%" neither mark nor are remembered.
    for (int k = 0; k < 7; ++k) {
        const std::string& b = st.BiezaceStawkiPTU[k];
        std::string& o = st.OstatnieStawkiProcentowe[k];
        if (!o.empty() && Holds(b, "%") && b != o) {
            if (okno.ZmianaStawkiPTU) okno.ZmianaStawkiPTU[k] = 1;
            o = b;
        }
    }
    for (int k = 0; k < 7; ++k)
        if (Holds(st.BiezaceStawkiPTU[k], "%")) st.OstatnieStawkiProcentowe[k] = st.BiezaceStawkiPTU[k];

    if (st.BiezaceStawkiPTU == st.WydrukowaneStawkiPTU) return false;

    st.WydrukowaneStawkiPTU = st.BiezaceStawkiPTU;
    // Bits: 1 for a percentage, 2 for an exempt "ZW." rate, 4 for a rate that is not exempt, not
    // "-" and not the letter's own zero. For example, "A23,00%" gives 1|4 = 5 and "CZW." gives 2.
    // Bits are ORed in, so they gather over every block of the run.
    for (int k = 0; k < 7; ++k) {
        const std::string& t = st.BiezaceStawkiPTU[k];
        const std::string zero = std::string(1, static_cast<char>('A' + k)) + "0,00";
        int bity = 0;
        if (Holds(t, "%")) bity |= 1;
        if (Holds(t, "ZW.")) bity |= 2;
        if (!Holds(t, "ZW.") && !Holds(t, zero) && !Holds(t, "-")) bity |= 4;
        if (okno.FlagiStawekPTU) okno.FlagiStawekPTU[k] |= bity;
    }
    TLines& m = *okno.Memo1;
    for (int k = 1; k <= 8; ++k) m.Add(memo[start + k]);
    if (kreskaPoBloku) m.Add(Kreski42);
    return true;
}

bool StawkiPTUPodOchrona(OknoRaportuOkresowego& okno, const TLines& memo, int start, StanWydruku& st,
                         bool kreskaPoBloku) {
    try {
        st.WydrukowanoBlokStawek = ObsluzStawkiPTU(okno, memo, start, st, kreskaPoBloku);
        return true;
    } catch (...) {
        InfoBox("Błąd pliku kopii wydruku!");
        return false;
    }
}

void DodajRaportDobowy(OknoRaportuOkresowego& okno, const TLines& memo, int start, StanWydruku& st) {
    st.OstatniPoczatekRaportu = start;
    OknoRaportu o;
    o.wariant = okno.wariant;
    // Invoices are tracked only when the window has them; otherwise the analysis gets null.
    o.ZawieraFaktury = okno.MaFaktury() ? okno.ZawieraFaktury : nullptr;
    o.BrakujaceNumeryRaportow = okno.BrakujaceNumeryRaportow;
    AnalizujRaportDobowy(memo, start, st.suma, o);
    // A missing-number text left by the analysis is printed once and then cleared, so the next
    // report does not repeat it.
    if (okno.BrakujaceNumeryRaportow && !okno.BrakujaceNumeryRaportow->empty()) {
        okno.Memo1->Add("BRAK RAPORTU NUMER " + *okno.BrakujaceNumeryRaportow);
        okno.Memo1->Add(Kreski42);
        okno.BrakujaceNumeryRaportow->clear();
    }
}

void UstawLinijkiWaluty(const TLines& memo, StanWydruku& st) {
    // A negative start means no daily report was recorded, so the currency lines keep what they
    // hold.
    if (st.OstatniPoczatekRaportu < 0) return;
    SzukajLinijkeWaluty(memo, st.OstatniPoczatekRaportu, st.suma.LinijkaWaluty, st.suma.LinijkaPoWalucie);
}

}  // namespace raport

void DrukujRaport(OknoRaportuOkresowego& okno, const TLines& memo, int TypRaportu, TDateTime od, TDateTime do_) {
    // These resets come before the switch, so even an unknown kind leaves no numbers or flags from
    // an earlier run.
    if (okno.BrakujaceNumeryRaportow) okno.BrakujaceNumeryRaportow->clear();
    if (okno.FlagiStawekPTU)
        for (int x = 0; x < 7; ++x) okno.FlagiStawekPTU[x] = 0;

    raport::StanWydruku st;
    switch (TypRaportu) {
    case RaportOkresowySkrocony:
    case RaportMiesiecznySkrocony:
    case RaportWgNumerowSkrocony:
        ZerujStruktureRaportu(st.suma, okno.wariant);
        raport::DrukujRaportSkrocony(okno, memo, TypRaportu, od, do_, st);
        break;
    case RaportOkresowyPelny:
    case RaportMiesiecznyPelny:
    case RaportWgNumerowPelny:
        ZerujStruktureRaportu(st.suma, okno.wariant);
        raport::DrukujRaportPelny(okno, memo, TypRaportu, od, do_, st);
        break;
    // Any other kind appends nothing.
    default:
        break;
    }
}

}  // namespace kw

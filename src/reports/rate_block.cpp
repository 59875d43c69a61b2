/*
 * Does the work that the short and the full report share at each daily report: the PTU rate block,
 * the sums with the missing-number note, and the currency lines. All state lives in the
 * StanWydruku passed in, so rate comparisons and the last start line carry from one daily report
 * to the next within one report-text call.
 */
#include "reports/rate_block.h"

#include "platform/dialogs.h"
#include "platform/line_memo.h"
#include "core/lines.h"
#include "core/text.h"
#include "platform/controls.h"
#include "reports/report_text.h"
#include "reports/report_lines.h"
#include "reader/start_lines.h"

namespace kw::raport {

using namespace plat;

// The seven rate lines A..G sit at start+2..start+8. Any exception raised while reading them is
// left to StawkiPTUPodOchrona.
bool ObsluzStawkiPTU(OknoTekstu& w, const TLines& memo, int start, StanWydruku& st, bool kreskaPoBloku) {
    for (int k = 0; k < 7; ++k) st.BiezaceStawkiPTU[k] = RemoveChars(memo[start + 2 + k], " \t");

    // A letter is marked when its percentage differs from the last one it had
    // in this report; lines without "%" neither mark nor are remembered.
    for (int k = 0; k < 7; ++k) {
        const std::string& b = st.BiezaceStawkiPTU[k];
        std::string& o = st.OstatnieStawkiProcentowe[k];
        // The first "%" value of a letter is only remembered. A later different one, such as A
        // going from 23% to 22%, sets ZmianaStawkiPTU[0].
        if (!o.empty() && Holds(b, "%") && b != o) {
            w.ZmianaStawkiPTU[k] = 1;
            o = b;
        }
    }
    for (int k = 0; k < 7; ++k)
        if (Holds(st.BiezaceStawkiPTU[k], "%")) st.OstatnieStawkiProcentowe[k] = st.BiezaceStawkiPTU[k];

    // Rates unchanged since the last printed block: nothing is written and the flags stay as they
    // are.
    if (st.BiezaceStawkiPTU == st.WydrukowaneStawkiPTU) return false;

    st.WydrukowaneStawkiPTU = st.BiezaceStawkiPTU;
    for (int k = 0; k < 7; ++k) {
        const std::string& t = st.BiezaceStawkiPTU[k];
        // Bit 1 marks a percentage and bit 2 exempt "ZW.". Bit 4 is set unless the line is exempt,
        // holds "-" or holds the letter's zero, e.g. "B0,00". "B8,00%" gets 1|4.
        const std::string zero = std::string(1, static_cast<char>('A' + k)) + "0,00";
        if (Holds(t, "%")) w.FlagiStawekPTU[k] |= 1;
        if (Holds(t, "ZW.")) w.FlagiStawekPTU[k] |= 2;
        if (!Holds(t, "ZW.") && !Holds(t, zero) && !Holds(t, "-")) w.FlagiStawekPTU[k] |= 4;
    }
    TLines& m = w.Memo1.Lines;
    // Eight lines: the one before the rates as well as the seven rate lines.
    for (int k = 1; k <= 8; ++k) m.Add(memo[start + k]);
    if (kreskaPoBloku) m.Add(Kreski42);
    return true;
}

// On any exception the message is shown, false is returned and WydrukowanoBlokStawek keeps its
// earlier value.
bool StawkiPTUPodOchrona(OknoTekstu& w, const TLines& memo, int start, StanWydruku& st, bool kreskaPoBloku) {
    try {
        st.WydrukowanoBlokStawek = ObsluzStawkiPTU(w, memo, start, st, kreskaPoBloku);
        return true;
    } catch (...) {
        InfoBox("Błąd pliku kopii wydruku!");
        return false;
    }
}

void DodajRaportDobowy(OknoTekstu& w, const TLines& memo, int start, StanWydruku& st) {
    // Kept so UstawLinijkiWaluty can find the last daily report.
    st.OstatniPoczatekRaportu = start;
    OknoRaportu okno = w.StanOkna();
    AnalizujRaportDobowy(memo, start, st.suma, okno);
    // The note is written after the analysis and then cleared, so each gap is reported once.
    if (!w.BrakujaceNumeryRaportow.empty()) {
        w.Memo1.Lines.Add("BRAK RAPORTU NUMER " + w.BrakujaceNumeryRaportow);
        w.Memo1.Lines.Add(Kreski42);
        w.BrakujaceNumeryRaportow.clear();
    }
}

// Every line index that PoczatekRaportuDobowego accepts, in ascending order.
std::vector<int> PoczatkiRaportow(const TLines& memo) {
    std::vector<int> p;
    for (int i = 0; i < memo.Count(); ++i)
        if (PoczatekRaportuDobowego(memo[i])) p.push_back(i);
    return p;
}

void UstawLinijkiWaluty(const TLines& memo, StanWydruku& st) {
    if (st.OstatniPoczatekRaportu < 0) return;
    SzukajLinijkeWaluty(memo, st.OstatniPoczatekRaportu, st.suma.LinijkaWaluty, st.suma.LinijkaPoWalucie);
}

}  // namespace kw::raport

// Short periodic reports (kinds 1, 3, 5): the opening lines, one rate block
// wherever the PTU rates change, and one summary block for the whole run.
#include "platform/controls.h"
#include "platform/lines.h"
#include "platform/text.h"
#include "reader/daily_sums.h"
#include "reader/header.h"
#include "reader/report_files.h"
#include "reports/loop_progress.h"
#include "reports/rate_block.h"
#include "reports/report_lines.h"
#include "reports/summary_blocks.h"

namespace kw::raport {

using namespace plat;

namespace {

constexpr std::string_view TytulOkresowy = "         SKRÓCONY RAPORT OKRESOWY         ";
constexpr std::string_view TytulMiesieczny = "   SKRÓCONY RAPORT OKRESOWY MIESIĘCZNY    ";
static_assert(TytulOkresowy.size() == 42 && TytulMiesieczny.size() == 42);

int numer(const std::int32_t* p) { return p ? *p : 0; }

}  // namespace

void DrukujRaportSkrocony(OknoRaportuOkresowego& okno, const TLines& memo, int typ, TDateTime od, TDateTime do_,
                          StanWydruku& st) {
    TLines& m = *okno.Memo1;
    const bool pusty = memo.Count() == 0;
    const bool wgDat = typ != RaportWgNumerowSkrocony;
    const bool wgNumerow = typ == RaportWgNumerowSkrocony || !pusty;

    DrukujNaglowek(*okno.MemoNaglowek, m);
    m.Add(DateToStr(Date()));
    if (!pusty || typ != RaportMiesiecznySkrocony) {
        m.Add(Kreski42);
        m.Add(Niefiskalny);
    }
    m.Add(Spacje42);
    m.Add(typ == RaportMiesiecznySkrocony ? TytulMiesieczny : TytulOkresowy);
    if (wgDat) m.Add(LiniaZakresuDat(DateToStr(od), DateToStr(do_)));
    if (wgNumerow) m.Add(LiniaZakresuNumerow(numer(okno.NumerRaportuOd), numer(okno.NumerRaportuDo)));
    m.Add(Spacje42);
    m.Add(Kreski42);
    if (pusty) {
        DopiszKoniecPustegoRaportu(okno);
        return;
    }

    // Only the short report by dates of the invoice window shows its progress
    // and can be stopped.
    const bool postep = typ == RaportOkresowySkrocony && okno.MaFaktury();
    if (postep) {
        if (okno.ProgressBar1) {
            okno.ProgressBar1->SetMax(memo.Count());
            okno.ProgressBar1->SetPosition(0);
            okno.ProgressBar1->Show();
        }
        if (okno.Label11) {
            okno.Label11->SetCaption("Formatowanie wydruku...");
            okno.Label11->Show();
        }
    }
    PostepPetli petla(okno.ProgressBar1, okno.PrzerwijOperacje);
    // The invoice-less window ends a monthly rate block with its eighth line.
    const bool kreskaPoBloku = okno.MaFaktury() || typ != RaportMiesiecznySkrocony;

    for (int i = 0; i < memo.Count(); ++i) {
        if (postep && petla.Krok(i)) return;
        if (PokazZnacznikLinijki(memo[i]) != ZnacznikRaportDobowy) continue;
        DodajRaportDobowy(okno, memo, i, st);
        if (!StawkiPTUPodOchrona(okno, memo, i, st, kreskaPoBloku)) return;
    }

    UstawLinijkiWaluty(memo, st);
    if (typ == RaportOkresowySkrocony) {
        st.suma.DataPierwszegoRaportu = DateToStr(od);
        st.suma.DataOstatniegoRaportu = DateToStr(do_);
    }
    DrukujCzescRaportu(okno, st.suma, typ + 1);
}

}  // namespace kw::raport

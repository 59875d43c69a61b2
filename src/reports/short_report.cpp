// The report text of one run (DrukujRaport) and the short reports (kinds 1, 3,
// 5): the opening lines, a rate block wherever the PTU rates change, and one
// summary block for the whole run.
#include "platform/controls.h"
#include "platform/lines.h"
#include "platform/text.h"
#include "reader/daily_sums.h"
#include "reader/header.h"
#include "reader/report_files.h"
#include "reports/loop_progress.h"
#include "reports/periodic_window.h"
#include "reports/rate_block.h"
#include "reports/report_kinds.h"
#include "reports/start_lines.h"
#include "reports/report_lines.h"

namespace kw {

using namespace plat;
using namespace raport;

namespace {

constexpr std::string_view TytulOkresowy = "         SKRÓCONY RAPORT OKRESOWY         ";
constexpr std::string_view TytulMiesieczny = "   SKRÓCONY RAPORT OKRESOWY MIESIĘCZNY    ";
static_assert(TytulOkresowy.size() == 42 && TytulMiesieczny.size() == 42);

void drukujRaportSkrocony(TRaportyOkresoweFV& w, const TLines& memo, const std::vector<int>& poczatki, int typ,
                          TDateTime od, TDateTime do_, StanWydruku& st) {
    TLines& m = w.Memo1.Lines;
    const bool pusty = memo.Count() == 0;

    DrukujNaglowek(w.MemoNaglowek, m);
    m.Add(DateToStr(Date()));
    if (!pusty || typ != RaportMiesiecznySkrocony) {
        m.Add(Kreski42);
        m.Add(Niefiskalny);
    }
    m.Add(Spacje42);
    m.Add(typ == RaportMiesiecznySkrocony ? TytulMiesieczny : TytulOkresowy);
    if (typ != RaportWgNumerowSkrocony) m.Add(LiniaZakresuDat(DateToStr(od), DateToStr(do_)));
    if (typ == RaportWgNumerowSkrocony || !pusty) m.Add(LiniaZakresuNumerow(w.NumerRaportuOd, w.NumerRaportuDo));
    m.Add(Spacje42);
    m.Add(Kreski42);
    if (pusty) {
        DopiszKoniecPustegoRaportu(w);
        return;
    }

    // Only the short report by dates of the invoice window shows its progress
    // and can be stopped.
    const bool postep = typ == RaportOkresowySkrocony && w.ZFakturami();
    if (postep) {
        w.ProgressBar1.SetMax(memo.Count());
        w.ProgressBar1.SetPosition(0);
        w.ProgressBar1.Show();
        w.Label11.SetCaption("Formatowanie wydruku...");
        w.Label11.Show();
    }
    PostepPetli petla(&w.ProgressBar1, &w.PrzerwijOperacje);
    // The invoice-less window ends a monthly rate block with its eighth line.
    const bool kreskaPoBloku = w.ZFakturami() || typ != RaportMiesiecznySkrocony;

    for (const int i : poczatki) {
        if (postep && petla.Teraz(i)) return;
        DodajRaportDobowy(w, memo, i, st);
        if (!StawkiPTUPodOchrona(w, memo, i, st, kreskaPoBloku)) return;
    }
    // The walk goes on over the last report's lines: an Esc that comes then
    // still stops the report before its summary.
    if (postep && petla.Teraz(memo.Count())) return;

    UstawLinijkiWaluty(memo, st);
    if (typ == RaportOkresowySkrocony) {
        st.suma.DataPierwszegoRaportu = DateToStr(od);
        st.suma.DataOstatniegoRaportu = DateToStr(do_);
    }
    w.DrukujCzescRaportu(st.suma, typ + 1);
}

}  // namespace

void TRaportyOkresoweFV::DrukujRaport(TLines& memo, int TypRaportu, TDateTime Od, TDateTime Do) {
    BrakujaceNumeryRaportow.clear();
    for (auto& f : FlagiStawekPTU) f = 0;

    // The start lines: as the driver found them, or looked for here.
    const std::vector<int>* podane = PoczatkiPrzebiegu;
    PoczatkiPrzebiegu = nullptr;
    const std::vector<int> poczatki = podane ? *podane : PoczatkiRaportow(memo);

    StanWydruku st;
    switch (TypRaportu) {
    case RaportOkresowySkrocony:
    case RaportMiesiecznySkrocony:
    case RaportWgNumerowSkrocony:
        ZerujStruktureRaportu(st.suma, Wariant);
        drukujRaportSkrocony(*this, memo, poczatki, TypRaportu, Od, Do, st);
        break;
    case RaportOkresowyPelny:
    case RaportMiesiecznyPelny:
    case RaportWgNumerowPelny:
        ZerujStruktureRaportu(st.suma, Wariant);
        DrukujRaportPelny(*this, memo, poczatki, TypRaportu, Od, Do, st);
        break;
    default:
        break;
    }
}

}  // namespace kw

// The report text of one run (DrukujRaport) and the short reports (kinds 1, 3,
// 5): the opening lines, a rate block wherever the PTU rates change, and one
// summary block for the whole run.
#include "platform/controls.h"
#include "core/lines.h"
#include "core/text.h"
#include "reader/daily_sums.h"
#include "reader/header.h"
#include "reader/report_files.h"
#include "reader/loop_progress.h"
#include "reports/periodic_window.h"
#include "reports/report_text.h"
#include "reports/rate_block.h"
#include "reports/report_kinds.h"
#include "reader/start_lines.h"
#include "reports/report_lines.h"

namespace kw {

using namespace plat;
using namespace raport;

namespace {

constexpr std::string_view TytulOkresowy = "         SKRÓCONY RAPORT OKRESOWY         ";
constexpr std::string_view TytulMiesieczny = "   SKRÓCONY RAPORT OKRESOWY MIESIĘCZNY    ";
constexpr std::string_view TytulLaczny = "        SKRÓCONY RAPORT OKRESOWY          ";
static_assert(TytulOkresowy.size() == 42 && TytulMiesieczny.size() == 42 && TytulLaczny.size() == 42);

void drukujRaportSkrocony(OknoTekstu& w, const TLines& memo, const std::vector<int>& poczatki, int typ,
                          TDateTime od, TDateTime do_, StanWydruku& st) {
    TLines& m = w.Memo1.Lines;
    const bool pusty = memo.Count() == 0;

    if (w.MemoNaglowek) DrukujNaglowek(*w.MemoNaglowek, m);
    m.Add(DateToStr(Date()));
    if (!pusty || typ != RaportMiesiecznySkrocony) {
        m.Add(Kreski42);
        m.Add(Niefiskalny);
    }
    m.Add(Spacje42);
    m.Add(typ == RaportMiesiecznySkrocony ? TytulMiesieczny : w.Laczny() ? TytulLaczny : TytulOkresowy);
    if (typ != RaportWgNumerowSkrocony) m.Add(LiniaZakresuDat(DateToStr(od), DateToStr(do_)));
    if (typ == RaportWgNumerowSkrocony || !pusty)
        m.Add(LiniaZakresuNumerow(w.NumerRaportuOd, w.NumerRaportuDo, w.Laczny() ? 10 : -1));
    m.Add(Spacje42);
    m.Add(Kreski42);
    if (pusty) {
        DopiszKoniecPustegoRaportu(w);
        return;
    }

    // Only the short report by dates of the invoice window shows its progress
    // and can be stopped.
    const bool postep = typ == RaportOkresowySkrocony && w.Wariant == WariantRaportu::OkresoweFV;
    if (postep) PokazFormatowanie(w, memo.Count());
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
    DrukujPodsumowanie(w, st.suma, typ + 1, false);
}

}  // namespace

namespace raport {

void DrukujRaport(OknoTekstu& w, const TLines& memo, int TypRaportu, TDateTime Od, TDateTime Do) {
    w.BrakujaceNumeryRaportow.clear();
    for (int k = 0; k < 7; ++k) w.FlagiStawekPTU[k] = 0;

    decltype(&DrukujRaportPelny) drukuj = nullptr;
    switch (TypRaportu) {
    case RaportOkresowySkrocony:
    case RaportMiesiecznySkrocony:
    case RaportWgNumerowSkrocony:
        drukuj = drukujRaportSkrocony;
        break;
    case RaportOkresowyPelny:
    case RaportMiesiecznyPelny:
    case RaportWgNumerowPelny:
        drukuj = DrukujRaportPelny;
        break;
    default:
        return;
    }

    // The start lines: as the driver found them, or looked for here.
    const std::vector<int> poczatki = w.PoczatkiPrzebiegu ? *w.PoczatkiPrzebiegu : PoczatkiRaportow(memo);
    StanWydruku st;
    ZerujStruktureRaportu(st.suma, w.Wariant);
    drukuj(w, memo, poczatki, TypRaportu, Od, Do, st);
}

}  // namespace raport

void TRaportyOkresoweFV::DrukujRaport(TLines& memo, int TypRaportu, TDateTime Od, TDateTime Do) {
    raport::OknoTekstu t = Tekst();
    t.PoczatkiPrzebiegu = PoczatkiPrzebiegu;
    PoczatkiPrzebiegu = nullptr;
    raport::DrukujRaport(t, memo, TypRaportu, Od, Do);
}

}  // namespace kw

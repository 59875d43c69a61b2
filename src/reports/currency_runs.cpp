#include "reports/currency_runs.h"

#include <string>
#include <utility>

#include "platform/app.h"
#include "core/lines.h"
#include "core/text.h"
#include "reader/daily_sums.h"
#include "reader/loop_progress.h"

namespace kw::raport {

using namespace plat;

namespace {

// The lines not yet handed over, from the gathered index `baza` on; lines
// before `martwe` are handed over already.
struct Reszta {
    TLines linie;
    int baza = 0;
    int martwe = 0;
};

// Lines [od, do_) of `l` in a store of their own; their bytes are shared, not copied.
TLines wycinek(const TLines& l, int od, int do_) {
    TLines w;
    w.Reserve(static_cast<std::size_t>(do_ - od));
    w.AddLines(l, od, do_);
    return w;
}

// The next run, lines [martwe, martwe + n) of the rest, into `przebieg`. A
// run no longer than what follows it takes a copy of its lines' spans (the
// bytes are shared); a longer one takes the store itself, the front handed
// out before it dropped, and what follows it moves out. So at most the
// smaller part's spans are ever held twice, and the text never.
void odetnij(Reszta& r, int n, TLines& przebieg) {
    przebieg = TLines();
    const int po = r.linie.Count() - r.martwe - n;
    if (n <= po) {
        przebieg = wycinek(r.linie, r.martwe, r.martwe + n);
        r.martwe += n;
        return;
    }
    TLines dalej = wycinek(r.linie, r.martwe + n, r.linie.Count());
    r.linie.DropFront(r.martwe);
    r.linie.Truncate(n);
    std::swap(przebieg, r.linie);
    r.linie = std::move(dalej);
    r.baza += r.martwe + n;
    r.martwe = 0;
}

}  // namespace

std::int32_t NumerRaportuDobowego(const TLines& memo, int start) {
    return static_cast<std::int32_t>(StrToInt(RemoveChars(PobierzNumerRaportu(memo, start), " \t")));
}

void NumeryPrzebiegu(const TLines& przebieg, const std::vector<int>& starty, std::int32_t& od, std::int32_t& do_) {
    od = 0;
    do_ = 0;
    for (const int s : starty) DopiszNumer(NumerRaportuDobowego(przebieg, s), od, do_);
}

bool PrzejdzPrzebiegiWaluty(TLines& zebrane, const std::vector<int>& poczatki, TLines& przebieg,
                            PostepPetli& postep, const NaPrzebieg& naPrzebieg) {
    // However the walk ends, a stop, an error of `naPrzebieg` included, the
    // run's store gives its memory back.
    const ScopeGuard oddaj([&przebieg] { przebieg = TLines(); });
    Reszta r;
    r.linie = std::move(zebrane);
    zebrane = TLines();
    std::string poprzednia, waluta, poWalucie;
    int poczatekPrzebiegu = 0;   // gathered index of the run's first line
    std::vector<int> starty;     // start lines of the open run, counted from its first line
    for (std::size_t k = 0; k < poczatki.size(); ++k) {
        const int g = poczatki[k];
        if (postep.Teraz(g)) return false;   // the open run is dropped
        SzukajLinijkeWaluty(r.linie, g - r.baza, waluta, poWalucie);
        if (poprzednia.empty() || waluta == poprzednia) {
            poprzednia = waluta;
            starty.push_back(g - poczatekPrzebiegu);
            continue;
        }
        // Another currency: the run so far is a report of its own.
        odetnij(r, g - poczatekPrzebiegu, przebieg);
        if (!naPrzebieg(starty, false)) return false;
        przebieg = TLines();
        poprzednia.clear();
        poczatekPrzebiegu = g;
        starty.clear();
        --k;   // this daily report opens the next run
    }
    odetnij(r, r.baza + r.linie.Count() - poczatekPrzebiegu, przebieg);
    r = Reszta();
    return naPrzebieg(starty, true);
}

}  // namespace kw::raport

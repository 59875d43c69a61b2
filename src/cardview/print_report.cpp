/*
 * Lays a memo's report lines out in three columns per portrait page and prints them with an "n/N"
 * footer. Rozmiesc does the placement alone, handing each line's column, row and memo index, and
 * each page break, to callbacks; DrukujNaDrukarce runs it twice, first counting pages, then
 * printing.
 */
#include "cardview/print_report.h"

#include <functional>

#include "platform/dialogs.h"
#include "core/lines.h"
#include "platform/print.h"
#include "core/text.h"

using namespace plat;

namespace kw {

namespace {

constexpr int kGornyMargines = 200;
constexpr int kKolumn = 3;

struct Strona {
    int W, H, c, x0, h, R;
};

// Runs the placement over the memo. `linia` gets each printed line with its
// column and row; `koniecStrony` is called whenever a page is finished.
void Rozmiesc(const TLines& memo, const OpcjeDruku& o, const Strona& s,
              const std::function<void(int j, int k, int indeks)>& linia,
              const std::function<void()>& koniecStrony) {
    // j is the column (0..2) and k the row; a column is left once k passes R, so it holds rows
    // 0..R.
    int j = 0, k = 0;
    const auto nastepnaKolumna = [&] {
        ++j;
        k = 0;
        if (j == kKolumn) {
            koniecStrony();
            j = 0;
        }
    };
    int i = 0;
    while (i < memo.Count()) {
        int b = 0;
        while (i + b < memo.Count() && static_cast<int>(memo[i + b].size()) != DlugoscKoncaBloku) ++b;
        // A block that would overrun row R starts a new column: with R=110, k=100 and b=20 it
        // moves, while at k=0 it moves only with PrzesuwanieOdGory.
        if (k + b > s.R && (k > 0 || o.PrzesuwanieOdGory)) {
            ++j;
            k = 0;
        }
        if (j == kKolumn) {
            koniecStrony();
            j = 0;
        }
        for (int l = 0; l < b; ++l) {
            // A block kept whole goes on in the next column only when it is
            // longer than a whole column; it never runs off the page.
            if (!o.DzielenieBlokow && k > s.R) nastepnaKolumna();
            linia(j, k, i + l);
            ++k;
            if (o.DzielenieBlokow && k > s.R) nastepnaKolumna();
        }
        i += b + 1;   // the block-end line is not printed
    }
}

std::string stopka(int n, int N) { return "STRONA " + IntToStr(n) + "/" + IntToStr(N); }

}  // namespace

std::string PrzygotujLinijke(std::string_view linijka, bool ciecieDo42) {
    std::string s(linijka);
    for (;;) {
        const auto p = s.find('\t');
        if (p == std::string::npos || p + 1 > 41) break;
        const int poz = static_cast<int>(p) + 1;
        // A tab at index p becomes 8 - p%8 spaces, so "ab\tc" puts c at index 8; tabs from index
        // 41 on are left as they are.
        s.replace(p, 1, static_cast<std::size_t>(8 - (poz - 1) % 8), ' ');
    }
    if (ciecieDo42 && s.size() > 42) s.resize(42);
    return s;
}

int DrukujNaDrukarce(TPrinter& drukarka, const TLines& memo, const OpcjeDruku& opcje) {
    drukarka.SetPortrait();
    Strona s{};
    s.W = drukarka.PageWidth();
    s.H = drukarka.PageHeight();
    drukarka.SetFont("Courier New", 6);
    s.c = ZnakowWKolumnie * drukarka.TextWidth("X");
    s.x0 = (s.W - kKolumn * s.c) / 2;
    s.h = drukarka.TextHeight("X");
    // For example, H=6000 and h=50 give (6000-400)/50-2 = 110; a zero line height gives 0.
    s.R = s.h > 0 ? (s.H - 2 * kGornyMargines) / s.h - 2 : 0;
    const int stopkaX = (s.W - drukarka.TextWidth("STRONA X Y Z ")) / 2;
    const int stopkaY = kGornyMargines + (s.R + 2) * s.h;

    int N = 1;
    // This counting pass uses the same options and metrics, so the footer's N matches the pages
    // printed.
    Rozmiesc(memo, opcje, s, [](int, int, int) {}, [&] { ++N; });

    drukarka.BeginDoc();
    int n = 1;
    Rozmiesc(
        memo, opcje, s,
        [&](int j, int k, int indeks) {
            drukarka.TextOut(s.x0 + j * s.c, kGornyMargines + k * s.h, PrzygotujLinijke(memo[indeks], opcje.CiecieDo42));
        },
        [&] {
            drukarka.TextOut(stopkaX, stopkaY, stopka(n, N));
            drukarka.NewPage();
            ++n;
        });
    // The page still open when placement ends gets its footer here, because the callback fires
    // only when a third column fills.
    drukarka.TextOut(stopkaX, stopkaY, stopka(n, N));
    drukarka.EndDoc();
    return N;
}

void DrukujRaport(TPrintDialog& PrintDialog1, const TLines& memo, const OpcjeDruku& opcje) {
    if (!PrintDialog1.Execute()) return;
    if (memo.Count() < 2) {
        ShowMessage("Brak danych do wydrukowania");
        return;
    }
    DrukujNaDrukarce(Printer(), memo, opcje);
}

}  // namespace kw

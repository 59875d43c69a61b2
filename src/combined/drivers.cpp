// The drivers: Memo_Zbiorcze cut into blocks wherever the currency of the
// daily reports changes, each block handed to the report text.
#include <utility>

#include "combined/combined_window.h"
#include "platform/app.h"
#include "platform/text.h"
#include "reader/daily_sums.h"
#include "reports/loop_progress.h"
#include "reports/report_kinds.h"

using namespace plat;

namespace kw {

namespace {

bool dataUstawiona(TDateTime d) { return static_cast<long long>(d.Val) != 0; }

// The lines not yet handed over, from the global index `baza` on; lines
// before `martwe` are handed over already.
struct Reszta {
    TLines linie;
    int baza = 0;
    int martwe = 0;
};

// The next block, lines [martwe, martwe + n) of the rest, into `blok`. The
// smaller part is copied: a block larger than what follows it takes the
// whole store and what follows moves out, so a long first block is never held twice.
void odetnijBlok(Reszta& r, int n, TLines& blok) {
    blok = TLines();
    const int od = r.martwe;
    const int po = r.linie.Count() - od - n;
    if (od == 0 && po == 0) {
        std::swap(blok, r.linie);
        return;
    }
    if (od == 0 && n > po) {
        TLines dalej;
        dalej.Reserve(static_cast<std::size_t>(po), 0);
        for (int i = n; i < r.linie.Count(); ++i) dalej.Add(r.linie[i]);
        std::swap(blok, r.linie);
        blok.Truncate(n);
        r.linie = std::move(dalej);
        r.baza += n;
        return;
    }
    for (int i = od; i < od + n; ++i) blok.Add(r.linie[i]);
    r.martwe += n;
}

}  // namespace

raport::OknoTekstu TRaportyLaczne::Tekst() {
    StanRaportowLacznych& s = StanLacznych();
    // The combined report names no missing numbers: the list stays empty.
    static std::string brakujace;
    return raport::OknoTekstu{WariantRaportu::Laczne,
                              Memo1,
                              ProgressBar1,
                              Label11,
                              nullptr,
                              s.FlagiStawekPTU,
                              s.ZmianaStawkiPTU,
                              ZawieraFaktury,
                              s.PrzekroczonoLimitZerowanRAM,
                              brakujace,
                              s.NrRaportuOd,
                              s.NrRaportuDo,
                              s.NumerUnikatowyUrzadzenia,
                              s.PrzerwijOperacje,
                              nullptr};
}

OknoRaportu TRaportyLaczne::StanOkna() { return Tekst().StanOkna(); }

void TRaportyLaczne::DrukujRaport(const TLines& blok, int TypRaportu, TDateTime Od, TDateTime Do) {
    raport::OknoTekstu t = Tekst();
    t.PoczatkiPrzebiegu = poczatkiBloku_;
    poczatkiBloku_ = nullptr;
    raport::DrukujRaport(t, blok, TypRaportu, Od, Do);
}

void TRaportyLaczne::WyswietlRaportOkresowySkrocony() { wyswietlRaport(RaportOkresowySkrocony); }
void TRaportyLaczne::WyswietlRaportOkresowyPelny() { wyswietlRaport(RaportOkresowyPelny); }

void TRaportyLaczne::wyswietlRaport(int typ) {
    StanRaportowLacznych& s = StanLacznych();
    const bool skrocony = typ == RaportOkresowySkrocony;
    Label11.Show();
    ProgressBar1.Show();
    Label2.Show();
    Repaint();

    Reszta r;
    r.linie = std::move(Memo_Zbiorcze);
    Memo_Zbiorcze = TLines();
    const std::vector<int> poczatki = std::move(PoczatkiZbiorcze);
    PoczatkiZbiorcze.clear();
    UkryteMemo = TLines();
    ProgressBar1.SetMax(r.linie.Count());
    ProgressBar1.SetPosition(0);
    raport::PostepPetli postep(&ProgressBar1, &s.PrzerwijOperacje);
    OknoRaportu okno = StanOkna();

    // The number and the date of the daily report starting at line i of the block.
    const auto numer = [this](int i) {
        return static_cast<std::int32_t>(StrToInt(RemoveChars(PobierzNumerRaportu(UkryteMemo, i), " \t")));
    };
    const auto data = [this, &okno](int i) { return PobierzDateRaportu(UkryteMemo, i, okno); };

    std::string poprzednia, waluta, poWalucie;
    int poczatekBloku = 0;           // global index of the block's first line
    std::size_t pierwszyStart = 0;   // its first start line in `poczatki`
    std::vector<int> starty;         // the block's start lines, counted from its first line
    const auto startyBloku = [&](std::size_t koniec) {
        starty.clear();
        for (std::size_t j = pierwszyStart; j < koniec; ++j) starty.push_back(poczatki[j] - poczatekBloku);
    };
    for (std::size_t k = 0; k < poczatki.size(); ++k) {
        const int g = poczatki[k];
        if (postep.Teraz(g)) return;
        SzukajLinijkeWaluty(r.linie, g - r.baza, waluta, poWalucie);
        if (poprzednia.empty() || waluta == poprzednia) {
            poprzednia = waluta;
            continue;
        }
        // Another currency: the block so far is a report of its own.
        odetnijBlok(r, g - poczatekBloku, UkryteMemo);
        startyBloku(k);
        s.NrRaportuOd = 0;
        s.NrRaportuDo = 0;
        for (const int i : starty) {
            const std::int32_t n = numer(i);
            s.NrRaportuDo = n;
            if (s.NrRaportuOd == 0) s.NrRaportuOd = n;
        }
        TDateTime od{}, do_{};
        for (const int i : starty) {
            do_ = data(i);
            if (!dataUstawiona(od)) od = do_;
            if (skrocony && s.PrzerwijOperacje == 1) return;
        }
        poczatkiBloku_ = &starty;
        DrukujRaport(UkryteMemo, typ, od, do_);
        UkryteMemo = TLines();
        poczatekBloku = g;
        pierwszyStart = k;
        poprzednia.clear();
        --k;   // this daily report opens the next block
    }

    // The last block.
    s.NrRaportuOd = 0;
    s.NrRaportuDo = 0;
    Label11.SetCaption("Obliczanie sum...");
    odetnijBlok(r, r.baza + r.linie.Count() - poczatekBloku, UkryteMemo);
    r = Reszta();
    startyBloku(poczatki.size());
    ProgressBar1.SetMax(UkryteMemo.Count());
    ProgressBar1.SetPosition(0);
    TDateTime od{}, do_{};
    for (const int i : starty) {
        if (postep.Teraz(i)) return;
        do_ = data(i);
        if (skrocony && s.PrzerwijOperacje == 1) return;
        if (!dataUstawiona(od)) od = do_;
        const std::int32_t n = numer(i);
        s.NrRaportuDo = n;
        if (s.NrRaportuOd == 0) s.NrRaportuOd = n;
    }
    Label11.SetCaption("Analizuje raporty...");
    poczatkiBloku_ = &starty;
    DrukujRaport(UkryteMemo, typ, od, do_);
    Label11.Hide();
    Memo1.Show();
    UkryteMemo = TLines();
    if (skrocony) {
        ProgressBar1.Hide();
        Label2.Hide();
    }
}

}  // namespace kw

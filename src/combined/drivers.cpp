// The drivers: Memo_Zbiorcze cut into blocks wherever the currency of the
// daily reports changes (the periodic report's run walk), each block handed
// to the report text.
#include <utility>

#include "combined/combined_window.h"
#include "core/text.h"
#include "reader/daily_sums.h"
#include "reports/currency_runs.h"
#include "reader/loop_progress.h"
#include "reports/report_kinds.h"

using namespace plat;

namespace kw {

namespace {

bool dataUstawiona(TDateTime d) { return static_cast<long long>(d.Val) != 0; }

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
                              std::nullopt};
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
    // Clean rate-change marks, as every periodic report starts: a build that
    // stopped before its last summary block would leave them on this one (the
    // rate flags are cleared by each report's text itself).
    for (auto& z : s.ZmianaStawkiPTU) z = 0;
    Label11.Show();
    ProgressBar1.Show();
    Label2.Show();
    Repaint();

    const std::vector<int> poczatki = std::move(PoczatkiZbiorcze);
    PoczatkiZbiorcze.clear();
    UkryteMemo = TLines();
    ProgressBar1.SetMax(Memo_Zbiorcze.Count());
    ProgressBar1.SetPosition(0);
    raport::PostepPetli postep(&ProgressBar1, &s.PrzerwijOperacje);
    OknoRaportu okno = StanOkna();
    const auto data = [this, &okno](int i) { return PobierzDateRaportu(UkryteMemo, i, okno); };
    // A date that cannot be read stops the short kind at once.
    const auto zlaData = [&s, skrocony] { return skrocony && s.PrzerwijOperacje == 1; };

    // Every block runs from the date of its first daily report to that of its
    // last. A block closed by a change of currency has its numbers, then its
    // dates gathered; the last block both in one walk that shows its progress
    // and can be stopped.
    const bool gotowe = raport::PrzejdzPrzebiegiWaluty(
        Memo_Zbiorcze, poczatki, UkryteMemo, postep, [&](const std::vector<int>& starty, bool ostatni) {
            TDateTime od{}, do_{};
            if (!ostatni) {
                raport::NumeryPrzebiegu(UkryteMemo, starty, s.NrRaportuOd, s.NrRaportuDo);
                for (const int i : starty) {
                    do_ = data(i);
                    if (!dataUstawiona(od)) od = do_;
                    if (zlaData()) return false;
                }
            } else {
                s.NrRaportuOd = 0;
                s.NrRaportuDo = 0;
                Label11.SetCaption("Obliczanie sum...");
                ProgressBar1.SetMax(UkryteMemo.Count());
                ProgressBar1.SetPosition(0);
                for (const int i : starty) {
                    if (postep.Teraz(i)) return false;
                    do_ = data(i);
                    if (zlaData()) return false;
                    if (!dataUstawiona(od)) od = do_;
                    raport::DopiszNumer(raport::NumerRaportuDobowego(UkryteMemo, i), s.NrRaportuOd, s.NrRaportuDo);
                }
                Label11.SetCaption("Analizuje raporty...");
            }
            poczatkiBloku_ = &starty;
            DrukujRaport(UkryteMemo, typ, od, do_);
            return true;
        });
    if (!gotowe) return;
    Label11.Hide();
    Memo1.Show();
    if (skrocony) {
        ProgressBar1.Hide();
        Label2.Hide();
    }
}

}  // namespace kw

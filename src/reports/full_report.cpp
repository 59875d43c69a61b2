// Full periodic reports (kinds 2, 4, 6): every daily report of the run printed
// again, between the opening block and the summary block of the run.
#include "platform/controls.h"
#include "platform/line_memo.h"
#include "core/lines.h"
#include "core/text.h"
#include "reader/daily_sums.h"
#include "reader/header.h"
#include "reader/report_files.h"
#include "reader/text_routines.h"
#include "reports/currency_runs.h"
#include "reader/loop_progress.h"
#include "reports/report_text.h"
#include "reports/rate_block.h"
#include "reports/report_kinds.h"
#include "reader/start_lines.h"
#include "reports/report_lines.h"

namespace kw::raport {

using namespace plat;

namespace {

constexpr std::string_view RaportFiskalny = "       R A P O R T   F I S K A L N Y      ";
constexpr std::string_view Okresowy = "              O K R E S O W Y             ";
constexpr std::string_view OkresowyMiesieczny = "   O K R E S O W Y   M I E S I Ę C Z N Y  ";
constexpr std::string_view Etykieta = "  ETYKIETA NOŚNIKA KOPII ELEKTRONICZNEJ   ";
static_assert(RaportFiskalny.size() == 42 && Okresowy.size() == 42 && OkresowyMiesieczny.size() == 42);
static_assert(Etykieta.size() == 42);

// The count line of a daily report printed without its rate block: the count
// less the seven rate lines.
std::string liniaIlosciPozycji(std::string_view linia) {
    const int p = Pos("CJI", linia);
    const std::int64_t c = StrToInt(RemoveChars(Copy(linia, p + 3, static_cast<int>(linia.size())), " \t"));
    std::string liczba = IntToStr(c - 7);
    DodajSpacje(liczba, 28, SpacjePrzed);
    return "ILOŚĆ POZYCJI " + liczba;
}

void blokEtykiety(const BlokEtykiety& k, TLines& m) {
    m.Add(Etykieta);
    m.Add("             Numer nośnika: " + k.NumerNosnika);
    m.Add("     Zawiera dane z kasy: " + k.NumerUnikatowy);
    m.Add("       Okres: " + k.Okres);
    m.Add("           Od rap. nr " + k.OdNumeru + " do " + k.DoNumeru);
    m.Add(LinijkaKoncaBloku);
}

}  // namespace

void DrukujRaportPelny(OknoTekstu& w, const TLines& memo, const std::vector<int>& poczatki, int typ,
                       TDateTime od, TDateTime do_, StanWydruku& st) {
    TLines& m = w.Memo1.Lines;
    const bool pusty = memo.Count() == 0;
    const std::string zakresNumerow = LiniaZakresuNumerow(w.NumerRaportuOd, w.NumerRaportuDo, w.Laczny() ? 10 : -1);

    if (w.MemoNaglowek) DrukujNaglowek(*w.MemoNaglowek, m);
    m.Add(DateToStr(Date()));
    m.Add(Kreski42);
    m.Add(RaportFiskalny);
    m.Add(typ == RaportMiesiecznyPelny ? OkresowyMiesieczny : Okresowy);
    m.Add(Spacje42);
    if (typ == RaportOkresowyPelny) m.Add(LiniaZakresuDat(DateToStr(od), DateToStr(do_)));
    else if (typ == RaportMiesiecznyPelny) m.Add("             Miesiąc: " + Copy(DateToStr(od), 4, 7));
    else m.Add(zakresNumerow);
    if (typ == RaportOkresowyPelny && !pusty) m.Add(zakresNumerow);
    else m.Add(Spacje42);
    m.Add(Kreski42);
    if (pusty) {
        DopiszKoniecPustegoRaportu(w);
        return;
    }

    // The label block closes the card's last daily report (periodic window only).
    const BlokEtykiety* const karta = typ == RaportOkresowyPelny && w.Karta ? &*w.Karta : nullptr;
    const std::int32_t ostatniNaKarcie = w.Karta ? StrToInt(w.Karta->DoNumeru) : 0;
    const bool regulaPozycji = w.Wariant == WariantRaportu::OkresoweFV;
    // The combined report shows its progress and can be stopped before each daily report.
    if (w.Laczny()) PokazFormatowanie(w, memo.Count());
    PostepPetli petla(&w.ProgressBar1, &w.PrzerwijOperacje);
    const int n = memo.Count();
    int nastepna = 0;   // the walk goes on after the closing line of the report copied last
    for (const int S : poczatki) {
        if (S < nastepna) continue;
        if (w.Laczny() && petla.Teraz(S)) return;
        const std::int32_t N = w.Karta ? NumerRaportuDobowego(memo, S) : 0;
        DodajRaportDobowy(w, memo, S, st);
        if (!StawkiPTUPodOchrona(w, memo, S, st, true)) return;

        // The copy ends before the closing line, or after the last gathered
        // line when a damaged file has none.
        int j = S + 10;
        for (; j < n; ++j) {
            const std::string_view linia = memo[j];
            if (ZamkniecieDokumentu(linia)) break;
            if (regulaPozycji && !st.WydrukowanoBlokStawek && Holds(linia, "POZYCJI"))
                m.Add(liniaIlosciPozycji(linia));
            else
                m.Add(linia);
        }
        st.WydrukowanoBlokStawek = false;
        if (karta && N == ostatniNaKarcie) blokEtykiety(*karta, m);
        else m.Add(LinijkaKoncaBlokuPusta);
        nastepna = j + 1;
    }

    UstawLinijkiWaluty(memo, st);
    DrukujPodsumowanie(w, st.suma, typ, true);
}

}  // namespace kw::raport

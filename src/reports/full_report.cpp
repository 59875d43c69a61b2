// Full periodic reports (kinds 2, 4, 6): every daily report of the run printed
// again, between the opening block and the summary block of the run.
#include "platform/controls.h"
#include "platform/lines.h"
#include "platform/text.h"
#include "reader/daily_sums.h"
#include "reader/header.h"
#include "reader/report_files.h"
#include "reader/text_routines.h"
#include "reports/rate_block.h"
#include "reports/report_lines.h"
#include "reports/summary_blocks.h"

namespace kw::raport {

using namespace plat;

namespace {

constexpr std::string_view RaportFiskalny = "       R A P O R T   F I S K A L N Y      ";
constexpr std::string_view Okresowy = "              O K R E S O W Y             ";
constexpr std::string_view OkresowyMiesieczny = "   O K R E S O W Y   M I E S I Ę C Z N Y  ";
constexpr std::string_view Etykieta = "  ETYKIETA NOŚNIKA KOPII ELEKTRONICZNEJ   ";
static_assert(RaportFiskalny.size() == 42 && Okresowy.size() == 42 && OkresowyMiesieczny.size() == 42);
static_assert(Etykieta.size() == 42);

int numer(const std::int32_t* p) { return p ? *p : 0; }
std::string tekst(const TLabel* l) { return l ? l->Caption() : std::string(); }
std::string wybrany(const TComboBox* c) { return c ? c->Text() : std::string(); }

// The count line of a daily report printed without its rate block: the count
// less the seven rate lines.
std::string liniaIlosciPozycji(std::string_view linia) {
    const int p = Pos("CJI", linia);
    const std::int64_t c = StrToInt(RemoveChars(Copy(linia, p + 3, static_cast<int>(linia.size())), " \t"));
    std::string liczba = IntToStr(c - 7);
    DodajSpacje(liczba, 28, SpacjePrzed);
    return "ILOŚĆ POZYCJI " + liczba;
}

void blokEtykiety(const OknoRaportuOkresowego& okno, TLines& m) {
    m.Add(Etykieta);
    m.Add("             Numer nośnika: " + wybrany(okno.ComboBox_NumerNosnika));
    m.Add("     Zawiera dane z kasy: " + wybrany(okno.ComboBox_NumerUnikatowy));
    m.Add("       Okres: " + tekst(okno.Label10));
    m.Add("           Od rap. nr " + tekst(okno.Label7) + " do " + tekst(okno.Label8));
    m.Add(LinijkaKoncaBloku);
}

}  // namespace

void DrukujRaportPelny(OknoRaportuOkresowego& okno, const TLines& memo, int typ, TDateTime od, TDateTime do_,
                       StanWydruku& st) {
    TLines& m = *okno.Memo1;
    const bool pusty = memo.Count() == 0;
    const std::string zakresNumerow = LiniaZakresuNumerow(numer(okno.NumerRaportuOd), numer(okno.NumerRaportuDo));

    DrukujNaglowek(*okno.MemoNaglowek, m);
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
        DopiszKoniecPustegoRaportu(okno);
        return;
    }

    const std::int32_t ostatniNaKarcie = StrToInt(tekst(okno.Label8));
    const bool regulaPozycji = okno.MaFaktury();
    const int n = memo.Count();
    for (int i = 0; i < n; ++i) {
        if (PokazZnacznikLinijki(memo[i]) != ZnacznikRaportDobowy) continue;
        const int S = i;
        const std::int32_t N = StrToInt(RemoveChars(PobierzNumerRaportu(memo, S), " \t"));
        DodajRaportDobowy(okno, memo, S, st);
        if (!StawkiPTUPodOchrona(okno, memo, S, st, true)) return;

        // The copy ends before the closing line, or after the last gathered
        // line when a damaged file has none.
        int j = S + 10;
        for (; j < n; ++j) {
            const std::string_view linia = memo[j];
            if (PokazZnacznikLinijki(linia) == ZnacznikZamkniecieDokumentu) break;
            if (regulaPozycji && !st.WydrukowanoBlokStawek && Holds(linia, "POZYCJI"))
                m.Add(liniaIlosciPozycji(linia));
            else
                m.Add(linia);
        }
        st.WydrukowanoBlokStawek = false;
        if (typ == RaportOkresowyPelny && N == ostatniNaKarcie) blokEtykiety(okno, m);
        else m.Add(LinijkaKoncaBlokuPusta);
        i = j;   // on with the line after the closing line
    }

    UstawLinijkiWaluty(memo, st);
    DrukujCzescRaportuPelnego(okno, st.suma, typ);
}

}  // namespace kw::raport

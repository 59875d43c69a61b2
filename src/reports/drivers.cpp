// The report drivers: the daily reports of a month, a date range or a range of
// report numbers gathered, walked and cut into runs of equal currency, each
// run handed to DrukujRaport.
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/app.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/fs.h"
#include "platform/lines.h"
#include "platform/text.h"
#include "reader/daily_sums.h"
#include "reader/day_folders.h"
#include "reader/report_files.h"
#include "reader/text_routines.h"
#include "reports/loop_progress.h"
#include "reports/periodic_window.h"
#include "reports/report_kinds.h"
#include "reports/start_lines.h"

namespace kw {

using namespace plat;

namespace {

constexpr const char* ZlyZakresDat = "Data początkowa musi być wcześniejsza niż data końcowa!";

// Step 1 of every driver: the loading look.
void pokazWczytywanie(TRaportyOkresoweFV& w) {
    w.Label13.Show();
    w.Label11.Hide();
    w.Repaint();
}

// True (after the message) when the start picker is later than the end picker.
bool zlyZakresDat(const TRaportyOkresoweFV& w) {
    if (w.DateTimePicker1.Date() > w.DateTimePicker2.Date()) {
        ShowMessage(ZlyZakresDat);
        return true;
    }
    return false;
}

// The abort flag as the loops see it: the invoice-less window never sets its
// own, so its loops never ask.
int* przerwij(TRaportyOkresoweFV& w) { return w.ZFakturami() ? &w.PrzerwijOperacje : nullptr; }

// Every day folder from the start picker to the end picker, both included.
// Day 00 and the days past a month's end are looked at too and add nothing.
void szukajWDniach(TRaportyOkresoweFV& w) {
    SzukajPlikowWDniach(w.FolderKarty(), w.DateTimePicker1.Date(), w.DateTimePicker2.Date(), w.UkrytyListBox,
                        w.SzukanieRaportu(), 0);
}

// Every file of the list, in path order, into the gathered lines; the start
// lines of the daily reports are noted while each file is fresh in the cache,
// so the walks visit only them. False when the user stopped it (nothing is
// written then).
bool wczytaj(TRaportyOkresoweFV& w, bool krokPoPliku, bool pompuj, std::vector<int>& poczatki) {
    TStringList& lista = w.UkrytyListBox;
    lista.SetSorted(true);
    w.ProgressBar1.SetPosition(0);
    w.ProgressBar1.SetMax(lista.Count());
    raport::PostepPetli postep(&w.ProgressBar1, przerwij(w), pompuj);
    poczatki.clear();
    return raport::DolaczPliki(lista, w.UkryteMemoPomocnicze, poczatki, postep, krokPoPliku);
}

// The run of gathered lines [od, do_) into UkryteMemo. When the run is the
// whole gathered text it changes hands instead of being copied: nothing reads
// the gathered lines again.
void zbudujPrzebieg(TRaportyOkresoweFV& w, int od, int do_) {
    TLines& run = w.UkryteMemo;
    TLines& zebrane = w.UkryteMemoPomocnicze;
    run.Clear();
    if (od == 0 && do_ == zebrane.Count()) {
        std::swap(run, zebrane);
        return;
    }
    for (int i = od; i < do_; ++i) run.Add(zebrane[i]);
}

// NumerRaportuOd and NumerRaportuDo from the report starts of the run
// (indices in UkryteMemo).
void numeryPrzebiegu(TRaportyOkresoweFV& w, const std::vector<int>& starty) {
    w.NumerRaportuDo = 0;
    for (int s : starty) {
        const std::int32_t n = StrToInt(RemoveChars(PobierzNumerRaportu(w.UkryteMemo, s), " \t"));
        w.NumerRaportuDo = n;
        if (w.NumerRaportuOd == 0) w.NumerRaportuOd = n;
    }
}

// Empties a work memo and gives its memory back: a year of lines is not kept
// for the window's lifetime, nor while the finished text is shown.
void oproznij(TLines& l) { l = TLines(); }

// DrukujRaport of the run in UkryteMemo, told where its start lines are.
void drukujPrzebieg(TRaportyOkresoweFV& w, const std::vector<int>& starty, int typ, TDateTime od, TDateTime do_) {
    w.PoczatkiPrzebiegu = &starty;
    ScopeGuard zapomnij([&w] { w.PoczatkiPrzebiegu = nullptr; });
    w.DrukujRaport(w.UkryteMemo, typ, od, do_);
}

TDateTime dataRaportu(TRaportyOkresoweFV& w, int start) {
    OknoRaportu o = w.StanOkna();
    return PobierzDateRaportu(w.UkryteMemo, start, o);
}

void pokazAnalize(TRaportyOkresoweFV& w) {
    w.Label13.Hide();
    w.Label11.Show();
    w.Label11.Repaint();
}

// The walk of the by-date and by-number drivers over the start lines of the
// gathered lines: one report per run of equal currency.
void przejdzPrzebiegi(TRaportyOkresoweFV& w, const std::vector<int>& poczatki, int typ, bool wgDat) {
    pokazAnalize(w);
    std::string poprzednia, biezaca, poWalucie;
    w.UkryteMemo.Clear();
    bool uzytoPickera = false;
    w.NumerRaportuOd = 0;
    w.NumerRaportuDo = 0;
    TDateTime poczatek{}, koniec{};
    const TLines& zebrane = w.UkryteMemoPomocnicze;
    w.ProgressBar1.SetMax(zebrane.Count());
    raport::PostepPetli postep(&w.ProgressBar1, przerwij(w));
    if (postep.Teraz(0)) return;

    int poczatekPrzebiegu = 0;
    std::vector<int> starty;   // start lines of the open run, counted from its first line
    for (std::size_t k = 0; k < poczatki.size(); ++k) {
        const int i = poczatki[k];
        if (postep.Teraz(i)) return;   // the open run is dropped
        SzukajLinijkeWaluty(zebrane, i, biezaca, poWalucie);
        if (biezaca == poprzednia || poprzednia.empty()) {
            poprzednia = biezaca;
            starty.push_back(i - poczatekPrzebiegu);
            continue;
        }
        // Another currency: the run so far is a report of its own.
        zbudujPrzebieg(w, poczatekPrzebiegu, i);
        numeryPrzebiegu(w, starty);
        if (!uzytoPickera) {
            poczatek = w.DateTimePicker1.Date();
            uzytoPickera = true;
        }
        koniec = dataRaportu(w, starty.back());
        if (poczatek == TDateTime{}) poczatek = dataRaportu(w, starty.front());
        if (w.ZFakturami()) ++w.IloscZmianWaluty;
        drukujPrzebieg(w, starty, typ, poczatek, koniec);
        w.NumerRaportuOd = 0;
        w.NumerRaportuDo = 0;
        w.UkryteMemo.Clear();
        poprzednia.clear();
        biezaca.clear();
        poczatek = TDateTime{};
        // Line i opens the next run.
        poczatekPrzebiegu = i;
        starty.clear();
        --k;
    }

    zbudujPrzebieg(w, poczatekPrzebiegu, zebrane.Count());
    oproznij(w.UkryteMemoPomocnicze);
    numeryPrzebiegu(w, starty);
    if (poczatek == TDateTime{} && !starty.empty()) poczatek = dataRaportu(w, starty.front());
    if (!uzytoPickera) poczatek = w.DateTimePicker1.Date();
    if (wgDat) koniec = w.DateTimePicker2.Date();
    drukujPrzebieg(w, starty, typ, poczatek, koniec);
    oproznij(w.UkryteMemo);
}

void wyswietlWgDat(TRaportyOkresoweFV& w, int typ) {
    pokazWczytywanie(w);
    if (typ == RaportOkresowyPelny && zlyZakresDat(w)) return;
    w.UkrytyListBox.Clear();
    szukajWDniach(w);
    // The invoice-less window's full report by dates loads without processing messages.
    const bool pompuj = w.ZFakturami() || typ != RaportOkresowyPelny;
    std::vector<int> poczatki;
    if (!wczytaj(w, false, pompuj, poczatki)) return;
    przejdzPrzebiegi(w, poczatki, typ, true);
}

void wyswietlWgNumerow(TRaportyOkresoweFV& w, int typ) {
    pokazWczytywanie(w);
    if (zlyZakresDat(w)) return;
    TStringList& lista = w.UkrytyListBox;
    lista.Clear();
    if (!w.FolderKarty().empty()) SzukajPliku(w.FolderKarty(), lista, w.SzukanieRaportu());
    lista.SetSorted(true);
    const std::int32_t pierwszy = StrToInt(w.ComboBox6.Text());
    const std::int32_t ostatni = StrToInt(w.ComboBox7.Text());
    for (int i = lista.Count() - 1; i >= 0; --i) {
        // A file whose name holds no report number is passed over.
        const std::optional<int> n = NumerRaportuZeSciezki(lista.Strings(i));
        if (!n || *n > ostatni || *n < pierwszy) lista.Delete(i);
    }
    std::vector<int> poczatki;
    if (!wczytaj(w, false, true, poczatki)) return;
    przejdzPrzebiegi(w, poczatki, typ, false);
}

void wyswietlMiesiac(TRaportyOkresoweFV& w, bool pelny) {
    const int typ = pelny ? RaportMiesiecznyPelny : RaportMiesiecznySkrocony;
    pokazWczytywanie(w);
    w.UkrytyListBox.Clear();
    // The pickers lend themselves to the month and get their values back on
    // every way out.
    const TDateTime zapamietany1 = w.DateTimePicker1.Date();
    const TDateTime zapamietany2 = w.DateTimePicker2.Date();
    ScopeGuard przywroc([&] {
        w.DateTimePicker1.SetDate(zapamietany1);
        w.DateTimePicker2.SetDate(zapamietany2);
    });
    const std::string miesiac = w.ComboBox3.Text();   // YYYY\MM
    const int rok = StrToInt(Copy(miesiac, 1, 4));
    const int m = StrToInt(Copy(miesiac, 6, 2));
    w.DateTimePicker1.SetDate(EncodeDate(rok, m, 1));
    w.DateTimePicker2.SetDate(m == 12 ? EncodeDate(rok, 12, 31) : TDateTime(EncodeDate(rok, m + 1, 1).Val - 1.0));

    szukajWDniach(w);
    std::vector<int> poczatki;
    if (!wczytaj(w, !pelny, true, poczatki)) return;

    pokazAnalize(w);
    std::string poprzednia, biezaca, poWalucie;
    w.UkryteMemo.Clear();
    w.NumerRaportuOd = 0;
    w.NumerRaportuDo = 0;
    const TLines& zebrane = w.UkryteMemoPomocnicze;
    w.ProgressBar1.SetMax(zebrane.Count());
    raport::PostepPetli postep(&w.ProgressBar1, przerwij(w));
    if (postep.Teraz(0)) return;
    std::vector<int> starty;
    for (const int i : poczatki) {
        if (postep.Teraz(i)) return;
        SzukajLinijkeWaluty(zebrane, i, biezaca, poWalucie);
        if (biezaca != poprzednia && !poprzednia.empty()) {
            // The currency changed within the month: the month is built as
            // reports by dates, one per run of equal currency.
            w.Memo1.Clear();
            w.UkryteMemo.Clear();
            w.UkryteMemoPomocnicze.Clear();
            if (pelny) w.WyswietlRaportOkresowyPelny();
            else w.WyswietlRaportOkresowySkrocony();
            return;
        }
        poprzednia = biezaca;
        starty.push_back(i);
    }
    zbudujPrzebieg(w, 0, zebrane.Count());
    oproznij(w.UkryteMemoPomocnicze);
    numeryPrzebiegu(w, starty);
    drukujPrzebieg(w, starty, typ, w.DateTimePicker1.Date(), w.DateTimePicker2.Date());
    oproznij(w.UkryteMemo);
}

}  // namespace

void TRaportyOkresoweFV::WyswietlRaportMiesiecznySkrocony() { wyswietlMiesiac(*this, false); }
void TRaportyOkresoweFV::WyswietlRaportMiesiecznyPelny() { wyswietlMiesiac(*this, true); }
void TRaportyOkresoweFV::WyswietlRaportOkresowySkrocony() { wyswietlWgDat(*this, RaportOkresowySkrocony); }
void TRaportyOkresoweFV::WyswietlRaportOkresowyPelny() { wyswietlWgDat(*this, RaportOkresowyPelny); }
void TRaportyOkresoweFV::WyswietlRaportWgNumerowSkrocony() { wyswietlWgNumerow(*this, RaportWgNumerowSkrocony); }
void TRaportyOkresoweFV::WyswietlRaportWgNumerowPelny() { wyswietlWgNumerow(*this, RaportWgNumerowPelny); }

}  // namespace kw

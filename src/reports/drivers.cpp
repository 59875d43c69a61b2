// The report drivers: the daily reports of a month, a date range or a range of
// report numbers gathered, walked and cut into runs of equal currency, each
// run handed to DrukujRaport.
#include <optional>
#include <system_error>
#include <vector>

#include "platform/app.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "core/fs.h"
#include "core/lines.h"
#include "core/text.h"
#include "reader/daily_sums.h"
#include "reader/day_folders.h"
#include "reader/print_width.h"
#include "reader/report_files.h"
#include "reports/currency_runs.h"
#include "reader/file_join.h"
#include "reader/loop_progress.h"
#include "reports/periodic_window.h"
#include "reports/report_kinds.h"
#include "reader/start_lines.h"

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
    const TSzukanieKarty szukanie = w.SzukanieKarty();
    UstawSzerokosc(SzukajPlikowWDniach(w.FolderKarty(), w.DateTimePicker1.Date(), w.DateTimePicker2.Date(),
                                       w.UkrytyListBox, szukanie.Opcje(w.Szukanie()), 0),
                   &w.Label_szerokosc);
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

// The walk over the gathered lines, runs of equal currency into UkryteMemo,
// each handed to `naPrzebieg`. False when the user stopped it.
bool przejdz(TRaportyOkresoweFV& w, const std::vector<int>& poczatki, const raport::NaPrzebieg& naPrzebieg) {
    pokazAnalize(w);
    w.UkryteMemo.Clear();
    w.NumerRaportuOd = 0;
    w.NumerRaportuDo = 0;
    w.ProgressBar1.SetMax(w.UkryteMemoPomocnicze.Count());
    raport::PostepPetli postep(&w.ProgressBar1, przerwij(w));
    if (postep.Teraz(0)) return false;
    return raport::PrzejdzPrzebiegiWaluty(w.UkryteMemoPomocnicze, poczatki, w.UkryteMemo, postep, naPrzebieg);
}

// The by-date and by-number drivers: one report per run of equal currency.
// The first run starts at the start picker, every later one at its first
// daily report; a run closed by a change of currency ends at its last daily
// report, the last run at the end picker (by dates) or where the run before
// it ended (by numbers).
void przejdzPrzebiegi(TRaportyOkresoweFV& w, const std::vector<int>& poczatki, int typ, bool wgDat) {
    bool pierwszy = true;
    TDateTime koniec{};
    przejdz(w, poczatki, [&](const std::vector<int>& starty, bool ostatni) {
        raport::NumeryPrzebiegu(w.UkryteMemo, starty, w.NumerRaportuOd, w.NumerRaportuDo);
        TDateTime poczatek = pierwszy ? w.DateTimePicker1.Date() : TDateTime{};
        if (!ostatni) {
            koniec = dataRaportu(w, starty.back());
            if (poczatek == TDateTime{}) poczatek = dataRaportu(w, starty.front());
            if (w.ZFakturami()) ++w.IloscZmianWaluty;
        } else {
            if (!pierwszy && !starty.empty()) poczatek = dataRaportu(w, starty.front());
            if (wgDat) koniec = w.DateTimePicker2.Date();
        }
        pierwszy = false;
        drukujPrzebieg(w, starty, typ, poczatek, koniec);
        return true;
    });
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
    if (!w.FolderKarty().empty()) {
        const TSzukanieKarty szukanie = w.SzukanieKarty();
        UstawSzerokosc(SzukajPliku(w.FolderKarty(), lista, szukanie.Opcje(w.Szukanie())), &w.Label_szerokosc);
    }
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

    // A change of currency within the month stops the walk at once: the month
    // is then built as reports by dates, one per run of equal currency.
    bool zmianaWaluty = false;
    przejdz(w, poczatki, [&](const std::vector<int>& starty, bool ostatni) {
        if (!ostatni) {
            zmianaWaluty = true;
            return false;
        }
        raport::NumeryPrzebiegu(w.UkryteMemo, starty, w.NumerRaportuOd, w.NumerRaportuDo);
        drukujPrzebieg(w, starty, typ, w.DateTimePicker1.Date(), w.DateTimePicker2.Date());
        return true;
    });
    if (!zmianaWaluty) return;
    w.Memo1.Clear();
    w.UkryteMemo.Clear();
    w.UkryteMemoPomocnicze.Clear();
    if (pelny) w.WyswietlRaportOkresowyPelny();
    else w.WyswietlRaportOkresowySkrocony();
}

}  // namespace

void TRaportyOkresoweFV::WyswietlRaportMiesiecznySkrocony() { wyswietlMiesiac(*this, false); }
void TRaportyOkresoweFV::WyswietlRaportMiesiecznyPelny() { wyswietlMiesiac(*this, true); }
void TRaportyOkresoweFV::WyswietlRaportOkresowySkrocony() { wyswietlWgDat(*this, RaportOkresowySkrocony); }
void TRaportyOkresoweFV::WyswietlRaportOkresowyPelny() { wyswietlWgDat(*this, RaportOkresowyPelny); }
void TRaportyOkresoweFV::WyswietlRaportWgNumerowSkrocony() { wyswietlWgNumerow(*this, RaportWgNumerowSkrocony); }
void TRaportyOkresoweFV::WyswietlRaportWgNumerowPelny() { wyswietlWgNumerow(*this, RaportWgNumerowPelny); }

}  // namespace kw

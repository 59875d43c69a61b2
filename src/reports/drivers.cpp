#include "reports/drivers.h"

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
#include "reader/globals.h"
#include "reader/header.h"
#include "reader/report_files.h"
#include "reader/text_routines.h"
#include "reports/loop_progress.h"

namespace kw {

using namespace plat;

namespace {

constexpr const char* ZlyZakresDat = "Data początkowa musi być wcześniejsza niż data końcowa!";

OpcjeSzukania opcjeSzukania(const KontrolkiRaportu& k) {
    OpcjeSzukania o;
    o.mierzSzerokosc = MierzSzerokoscWydruku();
    o.Label_szerokosc = k.Label_szerokosc;
    return o;
}

bool faktury(const KontrolkiRaportu& k) { return k.tekst.wariant == WariantRaportu::OkresoweFV; }

// Step 1 of every driver: the loading look.
void pokazWczytywanie(KontrolkiRaportu& k) {
    k.Label13->Show();
    k.Label11->Hide();
    k.Okno->Repaint();
}

// True (after the message) when the start picker is later than the end picker.
bool zlyZakresDat(const KontrolkiRaportu& k) {
    if (k.DateTimePicker1->Date() > k.DateTimePicker2->Date()) {
        ShowMessage(ZlyZakresDat);
        return true;
    }
    return false;
}

std::string dwieCyfry(int n) {
    std::string s = IntToStr(n);
    FormatDwucyfrowy(s);
    return s;
}

// Every day folder from the start picker to the end picker, both included.
// Day 00 and the days past a month's end are looked at too and add nothing.
void szukajWDniach(KontrolkiRaportu& k) {
    int r1, m1, d1, r2, m2, d2;
    DecodeDate(k.DateTimePicker1->Date(), r1, m1, d1);
    DecodeDate(k.DateTimePicker2->Date(), r2, m2, d2);
    const OpcjeSzukania opcje = opcjeSzukania(k);
    for (int r = r1; r <= r2; ++r) {
        for (int m = 1; m <= 12; ++m) {
            if ((r == r1 && m < m1) || (r == r2 && m > m2)) continue;
            for (int d = 0; d <= 31; ++d) {
                if (r == r1 && m == m1 && d < d1) continue;
                if (r == r2 && m == m2 && d > d2) continue;
                const std::string folder = k.FolderKarty + IntToStr(r) + "/" + dwieCyfry(m) + "/" + dwieCyfry(d);
                SzukajPliku(folder, *k.UkrytyListBox, opcje);
            }
        }
    }
}

// Every file of the list, in path order, into the gathered lines. False when
// the user stopped it (nothing is written then).
bool wczytaj(KontrolkiRaportu& k, bool krokPoPliku, bool pompuj) {
    TStringList& lista = *k.UkrytyListBox;
    lista.SetSorted(true);
    k.ProgressBar1->SetPosition(0);
    k.ProgressBar1->SetMax(lista.Count());
    raport::PostepPetli postep(k.ProgressBar1, k.PrzerwijOperacje, pompuj);
    TLines& zebrane = *k.UkryteMemoPomocnicze;
    std::string bajty;
    for (int f = 0; f < lista.Count(); ++f) {
        const std::string& sciezka = lista.Strings(f);
        if (!fs::ReadWholeFile(sciezka, bajty)) throw EFOpenError(sciezka);
        zebrane.AppendText(bajty);
        if (postep.Teraz(f)) return false;
        if (krokPoPliku && postep.Teraz(f + 1)) return false;
    }
    return true;
}

// The run of gathered lines [od, do_) into UkryteMemo. The whole gathered text
// changes hands instead of being copied: it is not read again.
void zbudujPrzebieg(KontrolkiRaportu& k, int od, int do_) {
    TLines& run = *k.UkryteMemo;
    TLines& zebrane = *k.UkryteMemoPomocnicze;
    run.Clear();
    if (od == 0 && do_ == zebrane.Count()) {
        std::swap(run, zebrane);
        return;
    }
    for (int i = od; i < do_; ++i) run.Add(zebrane[i]);
}

// NumerRaportuOd and NumerRaportuDo from the report starts of the run
// (indices in UkryteMemo).
void numeryPrzebiegu(KontrolkiRaportu& k, const std::vector<int>& starty) {
    *k.NumerRaportuDo = 0;
    for (int s : starty) {
        const std::int32_t n = StrToInt(RemoveChars(PobierzNumerRaportu(*k.UkryteMemo, s), " \t"));
        *k.NumerRaportuDo = n;
        if (*k.NumerRaportuOd == 0) *k.NumerRaportuOd = n;
    }
}

TDateTime dataRaportu(const TLines& memo, int start) {
    OknoRaportu o;
    return PobierzDateRaportu(memo, start, o);
}

// The walk of the by-date and by-number drivers: one report per run of equal
// currency.
void przejdzPrzebiegi(KontrolkiRaportu& k, int typ, bool wgDat) {
    k.Label13->Hide();
    k.Label11->Show();
    k.Label11->Repaint();
    std::string poprzednia, biezaca, poWalucie;
    k.UkryteMemo->Clear();
    bool uzytoPickera = false;
    *k.NumerRaportuOd = 0;
    *k.NumerRaportuDo = 0;
    TDateTime poczatek{}, koniec{};
    const TLines& zebrane = *k.UkryteMemoPomocnicze;
    k.ProgressBar1->SetMax(zebrane.Count());
    raport::PostepPetli postep(k.ProgressBar1, k.PrzerwijOperacje);

    int poczatekPrzebiegu = 0;
    std::vector<int> starty;   // report starts of the open run, relative to its first line
    for (int i = 0; i < zebrane.Count(); ++i) {
        if (postep.Krok(i)) return;   // the open run is dropped
        if (PokazZnacznikLinijki(zebrane[i]) != ZnacznikRaportDobowy) continue;
        SzukajLinijkeWaluty(zebrane, i, biezaca, poWalucie);
        if (biezaca == poprzednia || poprzednia.empty()) {
            poprzednia = biezaca;
            starty.push_back(i - poczatekPrzebiegu);
            continue;
        }
        // A new currency: the run so far is a report of its own.
        zbudujPrzebieg(k, poczatekPrzebiegu, i);
        numeryPrzebiegu(k, starty);
        if (!uzytoPickera) {
            poczatek = k.DateTimePicker1->Date();
            uzytoPickera = true;
        }
        koniec = dataRaportu(*k.UkryteMemo, starty.back());
        if (poczatek == TDateTime{}) poczatek = dataRaportu(*k.UkryteMemo, starty.front());
        if (k.IloscZmianWaluty) ++*k.IloscZmianWaluty;
        DrukujRaport(k.tekst, *k.UkryteMemo, typ, poczatek, koniec);
        *k.NumerRaportuOd = 0;
        *k.NumerRaportuDo = 0;
        k.UkryteMemo->Clear();
        poprzednia.clear();
        biezaca.clear();
        poczatek = TDateTime{};
        // Line i opens the next run.
        poczatekPrzebiegu = i;
        starty.clear();
        --i;
    }

    zbudujPrzebieg(k, poczatekPrzebiegu, zebrane.Count());
    numeryPrzebiegu(k, starty);
    if (poczatek == TDateTime{} && !starty.empty()) poczatek = dataRaportu(*k.UkryteMemo, starty.front());
    if (!uzytoPickera) poczatek = k.DateTimePicker1->Date();
    if (wgDat) koniec = k.DateTimePicker2->Date();
    DrukujRaport(k.tekst, *k.UkryteMemo, typ, poczatek, koniec);
    k.UkryteMemo->Clear();
}

void wyswietlWgDat(KontrolkiRaportu& k, int typ) {
    pokazWczytywanie(k);
    if (typ == RaportOkresowyPelny && zlyZakresDat(k)) return;
    k.UkrytyListBox->Clear();
    szukajWDniach(k);
    // The invoice-less window's full report by dates loads without processing messages.
    const bool pompuj = faktury(k) || typ != RaportOkresowyPelny;
    if (!wczytaj(k, false, pompuj)) return;
    przejdzPrzebiegi(k, typ, true);
}

void wyswietlWgNumerow(KontrolkiRaportu& k, int typ) {
    pokazWczytywanie(k);
    if (zlyZakresDat(k)) return;
    TStringList& lista = *k.UkrytyListBox;
    lista.Clear();
    SzukajPliku(k.FolderKarty, lista, opcjeSzukania(k));
    lista.SetSorted(true);
    const std::int32_t pierwszy = StrToInt(k.ComboBox6->Text());
    const std::int32_t ostatni = StrToInt(k.ComboBox7->Text());
    for (int i = lista.Count() - 1; i >= 0; --i) {
        // A file whose name holds no report number is passed over.
        const std::optional<int> n = NumerRaportuZeSciezki(lista.Strings(i));
        if (!n || *n > ostatni || *n < pierwszy) lista.Delete(i);
    }
    if (!wczytaj(k, false, true)) return;
    przejdzPrzebiegi(k, typ, false);
}

void wyswietlMiesiac(KontrolkiRaportu& k, bool pelny) {
    const int typ = pelny ? RaportMiesiecznyPelny : RaportMiesiecznySkrocony;
    pokazWczytywanie(k);
    k.UkrytyListBox->Clear();
    // The pickers lend themselves to the month and get their values back on
    // every way out.
    const TDateTime zapamietany1 = k.DateTimePicker1->Date();
    const TDateTime zapamietany2 = k.DateTimePicker2->Date();
    ScopeGuard przywroc([&] {
        k.DateTimePicker1->SetDate(zapamietany1);
        k.DateTimePicker2->SetDate(zapamietany2);
    });
    const std::string miesiac = k.ComboBox3->Text();
    const int rok = StrToInt(Copy(miesiac, 1, 4));
    const int m = StrToInt(Copy(miesiac, 6, 2));
    k.DateTimePicker1->SetDate(EncodeDate(rok, m, 1));
    k.DateTimePicker2->SetDate(m == 12 ? EncodeDate(rok, 12, 31)
                                       : TDateTime(EncodeDate(rok, m + 1, 1).Val - 1.0));

    szukajWDniach(k);
    if (!wczytaj(k, !pelny, true)) return;

    k.Label13->Hide();
    k.Label11->Show();
    k.Label11->Repaint();
    std::string poprzednia, biezaca, poWalucie;
    k.UkryteMemo->Clear();
    *k.NumerRaportuOd = 0;
    *k.NumerRaportuDo = 0;
    const TLines& zebrane = *k.UkryteMemoPomocnicze;
    k.ProgressBar1->SetMax(zebrane.Count());
    raport::PostepPetli postep(k.ProgressBar1, k.PrzerwijOperacje);
    std::vector<int> starty;
    for (int i = 0; i < zebrane.Count(); ++i) {
        if (postep.Krok(i)) return;
        if (PokazZnacznikLinijki(zebrane[i]) != ZnacznikRaportDobowy) continue;
        SzukajLinijkeWaluty(zebrane, i, biezaca, poWalucie);
        if (biezaca != poprzednia && !poprzednia.empty()) {
            // The currency changed within the month: the month is built as
            // reports by dates, one per run of equal currency.
            k.Memo1->Clear();
            k.UkryteMemo->Clear();
            k.UkryteMemoPomocnicze->Clear();
            if (pelny) WyswietlRaportOkresowyPelny(k);
            else WyswietlRaportOkresowySkrocony(k);
            return;
        }
        poprzednia = biezaca;
        starty.push_back(i);
    }
    zbudujPrzebieg(k, 0, zebrane.Count());
    numeryPrzebiegu(k, starty);
    DrukujRaport(k.tekst, *k.UkryteMemo, typ, k.DateTimePicker1->Date(), k.DateTimePicker2->Date());
    k.UkryteMemo->Clear();
}

}  // namespace

void WyswietlRaportMiesiecznySkrocony(KontrolkiRaportu& k) { wyswietlMiesiac(k, false); }
void WyswietlRaportMiesiecznyPelny(KontrolkiRaportu& k) { wyswietlMiesiac(k, true); }
void WyswietlRaportOkresowySkrocony(KontrolkiRaportu& k) { wyswietlWgDat(k, RaportOkresowySkrocony); }
void WyswietlRaportOkresowyPelny(KontrolkiRaportu& k) { wyswietlWgDat(k, RaportOkresowyPelny); }
void WyswietlRaportWgNumerowSkrocony(KontrolkiRaportu& k) { wyswietlWgNumerow(k, RaportWgNumerowSkrocony); }
void WyswietlRaportWgNumerowPelny(KontrolkiRaportu& k) { wyswietlWgNumerow(k, RaportWgNumerowPelny); }

void PokazRaport(KontrolkiRaportu& k) {
    if (k.IloscZmianWaluty) *k.IloscZmianWaluty = 0;
    if (k.PrzerwijOperacje) *k.PrzerwijOperacje = 0;
    if (k.ZawieraFaktury) *k.ZawieraFaktury = false;
    if (k.tekst.ComboBox_NumerUnikatowy->Count() == 0 || k.tekst.ComboBox_NumerNosnika->Count() == 0) return;

    TBusyScope zajety(*k.Okno);
    *k.PrzekroczonoLimitZerowanRAM = SprawdzPrzepekroczenieIlosciZerowanRAM(k.FolderKarty, *k.UkryteMemo);

    // The device header, always from the month chosen in the month list.
    k.Memo1->Clear();
    k.UkrytyListBox->Clear();
    k.UkrytyListBox2->Clear();
    k.UkryteMemo->Clear();
    k.UkryteMemoPomocnicze->Clear();
    std::string miesiac = k.ComboBox3->Text();
    for (char& c : miesiac)
        if (c == '\\') c = '/';
    PobierzNaglowekMiesiaca(k.FolderKarty + miesiac, *k.UkrytyListBox, *k.MemoNaglowek, opcjeSzukania(k));

    for (int x = 0; x < 7; ++x) k.ZmianaStawkiPTU[x] = 0;

    // The idle look comes back on every way out, an error inside a driver
    // included; what was written stays in Memo1.
    const auto bezczynny = [&k] {
        k.ProgressBar1->Hide();
        k.Memo1->Show();
        k.Label11->Hide();
        k.Label13->Hide();
        if (k.Label14) k.Label14->Hide();
    };
    ScopeGuard wygladBezczynny(bezczynny);
    k.Memo1->Clear();
    k.Memo1->Hide();
    k.ProgressBar1->Show();
    if (k.Label14) k.Label14->Show();
    k.Label13->Show();
    k.UkryteMemo->Clear();
    k.UkryteMemoPomocnicze->Clear();

    const bool pelny = k.RadioGroup2->ItemIndex() == 1;
    switch (k.RadioGroup1->ItemIndex()) {
    case 0:
        if (pelny) WyswietlRaportMiesiecznyPelny(k);
        else WyswietlRaportMiesiecznySkrocony(k);
        break;
    case 1:
        if (k.DateTimePicker1->Date() > k.DateTimePicker2->Date()) {
            ShowMessage(ZlyZakresDat);
            return;
        }
        if (pelny) WyswietlRaportOkresowyPelny(k);
        else WyswietlRaportOkresowySkrocony(k);
        break;
    case 2:
        if (StrToInt(k.ComboBox6->Text()) > StrToInt(k.ComboBox7->Text())) {
            ShowMessage("Numer początkowy musi być mniejszy niż numer końcowy!");
            return;
        }
        if (pelny) WyswietlRaportWgNumerowPelny(k);
        else WyswietlRaportWgNumerowSkrocony(k);
        break;
    default:
        break;
    }

    bezczynny();
    if (k.IloscZmianWaluty && *k.IloscZmianWaluty > 0) {
        const int n = *k.IloscZmianWaluty;
        ShowMessage(Format("W zadanym zakresie raportu nastąpiła %d krotna zmiana waluty ewidencyjnej.\r\n"
                           "Raport został podzielony na %d rap. Oddzielnie dla każdej z walut.",
                           n, n + 1));
    }
}

}  // namespace kw

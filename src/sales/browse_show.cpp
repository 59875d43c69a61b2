// "Pokaż": the daily report alone, or the receipts or invoices of the chosen
// range, copied line for line from the report file into Memo1.
#include <algorithm>

#include "cardview/card_search.h"
#include "platform/app.h"
#include "platform/dialogs.h"
#include "core/text.h"
#include "reader/header.h"
#include "reader/report_files.h"
#include "sales/browse_window.h"
#include "sales/documents.h"
#include "sales/prints.h"
#include "sales/search_scan.h"

using namespace plat;

namespace kw {

void TPrzegladanieSprzedazy::BitBtn9Click() {
    // "Pokaż tylko raport" seeks the report's file again: a folder that cannot
    // be read is named once the idle look is back.
    try {
        pokaz();
    } catch (const SzukanieKartyPrzerwane&) {
        // Esc while the card was sought: the window closes with nothing shown.
        Memo1.Clear();
    } catch (const ENieczytelnaKarta& e) {
        Memo1.Clear();
        ShowMessage(e.Message());
    }
}

void TPrzegladanieSprzedazy::pokaz() {
    Memo1.Clear();
    const auto nr = TryStrToInt(ComboBox1.Text());
    if (!nr) return;
    // Input held off while the file is sought and walked; the idle look comes
    // back on every way out, an error included.
    TBusyScope zajety(*this, [this] {
        Memo1.SetVisible(true);
        ProgressBar1.SetVisible(false);
        Label15.SetVisible(false);
        Label14.SetVisible(false);
    });
    Memo1.SetVisible(false);

    const bool paragony = CheckBox_Paragony.Checked();
    const int znacznik = paragony ? ZnacznikKoniecPozycjiParagonu : ZnacznikKoniecPozycjiFaktury;
    wydruki_.Wyczysc();
    const bool bezNumerow = (paragony ? ComboBox2 : ComboBox4).Count() == 0;
    if (CheckBox1.Checked() || bezNumerow) {
        PokazTylkoRaport(UkryteMemoPomocnicze, *nr);
        if (!CheckBox1.Checked()) UwagiONiepokazanych(znacznik, UkryteMemoPomocnicze);
        return;
    }
    int pierwszy, ostatni;
    if (paragony) {
        pierwszy = StrToInt(ComboBox2.Text());
        ostatni = StrToInt(ComboBox3.Text());
        if (pierwszy > ostatni) {
            ShowMessage("Numer paragonu początkowego musi być mniejszy lub równy numerowi paragonu końcowego");
            return;
        }
    } else {
        const auto od = TryStrToInt(ComboBox4.Text());
        const auto doNr = TryStrToInt(ComboBox5.Text());
        if (!od || !doNr) {
            ShowMessage("Brak wybranego zakresu");
            return;
        }
        pierwszy = *od;
        ostatni = *doNr;
        if (pierwszy > ostatni) {
            ShowMessage("Numer faktury początkowej musi być mniejszy lub równy numerowi faktury końcowej");
            return;
        }
    }
    if (!CheckBox3.Checked()) {
        if (paragony) PokazParagony(pierwszy, ostatni, *nr);
        else PokazFaktury(pierwszy, ostatni, *nr);
    } else {
        if (paragony) PokazParagonyINiefiskalne(pierwszy, ostatni, *nr);
        else PokazFakturyINiefiskalne(pierwszy, ostatni, *nr);
    }
    UwagiONiepokazanych(znacznik, UkryteMemo);
}

void TPrzegladanieSprzedazy::UwagiONiepokazanych(int znacznik, const TLines& m) {
    // Documents of the kind in the file that no number lets be shown: without
    // a closing line, of no known kind, or of another report copied into it.
    // A print without a closing line that the search takes for the start of
    // the one below printed twice is no document of its own.
    const bool paragony = znacznik == ZnacznikKoniecPozycjiParagonu;
    const std::vector<int> powtorzone = Powtorzone(m, wydruki_);
    int poczatki = 0;
    for (std::size_t k = 0; k < powtorzone.size(); ++k) {
        const Wydruk& w = wydruki_.Wydruki()[k];
        poczatki += powtorzone[k] >= 0 && w.Zamkniecie < 0 && w.ZnacznikDokumentu() == znacznik;
    }
    if (const int ile = wydruki_.BezZamkniecia(znacznik) - poczatki)
        Memo1.Lines.Add(std::string(" --- ") + (paragony ? "Paragony" : "Faktury") +
                        " bez linii zamknięcia (bez numeru), których nie można pokazać: " + IntToStr(ile) + " --- ");
    // A print that is a receipt or a cancelled one, nothing tells which: a
    // number in the range may be its.
    if (const int ile = paragony ? wydruki_.Ile(RodzajWydruku::Nieustalony) : 0)
        Memo1.Lines.Add(" --- Wydruki, o których nie wiadomo, czy to paragony, czy paragony anulowane, których nie można "
                        "pokazać: " + IntToStr(ile) + " --- ");
    const auto obce = std::count_if(wydruki_.Wydruki().begin(), wydruki_.Wydruki().end(),
                                    [znacznik](const Wydruk& w) { return w.Obcy && w.ZnacznikDokumentu() == znacznik; });
    if (obce > 0)
        Memo1.Lines.Add(std::string(" --- ") + (paragony ? "Paragony" : "Faktury") + " innych raportów w pliku raportu nr " +
                        wydruki_.NumerRaportu() + ", których nie pokazano: " + IntToStr(obce) + " --- ");
}

// --- progress: the file sought, then walked -------------------------------------------

namespace {
void pokazFaze(TForm& okno, TLabel& widoczna, TLabel& ukryta, TProgressBar& pasek, int maks) {
    widoczna.SetVisible(true);
    ukryta.SetVisible(false);
    pasek.SetVisible(true);
    pasek.SetMax(maks);
    pasek.SetPosition(0);
    okno.Repaint({&widoczna, &ukryta, &pasek});
}
}  // namespace

int TPrzegladanieSprzedazy::WczytajPlikRaportu(int nr, TLines& memo) {
    pokazFaze(*this, Label14, Label15, ProgressBar1, UkrytyListBox.Count());
    const int i = IndeksPlikuRaportu(UkrytyListBox, nr);
    if (i >= 0) {
        WczytajPlik(memo, UkrytyListBox[i]);
        FazaAnalizy(memo.Count());
        // The shown lines share the file's bytes: room for their spans only.
        Memo1.Lines.Reserve(static_cast<std::size_t>(memo.Count()));
    }
    return i;
}

void TPrzegladanieSprzedazy::FazaAnalizy(int linii) {
    // The bar moves in hundredths: each move repaints it.
    krokPostepu_ = std::max(linii / 100, 1);
    pokazFaze(*this, Label15, Label14, ProgressBar1, linii);
}

void TPrzegladanieSprzedazy::Postep(int linia) {
    if (linia % krokPostepu_ == 0) ProgressBar1.SetPosition(linia);
}

// --- the displays -------------------------------------------------------------------------

void TPrzegladanieSprzedazy::PokazTylkoRaport(TLines& memo, int nr) {
    memo.Clear();
    UkrytyListBox.Clear();
    pokazFaze(*this, Label14, Label15, ProgressBar1, 0);
    const std::string folder = PanelNosnika.FolderKarty();
    // Sought as the card panel seeks it: a slow card shows the search's look
    // and hears Esc at once.
    if (!folder.empty()) PanelNosnika.SzukajPlikowKarty(folder, UkrytyListBox);
    UkrytyListBox.SetSorted(true);
    if (WczytajPlikRaportu(nr, memo) < 0) return;

    // The daily report: the first print of its own holding its start line, so
    // a start line moved into a receipt is no report; or the one its title tells.
    wydruki_.Podziel(memo, 0, memo.Count());
    const Wydruk* raport = wydruki_.RaportDnia();
    if (!raport) return;
    Postep(raport->Raport >= 0 ? raport->Raport : raport->Poczatek);
    PobierzNaglowek(memo, MemoNaglowek, Memo1.Lines);
    // The print up to its closing line, that line and the one after it;
    // without a closing line, the print to its end.
    const int koniec = raport->Zamkniecie >= 0 ? std::min(raport->Zamkniecie + 2, raport->Koniec) : raport->Koniec;
    DopiszLinijki(memo, raport->Poczatek, koniec, Memo1.Lines);
}

void TPrzegladanieSprzedazy::PokazParagony(int pierwszy, int ostatni, int nr) {
    PokazDokumenty(ZnacznikKoniecPozycjiParagonu, pierwszy, ostatni, nr);
}

void TPrzegladanieSprzedazy::PokazFaktury(int pierwszy, int ostatni, int nr) {
    PokazDokumenty(ZnacznikKoniecPozycjiFaktury, pierwszy, ostatni, nr);
}

void TPrzegladanieSprzedazy::PokazParagonyINiefiskalne(int pierwszy, int ostatni, int nr) {
    PokazDokumentyINiefiskalne(ZnacznikKoniecPozycjiParagonu, pierwszy, ostatni, nr);
}

void TPrzegladanieSprzedazy::PokazFakturyINiefiskalne(int pierwszy, int ostatni, int nr) {
    PokazDokumentyINiefiskalne(ZnacznikKoniecPozycjiFaktury, pierwszy, ostatni, nr);
}

void TPrzegladanieSprzedazy::PokazDokumenty(int znacznik, int pierwszy, int ostatni, int nr) {
    UkryteMemo.Clear();
    if (ComboBox1.Count() == 0) return;
    // A report no longer among the card's files shows nothing, as the daily report alone does.
    if (WczytajPlikRaportu(nr, UkryteMemo) < 0) return;
    PobierzNaglowek(UkryteMemo, MemoNaglowek, Memo1.Lines);
    wydruki_.Podziel(UkryteMemo, 0, UkryteMemo.Count());
    for (const Wydruk& w : wydruki_.Wydruki()) {
        Postep(w.Poczatek);
        // A document whose print ends without a closing line is not shown, nor
        // one of another report copied into the file.
        if (w.ZnacznikDokumentu() != znacznik || w.Zamkniecie < 0 || w.Obcy) continue;
        const auto n = NumerDokumentu(UkryteMemo[w.Zamkniecie]);
        if (!n || *n < pierwszy || *n > ostatni) continue;
        DopiszLinijki(UkryteMemo, w.Poczatek, w.Koniec, Memo1.Lines);
        Memo1.Lines.Add(PustaLinijkaKoncaBloku);
    }
}

void TPrzegladanieSprzedazy::PokazDokumentyINiefiskalne(int znacznik, int pierwszy, int ostatni, int nr) {
    const bool paragony = znacznik == ZnacznikKoniecPozycjiParagonu;
    const int inny = paragony ? ZnacznikKoniecPozycjiFaktury : ZnacznikKoniecPozycjiParagonu;
    UkryteMemo.Clear();
    if (ComboBox1.Count() == 0) return;
    if (WczytajPlikRaportu(nr, UkryteMemo) < 0) return;
    PobierzNaglowek(UkryteMemo, MemoNaglowek, Memo1.Lines);
    const TLines& m = UkryteMemo;
    TLines& cel = Memo1.Lines;
    const int linii = m.Count();

    wydruki_.Podziel(m, 0, linii);
    const auto& v = wydruki_.Wydruki();
    // The start: the first closing line numbered in the range, the other
    // kind's documents passed over whole.
    std::size_t p = 0;
    int n = 0;
    for (; p < v.size(); ++p) {
        Postep(v[p].Poczatek);
        if (v[p].ZnacznikDokumentu() == inny || v[p].Zamkniecie < 0 || v[p].Obcy) continue;
        const auto k = NumerDokumentu(m[v[p].Zamkniecie]);
        if (k && *k >= pierwszy && *k <= ostatni) {
            n = *k;
            break;
        }
    }
    if (p >= v.size()) return;
    const Wydruk& start = v[p];
    if (n == ostatni) {
        // Receipts: the print to its end; invoices: to its closing line and the two after it.
        DopiszLinijki(m, start.Poczatek, paragony ? start.Koniec : std::min(start.Zamkniecie + 3, start.Koniec), cel);
        return;
    }
    // One stretch to three lines below the first later closing line numbered
    // `ostatni`; the other kind's closing lines are left out.
    cel.Add(m[start.Poczatek]);
    for (int j = start.Poczatek + 1; j < linii; ++j) {
        Postep(j);
        while (p < v.size() && v[p].Koniec <= j) ++p;
        const bool zamkniecie = p < v.size() && v[p].Zamkniecie == j;
        if (zamkniecie && v[p].ZnacznikDokumentu() == inny) continue;
        cel.Add(m[j]);
        if (!zamkniecie) continue;
        const auto k = NumerDokumentu(m[j]);
        if (k && *k == ostatni) {
            DopiszLinijki(m, j + 1, j + 4, cel);
            return;
        }
    }
}

}  // namespace kw

// "Pokaż": the daily report alone, or the receipts or invoices of the chosen
// range, copied line for line from the report file into Memo1.
#include <algorithm>

#include "platform/app.h"
#include "platform/dialogs.h"
#include "core/fs.h"
#include "core/text.h"
#include "reader/header.h"
#include "reader/report_files.h"
#include "sales/browse_window.h"
#include "sales/documents.h"

using namespace plat;

namespace kw {

void TPrzegladanieSprzedazy::BitBtn9Click() {
    // "Pokaż tylko raport" seeks the report's file again: a folder that cannot
    // be read is named once the idle look is back.
    try {
        pokaz();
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
    if (CheckBox1.Checked() || (paragony && ComboBox2.Count() == 0) || (!paragony && ComboBox4.Count() == 0)) {
        PokazTylkoRaport(UkryteMemoPomocnicze, *nr);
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
    if (!folder.empty()) SzukajPliku(fs::ExcludeTrailingSep(folder), UkrytyListBox, PanelNosnika.Szukanie());
    UkrytyListBox.SetSorted(true);
    if (WczytajPlikRaportu(nr, memo) < 0) return;

    const int linii = memo.Count();
    int i = 0;
    for (; i < linii; ++i) {
        Postep(i);
        if (PokazZnacznikLinijki(memo[i]) == ZnacznikRaportDobowy) break;
    }
    if (i >= linii) return;
    PobierzNaglowek(memo, MemoNaglowek, Memo1.Lines);
    // The daily report's own lines: its start line and the print that holds it.
    const int poczatek = PoczatekWydruku(memo, i);
    // The print up to its closing line, that line and the one after it; without
    // a closing line, the print to its end.
    int koniec = i;
    const bool zamkniety = DoZamkniecia(memo, koniec);
    DopiszLinijki(memo, poczatek, koniec + (zamkniety ? 2 : 1), Memo1.Lines);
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
    const int linii = UkryteMemo.Count();
    DokumentyWydrukow dokumenty;
    for (int i = 0; i < linii; ++i) {
        Postep(i);
        int koniecPozycji;
        if (dokumenty.Linijka(UkryteMemo, i, PokazZnacznikLinijki(UkryteMemo[i]), koniecPozycji) != znacznik) continue;
        // A document whose print ends without a closing line is not shown.
        if (!DoZamkniecia(UkryteMemo, i)) continue;
        const auto n = NumerDokumentu(UkryteMemo[i]);
        if (!n || *n < pierwszy || *n > ostatni) continue;
        // The walk goes on after the document's end (its marker-6 line).
        i = DopiszWydruk(UkryteMemo, koniecPozycji, i, Memo1.Lines);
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

    // The start: the first closing line numbered in the range, the other
    // kind's documents passed over whole.
    int i = 0, n = 0;
    DokumentyWydrukow dokumenty;
    for (; i < linii; ++i) {
        Postep(i);
        const int z = PokazZnacznikLinijki(m[i]);
        int koniecPozycji;
        if (dokumenty.Linijka(m, i, z, koniecPozycji) == inny) {
            DoZamkniecia(m, i);
            continue;
        }
        if (z != ZnacznikZamkniecieDokumentu) continue;
        const auto k = NumerDokumentu(m[i]);
        if (k && *k >= pierwszy && *k <= ostatni) {
            n = *k;
            break;
        }
    }
    if (i >= linii) return;
    const int poczatek = PoczatekWydruku(m, i);
    cel.Add(m[poczatek]);

    if (n == ostatni) {
        if (paragony) {
            DopiszLinijki(m, poczatek + 1, LinijkaWydruku(m, std::max(i, poczatek + 1), ZnacznikKoniecWydruku), cel);
        } else {
            // Up to the closing line, that line and the two after it.
            DopiszLinijki(m, poczatek + 1, i + 3, cel);
        }
        return;
    }
    // One stretch to three lines below the first later closing line numbered
    // `ostatni`; the other kind's closing lines are left out.
    for (int j = poczatek + 1; j < linii; ++j) {
        Postep(j);
        const int z = PokazZnacznikLinijki(m[j]);
        int koniecPozycji;
        const int rodzaj = dokumenty.Linijka(m, j, z, koniecPozycji);
        // The closing line of the other kind's document that lost its item-end line.
        if (rodzaj == inny && z == ZnacznikZamkniecieDokumentu) continue;
        cel.Add(m[j]);
        if (rodzaj == inny) {
            // Its closing line is left out; a print that ends without one goes
            // on with the line that ends it.
            const int pozycje = j;
            const bool zamkniety = DoZamkniecia(m, j);
            DopiszLinijki(m, pozycje + 1, zamkniety ? j : j + 1, cel);
            continue;
        }
        if (z != ZnacznikZamkniecieDokumentu) continue;
        const auto k = NumerDokumentu(m[j]);
        if (k && *k == ostatni) {
            DopiszLinijki(m, j + 1, j + 4, cel);
            return;
        }
    }
}

}  // namespace kw

// A found receipt or invoice shown in Memo1 with its file's header, and
// "Drukuj": a document through the memo printer, a result table one column
// per page.
#include <algorithm>

#include "platform/app.h"
#include "platform/dialogs.h"
#include "core/text.h"
#include "cardview/print_report.h"
#include "reader/header.h"
#include "reader/report_files.h"
#include "sales/documents.h"
#include "sales/prints.h"
#include "sales/search_window.h"

using namespace plat;

namespace kw {

void TWyszukiwanieSprzedazy::ListBox_ParagonyClick() {
    const int i = ListBox_Paragony.ItemIndex();
    if (i < 0 || i >= ListBox_Paragony.Count()) return;
    Memo1.Clear();
    const std::string& pozycja = ListBox_Paragony.Items()[i];
    const int ukosnik = Pos("/", pozycja);
    // The number starts right after the prefix "   " or "FV ".
    const std::string dokument = Trim(Copy(pozycja, 4, ukosnik - 4));
    const std::string raport = Copy(pozycja, ukosnik + 1, 4);
    // The document is shown from the file it was found in, whatever that file is named.
    const std::string plik = PlikiPozycji.size() == static_cast<std::size_t>(ListBox_Paragony.Count())
                                 ? PlikiPozycji[static_cast<std::size_t>(i)]
                                 : std::string();
    pokazDokument(raport, dokument, Holds(pozycja, "FV"), plik);
}

void TWyszukiwanieSprzedazy::PokazParagon(std::string numerRaportu, std::string numerDokumentu) {
    pokazDokument(numerRaportu, numerDokumentu, false);
}

void TWyszukiwanieSprzedazy::PokazFakture(std::string numerRaportu, std::string numerDokumentu) {
    pokazDokument(numerRaportu, numerDokumentu, true);
}

void TWyszukiwanieSprzedazy::pokazDokument(const std::string& numerRaportu, const std::string& numerDokumentu,
                                           bool faktura, const std::string& sciezka) {
    Memo1.Clear();
    std::string raport = numerRaportu, dokument = numerDokumentu;
    if (raport.size() < 4) raport.insert(0, 4 - raport.size(), '0');
    if (dokument.size() < 5) dokument.insert(0, 5 - dokument.size(), '0');
    Memo1.Hide();
    // Shown again however the display ends.
    ScopeGuard pokaz([this] { Memo1.Show(); });

    const std::string* plik = sciezka.empty() ? nullptr : &sciezka;
    for (const std::string& p : UkrytyListBox.Items()) {
        if (plik) break;
        if (Holds(Copy(p, static_cast<int>(p.size()) - 7, 8), raport)) plik = &p;
    }
    if (!plik) {
        ShowMessage("Błąd podczas odczytu paragonu!");
        return;
    }
    TLines& m = UkryteMemoPomocnicze;
    WczytajPlik(m, *plik);
    PobierzNaglowek(m, MemoNaglowek, Memo1.Lines);

    const int znacznik = faktura ? ZnacznikKoniecPozycjiFaktury : ZnacznikKoniecPozycjiParagonu;
    const int numer = StrToInt(dokument);
    WydrukiPliku wydruki;
    wydruki.Podziel(m, 0, m.Count());
    int koniecPoprzedniego = 0;   // where the print above ends
    for (const Wydruk& w : wydruki.Wydruki()) {
        const int powyzej = koniecPoprzedniego;
        koniecPoprzedniego = w.Koniec;
        if (w.ZnacznikDokumentu() != znacznik || w.Zamkniecie < 0 || w.Obcy) continue;
        const auto nr = NumerDokumentu(m[w.Zamkniecie]);
        if (!nr || *nr != numer) continue;
        // An invoice's copy starts with a blank line and the line above its
        // print, unless that line is the print above's own.
        if (faktura) Memo1.Lines.Add(" ");
        const int od = faktura && w.Poczatek > powyzej ? w.Poczatek - 1 : w.Poczatek;
        DopiszLinijki(m, od, w.Koniec, Memo1.Lines);
        break;   // one print, the first of its number where a damaged file repeats it
    }
    Memo1.Lines.Add(PustaLinijkaKoncaBloku);
}

void TWyszukiwanieSprzedazy::BitBtn10Click() {
    const TLines& l = Memo1.Lines;
    if (l.Count() < 3) {
        ShowMessage("Brak danych do wydrukowania");
    } else if (l[2].size() > 60) {
        DrukujTekst(Memo1.Lines);
    } else if (!ListBox_Paragony.Visible() || l.Count() > 5) {
        DrukujRaport(PrintDialog1, l, DrukPrzegladania);
    } else {
        ShowMessage("Wybierz paragon do wydruku");
    }
}

void TWyszukiwanieSprzedazy::DrukujTekst(const TLines& l) {
    if (!PrintDialog1.Execute()) return;
    if (l.Count() <= 1) {
        ShowMessage("Brak danych do wydrukowania");
        return;
    }
    TPrinter& p = Printer();
    p.SetPortrait();
    p.SetFont("Courier New", 7);
    const int szerokosc = p.PageWidth();
    const int h = std::max(1, p.TextHeight("X"));
    const int R = (p.PageHeight() - 400) / h - 2;
    const int strony = l.Count() / (R + 1) + 1;
    const int xStopki = (szerokosc - p.TextWidth("STRONA X Y Z ")) / 2;
    int strona = 1, wiersz = 0;
    auto stopka = [&] { p.TextOut(xStopki, 200 + (R + 2) * h, "STRONA " + IntToStr(strona) + "/" + IntToStr(strony)); };

    p.BeginDoc();
    for (int i = 0; i < l.Count(); ++i) {
        std::string s(l[i]);
        const auto tab = s.find('\t');
        if (tab != std::string::npos) s.erase(tab, 1);
        p.TextOut(200, 200 + wiersz * h, s);
        if (++wiersz > R) {
            wiersz = 0;
            stopka();
            p.NewPage();
            ++strona;
        }
    }
    stopka();
    p.EndDoc();
    p.SetFont("Courier New", 8);
}

}  // namespace kw

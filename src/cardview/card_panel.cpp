#include "cardview/card_panel.h"

#include "cardview/card_search.h"

#include "core/datetime.h"
#include "platform/app.h"
#include "platform/dialogs.h"
#include "core/fs.h"
#include "platform/pictures.h"
#include "core/text.h"
#include "reader/digest.h"
#include "reader/globals.h"
#include "reader/print_width.h"
#include "reader/text_routines.h"

using namespace plat;

namespace kw {

OpcjePanelu OpcjePaneluOkresowegoFV() {
    OpcjePanelu o;
    o.EtykietaNumeru = "Numer unikatowy:";
    o.Podpowiedzi = true;
    o.KomunikatBleduListy = true;
    o.KontrolaEtykiety = true;
    o.Tabela.WierszPrzedAwaria = true;
    return o;
}

OpcjePanelu OpcjePaneluOkresowego() {
    OpcjePanelu o;
    o.Odczyt = OdczytNumeruUnikatowego::DwanascieZnakow;
    o.NumeryZNazwKatalogow = true;
    o.FolderBazowy = true;
    o.RegulaZapis = false;
    return o;
}

OpcjePanelu OpcjePaneluPrzegladania() {
    OpcjePanelu o;
    o.Tabela.OstatniaEtykieta = 254;
    return o;
}

OpcjePanelu OpcjePaneluWyszukiwania() {
    OpcjePanelu o = OpcjePaneluPrzegladania();
    o.Tabela.CzyscUkryteMemo = true;
    return o;
}

namespace {

const TFont kPogrubiona{"Tahoma", 11, true, false};

std::string folderZUkosnikiem(const std::string& f) { return f.empty() ? f : fs::IncludeTrailingSep(f); }

}  // namespace

TPanelNosnika::TPanelNosnika(TForm& okno, OpcjePanelu opcje, ElementyOkna elementy)
    : GroupBox1(&okno, "GroupBox1"), okno_(okno), opcje_(std::move(opcje)), el_(std::move(elementy)) {
    if (opcje_.KontrolaEtykiety) Label12 = std::make_unique<TLabel>(&GroupBox1, "Label12");
    zbuduj();
}

void TPanelNosnika::zbuduj() {
    GroupBox1.SetBounds(opcje_.Lewo, opcje_.Gora, 401, 201);
    GroupBox1.SetCaption("Nośnik");
    Label1.SetBounds(8, 24, 0, 0);
    Label1.SetCaption(opcje_.EtykietaNumeru);
    ComboBox_NumerUnikatowy.SetBounds(136, 20, 121, 21);
    ComboBox_NumerUnikatowy.OnChange = [this] { ComboBox_NumerUnikatowyChange(); };
    Label2.SetBounds(8, 52, 0, 0);
    Label2.SetCaption("Numer nośnika");
    ComboBox_NumerNosnika.SetBounds(136, 48, 57, 21);
    ComboBox_NumerNosnika.OnChange = [this] { ComboBox_NumerNosnikaChange(); };
    if (Label12) {
        Label12->SetBounds(200, 52, 0, 0);
        Label12->SetCaption("Brak poprawnej etykiety nośnika.");
        Label12->SetVisible(false);
    }

    GroupBox2.SetBounds(8, 76, 249, 117);
    GroupBox2.SetCaption("Informacja o zawartości nośnika");
    Label3.SetBounds(8, 20, 0, 0);
    Label3.SetCaption("Raporty od");
    Label7.SetBounds(72, 20, 0, 0);
    Label4.SetBounds(120, 20, 0, 0);
    Label4.SetCaption("do");
    Label8.SetBounds(144, 20, 0, 0);
    Label5.SetBounds(8, 44, 0, 0);
    Label5.SetCaption("Liczba raportów");
    Label9.SetAutoSize(false);
    Label9.SetBounds(104, 44, 65, 16);
    Label9.SetAlignment(TAlignment::Right);
    Label6.SetBounds(8, 68, 0, 0);
    Label6.SetCaption("Okres");
    Label10.SetAutoSize(false);
    Label10.SetBounds(8, 88, 233, 16);
    Label10.SetAlignment(TAlignment::Center);
    for (TLabel* l : {&Label7, &Label8, &Label9, &Label10}) {
        l->SetFont(kPogrubiona);
        l->SetCaption("");
    }

    BitBtn7.SetBounds(264, 80, 129, 49);
    BitBtn7.SetCaption("Odśwież");
    BitBtn7.SetGlyph(Picture(TPicture::Refresh), TButtonLayout::GlyphTop);
    BitBtn7.OnClick = [this] { BitBtn7Click(); };
    BitBtn8.SetBounds(264, 136, 129, 57);
    BitBtn8.SetCaption("Informacja o nośnikach");
    BitBtn8.SetGlyph(Picture(TPicture::Cards), TButtonLayout::GlyphTop);
    BitBtn8.OnClick = [this] { BitBtn8Click(); };
    if (opcje_.Podpowiedzi) {
        BitBtn7.SetHint("Uaktualnij dane o nośnikach.");
        BitBtn8.SetHint("Wyświetl informację o danym nośniku i nośnikach wcześniejszych.");
    }
}

OpcjeSzukania TPanelNosnika::Szukanie() const {
    OpcjeSzukania o;
    o.mierzSzerokosc = MierzSzerokoscWydruku();
    o.katalogKarty = FolderKarty();
    return o;
}

std::string TPanelNosnika::FolderKarty() const {
    if (!opcje_.FolderBazowy) return folderZUkosnikiem(FolderKopiiElektronicznej);
    const std::string numer = ComboBox_NumerUnikatowy.Text();
    const std::string karta = ComboBox_NumerNosnika.Text();
    if (numer.empty() || karta.empty() || folderNosnikow_.empty()) return {};
    return fs::IncludeTrailingSep(fs::Join(folderNosnikow_, NumerZPodkreslnikiem(numer) + "." + karta));
}

void TPanelNosnika::BitBtn7Click() {
    // Busy from the first file read: a slow card shows it at once.
    const TBusyScope czytanie(okno_);
    if (el_.ZapamietanyFolderKopii) *el_.ZapamietanyFolderKopii = FolderKopiiElektronicznej;
    ComboBox_NumerUnikatowy.Clear();
    ComboBox_NumerNosnika.Clear();
    if (el_.UkryteMemoPomocnicze) el_.UkryteMemoPomocnicze->Clear();

    zgloszone_.clear();
    std::optional<std::vector<fs::Entry>> lista;
    if (!FolderKopiiElektronicznej.empty()) {
        if (opcje_.KomunikatBleduListy) {
            lista = fs::List(FolderKopiiElektronicznej);
        } else {
            // A folder there that cannot be listed is named, not shown as a folder without a card.
            try {
                lista = WpisyKatalogu(fs::ExcludeTrailingSep(FolderKopiiElektronicznej));
            } catch (const ENieczytelnaKarta& e) {
                zglosNieczytelny(e.Message());
            }
        }
    }
    if (!lista && opcje_.KomunikatBleduListy) {
        ShowMessage(
            "Wystąpił błąd podczas przeglądania folderu kopii elektronicznej.\r\nWybierz folder kopii "
            "elektronicznej jeszcze raz i spróbuj ponownie.");
        okno_.Close();
        return;
    }
    bool jestEtykieta = false;
    if (lista) {
        // A label is a file (no folder or FIFO of its name), of twins in letter
        // case the one every look-up takes.
        const auto plikEtykiety = [this](const fs::Entry& e) {
            return NumerKartyEtykiety(e.name) && fs::FileExists(fs::Join(FolderKopiiElektronicznej, e.name));
        };
        for (std::size_t i = 0; i < lista->size(); ++i) {
            const fs::Entry& e = (*lista)[i];
            if (!WybranyBlizniak(*lista, i, plikEtykiety)) continue;
            jestEtykieta = true;
            TLines etykieta;
            etykieta.LoadFromFile(fs::Join(FolderKopiiElektronicznej, e.name), LimitEtykiety);
            const std::string numer = NumerUnikatowyZEtykiety(etykieta[1], opcje_.Odczyt);
            if (!numer.empty()) ComboBox_NumerUnikatowy.Add(numer);
            if (el_.UkryteMemoPomocnicze) *el_.UkryteMemoPomocnicze = std::move(etykieta);
            break;
        }
        if (!jestEtykieta && opcje_.NumeryZNazwKatalogow) {
            for (const fs::Entry& e : *lista) {
                if (!e.directory || !CzyNazwaKataloguKarty(e.name)) continue;
                std::string numer = e.name.substr(0, 12);
                const auto p = numer.find('_');
                if (p != std::string::npos) numer[p] = ' ';
                if (CzyPoprawnyNumerUnikatowy(numer) && ComboBox_NumerUnikatowy.IndexOf(numer) < 0)
                    ComboBox_NumerUnikatowy.Add(numer);
            }
        }
    }
    ComboBox_NumerUnikatowy.SetItemIndex(0);
    SprawdzNumeryNosnika();
}

void TPanelNosnika::SprawdzNumeryNosnika() {
    const TBusyScope czytanie(okno_);
    const std::string numer = ComboBox_NumerUnikatowy.Text();
    const std::string wybrany = numer.empty() ? std::string() : NumerZPodkreslnikiem(numer);
    if (el_.WybranyNumerUnikatowy) *el_.WybranyNumerUnikatowy = wybrany;

    // A path naming one of the device's card folders stands for the folder
    // that holds them; the shared folder itself stays as it is.
    std::string folder = FolderKopiiElektronicznej;
    std::string kartaFolderu;
    if (!wybrany.empty() && Holds(folder, wybrany + ".")) {
        const std::string bezUkosnika = fs::ExcludeTrailingSep(folder);
        const std::string nazwa = fs::LastComponent(bezUkosnika);
        if (CzyNazwaKataloguKarty(nazwa) && SameText(nazwa.substr(0, 13), wybrany + "."))
            kartaFolderu = nazwa.substr(13);
        std::string s = folderZUkosnikiem(folder);
        Delete(s, static_cast<int>(s.size()) - 16, 16);
        folder = s;
    }
    folderNosnikow_ = folderZUkosnikiem(fs::ExcludeTrailingSep(folder));

    ComboBox_NumerNosnika.Clear();
    if (!wybrany.empty() && !folderNosnikow_.empty()) {
        std::optional<std::vector<fs::Entry>> lista;
        try {
            lista = WpisyKatalogu(fs::ExcludeTrailingSep(folderNosnikow_));
        } catch (const ENieczytelnaKarta& e) {
            // A folder that can be entered but not listed (mode 711) is named,
            // not shown as a device without cards or a card without a label.
            pokazNieczytelna(e.Message());
            pokazKontrolkiRaportu(false);
            if (opcje_.KontrolaEtykiety && Label12) Label12->SetVisible(false);
            return;
        }
        for (const fs::Entry& e : lista ? *lista : std::vector<fs::Entry>{}) {
            if (!e.directory || !CzyNazwaKataloguKarty(e.name)) continue;
            if (!SameText(e.name.substr(0, 13), wybrany + ".")) continue;
            const std::string karta = e.name.substr(13);
            if (ComboBox_NumerNosnika.IndexOf(karta) < 0) ComboBox_NumerNosnika.Add(karta);
        }
    }
    // The card whose folder was chosen is the card the reports read.
    const int i = kartaFolderu.empty() ? -1 : ComboBox_NumerNosnika.IndexOf(kartaFolderu);
    ComboBox_NumerNosnika.SetItemIndex(i >= 0 ? i : 0);
    WyswietlInformacjeONosniku();
}

void TPanelNosnika::pokazKontrolkiRaportu(bool widoczne) {
    if (!opcje_.KontrolaEtykiety) return;
    if (Label12) Label12->SetVisible(!widoczne);
    GroupBox2.SetVisible(widoczne);
    for (TControl* c : el_.KontrolkiRaportu) c->SetVisible(widoczne);
}

std::string TPanelNosnika::dataKoncaOtwartejKarty(const std::string& plik, const std::string& poczatek) {
    TLines raport;
    raport.LoadFromFile(plik);
    std::string koniec = poczatek;
    // Walked from the bottom without stopping: the topmost daily report decides.
    for (int i = raport.Count() - 1; i >= 0; --i) {
        if (PokazZnacznikLinijki(raport[i]) != ZnacznikRaportDobowy) continue;
        // The date line stands four (eight) lines above; a daily-report line
        // nearer the start of the file has none and is passed over.
        int d = i - 4;
        if (d < 0) continue;
        if (opcje_.RegulaZapis && Holds(raport[d], "ZAPIS")) d = i - 8;
        if (d < 0) continue;
        koniec = Copy(raport[d], 1, 10);
    }
    if (el_.UkryteMemoPomocnicze) *el_.UkryteMemoPomocnicze = std::move(raport);
    return koniec;
}

// A card on a slow disk may take a while: the window, painted, shows the busy
// cursor and its bar moving, and hears Esc, which closes it and ends the search.
void TPanelNosnika::SzukajPlikowKarty(const std::string& folder, TStringList& lista) {
    const TSzukanieKarty szukanie(okno_, {el_.ProgressBar1, el_.KlawiszEsc},
                                  [this] { return okno_.Modal() && okno_.ModalResult() != mrNone; });
    UstawSzerokosc(SzukajPliku(fs::ExcludeTrailingSep(folder), lista, szukanie.Opcje(Szukanie())), el_.Label_szerokosc);
}

void TPanelNosnika::WyswietlInformacjeONosniku() {
    const TBusyScope czytanie(okno_);
    try {
        pokazKarte();
    } catch (const SzukanieKartyPrzerwane&) {
        // The window was closed (Esc) while its card was sought: nothing more to show.
        for (TLabel* l : {&Label7, &Label8, &Label9, &Label10}) l->SetCaption("");
        if (el_.UkrytyListBox) el_.UkrytyListBox->Clear();
    } catch (const ENieczytelnaKarta& e) {
        pokazNieczytelna(e.Message());
    }
}

void TPanelNosnika::pokazNieczytelna(const std::string& komunikat) {
    // A card a folder of which cannot be read is not shown in part: its
    // numbers, period and ranges stay empty, and the folder is named.
    for (TLabel* l : {&Label7, &Label8, &Label9, &Label10}) l->SetCaption("");
    if (el_.UkrytyListBox) el_.UkrytyListBox->Clear();
    for (TComboBox* c : {el_.ComboBox3, el_.ComboBox6, el_.ComboBox7})
        if (c) c->Clear();
    zglosNieczytelny(komunikat);
}

void TPanelNosnika::zglosNieczytelny(const std::string& komunikat) {
    if (komunikat == zgloszone_) return;
    zgloszone_ = komunikat;
    ShowMessage(komunikat);
}

void TPanelNosnika::pokazKarte() {
    for (TLabel* l : {&Label7, &Label8, &Label9, &Label10}) l->SetCaption("");
    if (el_.PrzekroczonoLimitZerowanRAM) *el_.PrzekroczonoLimitZerowanRAM = false;
    if (ComboBox_NumerUnikatowy.Text().empty()) {
        pokazKontrolkiRaportu(false);
        return;
    }
    const std::string karta = ComboBox_NumerNosnika.Text();
    const std::string folder = FolderKarty();
    TStringList pliki;
    TStringList& lista = el_.UkrytyListBox ? *el_.UkrytyListBox : pliki;
    TLines etykietaLok;
    TLines& etykieta = el_.UkryteMemo ? *el_.UkryteMemo : etykietaLok;
    lista.Clear();
    etykieta.Clear();
    if (el_.UkryteMemoPomocnicze) el_.UkryteMemoPomocnicze->Clear();

    // Without a card there is nothing to check, and no report to make.
    const int nr = karta.empty() ? -1 : TryStrToInt(karta).value_or(-1);
    if (opcje_.KontrolaEtykiety) pokazKontrolkiRaportu(nr >= 0 && CzyPoprawnaEtykieta(folder, nr));
    if (folder.empty()) return;
    SzukajPlikowKarty(folder, lista);
    // Read with another paper's width, the card would show empty reports:
    // said once for a card, however often the window loads it again.
    if (std::string karta = folder + '\n' + IntToStr(IloscZnakowWWierszu); karta != kartaSzerokosci_) {
        kartaSzerokosci_ = std::move(karta);
        UwagaOSzerokosciRaportow(lista);
    }
    lista.SetSorted(true);
    if (nr >= 0) {
        const std::string plikEtykiety = fs::Resolve(fs::Join(folder, NazwaPlikuEtykiety(nr)));
        if (fs::FileExists(plikEtykiety)) etykieta.LoadFromFile(plikEtykiety, LimitEtykiety);
    }
    if (etykieta.Count() < 1 || lista.Count() < 1) return;

    const std::string linia3(etykieta[3]);
    const std::string linia4(etykieta[4]);
    const bool otwarta = etykieta.Count() < 5;
    // An open card ends with its last report file; a stray name that holds
    // ".txt" but no report number is passed over.
    int ostatni = lista.Count() - 1;
    std::optional<int> numerOstatniego;
    while (otwarta && ostatni >= 0 && !(numerOstatniego = NumerRaportuZeSciezki(lista[ostatni]))) --ostatni;
    if (ostatni < 0) return;
    Label7.SetCaption(Copy(linia3, 20, 4));
    if (otwarta) {
        Label8.SetCaption(Format("%04d", *numerOstatniego));
    } else {
        Label8.SetCaption(Copy(linia4, 17, 4));
    }
    Label9.SetCaption(IntToStr(static_cast<std::int64_t>(StrToInt(Label8.Caption())) - StrToInt(Label7.Caption()) + 1));
    const std::string poczatek = Copy(linia3, 32, static_cast<int>(linia3.size()));
    const std::string koniec =
        otwarta ? dataKoncaOtwartejKarty(lista[ostatni], poczatek) : Copy(linia4, 29, static_cast<int>(linia4.size()));
    Label10.SetCaption(poczatek + " - " + koniec);

    if (el_.Ogon) {
        el_.Ogon();
        return;
    }
    wypelnijZakresy();
}

void TPanelNosnika::wypelnijZakresy() {
    for (TComboBox* c : {el_.ComboBox3, el_.ComboBox6, el_.ComboBox7})
        if (c) c->Clear();
    if (ComboBox_NumerNosnika.Count() < 1) return;
    const std::string folder = FolderKarty();

    // Months: the year folders of the card, then their month folders, in order.
    if (el_.ComboBox3 && el_.UkrytyListBox) {
        TStringList& lata = *el_.UkrytyListBox;
        TStringList miesiace;
        lata.Clear();
        // A year or month folder that cannot be listed is named, not passed over.
        if (const auto lista = WpisyKatalogu(folder))
            for (const fs::Entry& e : *lista)
                if (e.directory && e.name.size() == 4) lata.Add(e.name);
        lata.SetSorted(true);
        for (int i = 0; i < lata.Count(); ++i) {
            if (const auto lista = WpisyKatalogu(fs::Join(folder, lata[i])))
                for (const fs::Entry& e : *lista)
                    if (e.directory && e.name.size() == 2 && e.name != "..") miesiace.Add(lata[i] + "\\" + e.name);
        }
        miesiace.SetSorted(true);
        for (int i = 0; i < miesiace.Count(); ++i) el_.ComboBox3->Add(miesiace[i]);
        el_.ComboBox3->SetItemIndex(el_.ComboBox3->Count() - 1);
    }

    // Dates: the card's period.
    ShortDateFormat = "dd-MM-yyyy";
    const std::string okres = Label10.Caption();
    if (el_.DateTimePicker1) el_.DateTimePicker1->SetDate(TekstNaDate(Copy(okres, 1, 10)));
    if (el_.DateTimePicker2) el_.DateTimePicker2->SetDate(TekstNaDate(Copy(okres, 14, 10)));

    // Report numbers of the card.
    if (el_.ComboBox6 && el_.ComboBox7) {
        const int od = StrToInt(Label7.Caption());
        const int doNr = StrToInt(Label8.Caption());
        for (int n = od; n <= doNr; ++n) {
            el_.ComboBox6->Add(IntToStr(n));
            el_.ComboBox7->Add(IntToStr(n));
        }
        el_.ComboBox6->SetItemIndex(0);
        el_.ComboBox7->SetItemIndex(el_.ComboBox7->Count() - 1);
    }
}

void TPanelNosnika::BitBtn8Click() {
    TLines pom, memo;
    TLines& cel = el_.LinieMemo1 ? *el_.LinieMemo1 : memo;
    try {
        PokazTabeleNosnikow(FolderKarty(), cel, el_.UkryteMemo ? *el_.UkryteMemo : memo,
                            el_.UkryteMemoPomocnicze ? *el_.UkryteMemoPomocnicze : pom, opcje_.Tabela);
    } catch (const ENieczytelnaKarta& e) {
        ShowMessage(e.Message());
    }
}

}  // namespace kw

/*
 * Builds and runs the main menu window. The constructor lays out every control in code, choosing
 * captions and visibility by BiezacaEdycja, and connects each control event to a member handler.
 * The report buttons first normalise and test the shared folder path, then open a new modal
 * window. The card-check button starts a worker thread and shows the progress window modally; the
 * worker's end callback clears BiezacyWatekKarty and enables the button again. The control-number
 * buttons show their windows between a port open and a port close.
 */
#include "shell/menu.h"

#include "cardcheck/folder_picker.h"
#include "cardcheck/progress_window.h"
#include "cardcheck/worker.h"
#include "cardwalk/card_name.h"
#include "controlnumbers/daily_window.h"
#include "controlnumbers/receipt_window.h"
#include "controlnumbers/serial_settings.h"
#include "controlnumbers/serial_windows.h"
#include "platform/app.h"
#include "platform/dialogs.h"
#include "core/fs.h"
#include "core/text.h"
#include "reader/globals.h"
#include "combined/combined_window.h"
#include "reports/periodic_window.h"
#include "sales/browse_window.h"
#include "sales/search_window.h"
#include "shell/banner.h"

using namespace plat;

namespace kw {

namespace {
const TFont kPrzycisk{"Tahoma", 13, true, false};
const TFont kArial15{"Arial", 15, true, false};
const TFont kArial11{"Arial", 11, false, false};
// Text colour of the folder caption Label1.
constexpr unsigned kKolorAktywnegoTytulu = 0x0054E3;
}  // namespace

// The controls are laid out and their handlers attached before Created() is called.
TMenuGlowne::TMenuGlowne() : TForm("MenuGlowne") {
    zbudujFormularz();
    Created();
}

void TMenuGlowne::zbudujFormularz() {
    // The edition decides the title, the print-width captions and visibility, GroupBox1 versus
    // Label2, and whether an OnClose handler is installed.
    const bool karta = BiezacaEdycja == Edycja::TylkoKarta;
    SetCaption(karta ? "Kwitownik_VORLAN    ver. 1.0.1" : "Kwitownik_LIVRA    ver. 0.99");
    SetClientSize(1062, 361);
    SetDefaultFont(TFont{"Tahoma", 11});
    SetShowHint(true);
    SetKeyPreview(true);

    PanelMenu.SetBounds(0, 0, 1062, 105);
    PanelMenu.SetBevel(false);
    PanelMenu.SetFont(TFont{"Tahoma", 11, true});
    Image1.SetBounds(0, 0, 1062, 105);
    Image1.SetPicture(ObrazBanera(), true);

    // Every report button shares top 16 and size 129x73. Each left edge is 144 past the previous
    // one (8, 152, 296, …), which gives a 15-pixel gap.
    struct Przycisk {
        TBitBtn& b;
        int left;
        const char* caption;
        const char* hint;
    };
    const Przycisk przyciski[] = {
        {BitBtn1, 8, "Raporty okresowe",
         "Druk raportu okresowego na podstawie danych kopii elektronicznej pojedynczej karty."},
        {BitBtn2, 152, "Łączny raport", "Druk raportu okresowego na podstawie danych kopii elektronicznej wielu kart."},
        {BitBtn3, 296, "Przeglądanie", "Przegląd danych kopii elektronicznej."},
        {BitBtn4, 440, "Wyszukiwanie", "Przeszukiwanie danych kopii elektronicznej."},
        {BitBtn6, 584, "Wyjście", "Zamknięcie programu."},
    };
    for (const auto& p : przyciski) {
        p.b.SetBounds(p.left, 16, 129, 73);
        p.b.SetFont(kPrzycisk);
        p.b.SetCaption(p.caption);
        p.b.SetHint(p.hint);
    }
    BitBtn1.OnClick = [this] { BitBtn1Click(); };
    BitBtn2.OnClick = [this] { BitBtn2Click(); };
    BitBtn3.OnClick = [this] { BitBtn3Click(); };
    BitBtn4.OnClick = [this] { BitBtn4Click(); };
    BitBtn6.OnClick = [this] { BitBtn6Click(); };

    Label1.SetBounds(8, 114, 0, 0);
    Label1.SetFont(kArial15);
    Label1.SetColor(kKolorAktywnegoTytulu);
    Label1.SetCaption("Folder kopii elektronicznej:");
    Edit1.SetBounds(216, 112, 825, 26);
    Edit1.SetFont(kArial15);
    Edit1.SetHint("Ścieżka dostępu do danych kopii elektronicznej.");
    // This default reaches FolderKopiiElektronicznej in FormCreate.
    Edit1.SetText(fs::HomeFolder() + "karty/");
    Edit1.OnChange = [this] { Edit1Change(); };
    Label3.SetBounds(216, 152, 0, 0);
    Label3.SetCaption("Wybierz folder zawierajacy nr unikatowy urządzenia lub folder");
    Label4.SetBounds(216, 168, 0, 0);
    Label4.SetCaption("nadrzędny w którym znajduje się wiele folderów z nr unikatowym.");

    DriveComboBox1.SetBounds(8, 136, 185, 20);
    DriveComboBox1.SetFont(kArial11);
    DriveComboBox1.SetHint("Wybór dysku z danymi kopii elektronicznej.");
    DriveComboBox1.SetDrive(DriveOf(fs::HomeFolder()));
    DriveComboBox1.OnChange = [this] { DriveComboBox1Change(); };
    DriveComboBox1.OnDropDown = [this] { DriveComboBox1DropDown(); };
    DirectoryListBox1.SetBounds(8, 168, 185, 185);
    DirectoryListBox1.SetFont(kArial11);
    DirectoryListBox1.SetItemHeight(16);
    DirectoryListBox1.SetHint("Wybór katalogu z danymi kopii elektronicznej.");
    DirectoryListBox1.OnDblClick = [this] { DirectoryListBox1DblClick(); };
    Label5.SetBounds(208, 336, 0, 0);
    Label5.SetCaption("Numer unikatowy 8 cyfr");

    Button1.SetBounds(216, 195, 217, 49);
    Button1.SetFont(kPrzycisk);
    Button1.SetCaption("Sprawdzenie karty pamięci.");
    Button1.SetHint("Sprawdzenie poprawności danych danej karty pamięci.");
    Button1.OnClick = [this] { Button1Click(); };

    GroupBox1.SetBounds(448, 192, 361, 129);
    GroupBox1.SetCaption("Sprawdzanie numerów kontronych");
    Button3.SetBounds(24, 24, 321, 25);
    Button3.SetFont(kPrzycisk);
    Button3.SetCaption("Ustaw parametry transmisji");
    Button3.OnClick = [this] { Button3Click(); };
    Button2.SetBounds(24, 56, 321, 25);
    Button2.SetFont(kPrzycisk);
    Button2.SetCaption("Numeru kontrolny raportu dobowego");
    Button2.SetHint("Sprawdzenie poprawności danych danej karty pamięci.");
    Button2.OnClick = [this] { Button2Click(); };
    Button4.SetBounds(24, 88, 321, 25);
    Button4.SetFont(kPrzycisk);
    Button4.SetCaption("Numer kontrolny paragonu/faktury");
    Button4.OnClick = [this] { Button4Click(); };

    RadioGroup_WyborUrzadzenia.SetBounds(832, 168, 193, 57);
    RadioGroup_WyborUrzadzenia.SetCaption("Wybierz urządzenie");
    RadioGroup_WyborUrzadzenia.SetItems({"Bez faktur VAT (Mavel, Ferix Ko)", "Z obsługą faktur VAT (Ferix Kox)"});
    // The group is hidden with item 1 chosen, so BitBtn1Click opens TRaportyOkresoweFV while the
    // index stays 1.
    RadioGroup_WyborUrzadzenia.SetItemIndex(1);
    RadioGroup_WyborUrzadzenia.SetVisible(false);

    SzerokoscWydruku.SetBounds(824, 256, 217, 89);
    SzerokoscWydruku.SetCaption("Szerokość wydruku");
    if (karta) {
        SzerokoscWydruku.SetItems({"2 cale", "3 cale"});
    } else {
        SzerokoscWydruku.SetItems({"2 cale ( 42 znaki w wierszu ).", "3 cale ( 57 znaków w wierszu )."});
    }
    // Index 0 matches the 42 characters per line that FormCreate sets.
    SzerokoscWydruku.SetItemIndex(0);
    SzerokoscWydruku.SetVisible(karta);
    SzerokoscWydruku.OnClick = [this] { SzerokoscWydrukuClick(); };
    Label6.SetBounds(544, 152, 0, 0);
    Label6.SetFont(TFont{"Tahoma", 27});
    Label6.SetCaption("Label6");
    Label6.SetVisible(false);

    // The card-only edition has no control-number group and shows its version.
    GroupBox1.SetVisible(!karta);
    Label2.SetCaption("v0.98");
    // Placed after its caption is set, so the measured width fits the text. It sits 8 pixels from
    // the right edge and 6 from the bottom of the 1062x361 client area.
    Label2.SetBounds(1062 - Label2.Width() - 8, 361 - Label2.Height() - 6, 0, 0);
    Label2.SetVisible(karta);

    OnCreate = [this] { FormCreate(); };
    OnShow = [this] { FormShow(); };
    OnKeyPress = [this](char& k) { FormKeyPress(k); };
    // Without this handler, the card-only edition runs nothing on close.
    if (!karta) OnClose = [this](TCloseAction& a) { FormClose(a); };
    SetFixedBorder(true);
    CentreOnDesktop();
}

void TMenuGlowne::FormCreate() {
    // The folder is taken from Edit1 before przywrocFolder is called.
    IloscZnakowWWierszu = 42;
    ShortDateFormat = "dd-MM-yyyy";
    FolderKopiiElektronicznej = Edit1.Text();
    // These two-line captions replace the single-line ones from zbudujFormularz.
    BitBtn2.SetCaption("Łączny raport\nokresowy");
    BitBtn3.SetCaption("Przeglądanie\nsprzedaży");
    BitBtn4.SetCaption("Wyszukiwanie\nsprzedaży");
    przywrocFolder();
}

void TMenuGlowne::FormShow() {
    if (BiezacaEdycja == Edycja::TylkoKarta) {
        // Label6 is hidden but keeps the current line width, as SzerokoscWydrukuClick does.
        Label6.SetCaption(IntToStr(IloscZnakowWWierszu));
        return;
    }
    // TrybLokalny is set to 1 just before the test, so the first branch runs. Button3 is hidden
    // and the other two move up 32 pixels (56→24, 88→56), which shrinks the group from 129 to 97.
    TrybLokalny = 1;
    if (TrybLokalny) {
        Button3.SetVisible(false);
        Button2.SetTop(24);
        Button4.SetTop(56);
        GroupBox1.SetHeight(97);
    } else {
        // The settings file lives in the settings folder, whatever the current folder is.
        WczytajUstawienia();
    }
}

void TMenuGlowne::FormKeyPress(char& key) {
    // 27 is the Escape character; any other key passes through untouched.
    if (key != 27) return;
    if (OwnerYesNo(*this, "Czy na pewno chcesz opuścić program?")) Close();
}

void TMenuGlowne::BitBtn6Click() { Close(); }

void TMenuGlowne::FormClose(TCloseAction&) {
    // Local computation (the only mode this program selects) writes nothing.
    if (TrybLokalny) return;
    // The port handle is closed only when NumerPortu is not -1, and that happens before the
    // settings are saved.
    if (UstawieniaPortu.NumerPortu != -1) ZamknijUchwytPortu();
    ZapiszUstawienia();
}

void TMenuGlowne::ZerujPodswietleniePrzyciskow() {
    // Only the four report buttons are reset; the exit button BitBtn6 keeps its style.
    for (TBitBtn* b : {&BitBtn1, &BitBtn2, &BitBtn3, &BitBtn4}) b->SetFontStyle(true, false);
}

void TMenuGlowne::ZaznaczPrzycisk(TBitBtn& b) {
    ZerujPodswietleniePrzyciskow();
    b.SetFontStyle(true, true);
}

void TMenuGlowne::SzerokoscWydrukuClick() {
    // Item 1 gives 57 characters per line; any other index, including none selected, gives 42.
    IloscZnakowWWierszu = SzerokoscWydruku.ItemIndex() == 1 ? 57 : 42;
    Label6.SetCaption(IntToStr(IloscZnakowWWierszu));
}

bool TMenuGlowne::przygotujFolder() {
    // Works on FolderKopiiElektronicznej, not on Edit1's text, and writes the normalised path back
    // to Edit1 so both match. On a missing folder the normalised text stays in place and the
    // caller stops.
    FolderKopiiElektronicznej = DodajUkosnik(FolderKopiiElektronicznej);
    Edit1.SetText(FolderKopiiElektronicznej);
    if (!fs::DirectoryExists(FolderKopiiElektronicznej)) {
        ShowMessage(
            "Niewłaściwy folder kopii elektronicznej.\r\nWybierz folder kopii elektronicznej jeszcze raz i spróbuj ponownie.");
        return false;
    }
    return true;
}

namespace {

// A new window for each press, shown modally and freed when it returns: its
// work memos may hold a whole period of reports.
template <class Okno>
void PokazNoweOkno() {
    // The unique_ptr destroys the window as soon as ShowModal returns.
    auto okno = std::make_unique<Okno>();
    okno->ShowModal();
}

}  // namespace

void TMenuGlowne::BitBtn1Click() {
    if (!przygotujFolder()) return;
    ZaznaczPrzycisk(BitBtn1);
    // Two separate tests: an index other than 0 or 1 opens nothing.
    if (RadioGroup_WyborUrzadzenia.ItemIndex() == 0) PokazNoweOkno<TRaportyOkresowe>();
    if (RadioGroup_WyborUrzadzenia.ItemIndex() == 1) PokazNoweOkno<TRaportyOkresoweFV>();
}

// The combined-report window asks for the card folders itself: no folder check.
void TMenuGlowne::BitBtn2Click() {
    // The button is still marked pressed, even though no folder is tested.
    ZaznaczPrzycisk(BitBtn2);
    PokazNoweOkno<TRaportyLaczne>();
}

// The windows these buttons open come with their own subsystems.

void TMenuGlowne::BitBtn3Click() {
    if (!przygotujFolder()) return;
    ZaznaczPrzycisk(BitBtn3);
    PokazNoweOkno<TPrzegladanieSprzedazy>();
}

void TMenuGlowne::BitBtn4Click() {
    if (!przygotujFolder()) return;
    ZaznaczPrzycisk(BitBtn4);
    PokazNoweOkno<TWyszukiwanieSprzedazy>();
}

// A press while BiezacyWatekKarty is set returns at once, so at most one worker started here runs
// at a time.
void TMenuGlowne::Button1Click() {
    // A stopped check is still finishing: one check at a time.
    if (BiezacyWatekKarty) return;
    // Edit1 gets the path with one trailing separator, which is the form the field keeps even when
    // the picker later supplies another folder.
    std::string path = DodajUkosnik(Edit1.Text());
    Edit1.SetText(path);
    if (!fs::DirectoryExists(path)) {
        ShowMessage(
            "Niewłaściwy folder kopii elektronicznej.\r\nWybierz folder kopii elektronicznej jeszcze raz i spróbuj ponownie.");
        return;
    }
    // CzyKatalogKarty gets the path without its trailing separator. For example,
    // ".../ABC_12345678.001/" becomes ".../ABC_12345678.001".
    if (!path.empty() && path.back() == fs::Sep) path.pop_back();
    bool ok = CzyKatalogKarty(path);
    if (!ok) {
        // The choice made here serves this check only.
        WybierzFolder->DirectoryListBox1.SetDirectory(path.empty() ? std::string(1, fs::Sep) : path);
        WybierzFolder->ShowModal();
        // Any value other than 1 means the picker was left without a choice, and the command ends
        // with no message.
        if (WybierzFolder->WybranoFolder != 1) return;
        path = WybierzFolder->DirectoryListBox1.Directory();
        // The picked folder is trimmed the same way and tested once more. A second failure falls
        // through to the message below.
        if (!path.empty() && path.back() == fs::Sep) path.pop_back();
        ok = CzyKatalogKarty(path);
    }
    if (!ok) {
        ShowMessage("Katalog \"" + path +
                    "\" nie jest katalogiem nośnika kopii elektronicznej dla urządzenia firmy VORLAN.\r\nKatalog nośnika "
                    "kopii elektronicznej to np.\"C:\\MAGAZYN\\ABC_12345678.001\"");
        return;
    }
    // The worker gets the trimmed path, and its end callback is WatekSprawdzaniaZakonczony.
    BiezacyWatekKarty = new WatekSprawdzaniaKarty(path, true, [this](TThread* w) { WatekSprawdzaniaZakonczony(w); });
    // Enabled again by the worker's end event (which cannot run before this
    // handler reaches the progress window's loop).
    Button1.SetEnabled(false);
    // Modal until the worker's end closes the window or the user stops the check.
    TrwaSpr->ShowModal();
    // The worker may have ended (and freed itself) inside the modal loop.
    if (BiezacyWatekKarty) BiezacyWatekKarty->Terminate();
}

// Clears the running worker and enables the button, so the next press can start a new check.
void TMenuGlowne::WatekSprawdzaniaZakonczony(TThread*) {
    BiezacyWatekKarty = nullptr;
    Button1.SetEnabled(true);
}

namespace {

// The control-number commands: over the serial line the port is open only
// while the window is shown.
void PokazOknoNumeru(TForm& okno) {
    // A true result from OtworzPortPrzedOknem skips both the window and the port close.
    if (OtworzPortPrzedOknem()) return;
    okno.ShowModal();
    ZamknijPortPoOknie();
}

}  // namespace

void TMenuGlowne::Button2Click() { PokazOknoNumeru(*NrKontrolnyRapDobowego); }
void TMenuGlowne::Button3Click() {
    // The port is opened only outside local mode with NumerPortu not -1. A nonzero result from
    // OtworzPortCOM shows the message and skips the window.
    if (!TrybLokalny && UstawieniaPortu.NumerPortu != -1 && OtworzPortCOM(1, UchwytPortu)) {
        ShowMessage("Nie mogę otworzyć portu szeregowego.");
        return;
    }
    ParametryTransmisji->ShowModal();
    ZamknijPortPoOknie();
}
void TMenuGlowne::Button4Click() { PokazOknoNumeru(*NrKontrolnyPar); }

}  // namespace kw

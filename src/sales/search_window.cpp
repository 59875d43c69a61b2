/*
 * Builds the sales search window in code: each control gets fixed design bounds, captions and
 * fonts, and its events are tied to the handlers, after which FormCreate stretches the window to
 * the screen's work area. The constructor makes the optional print-width label first, then the
 * card panel from elementyPanelu, then runs zbudujFormularz, and calls Created() last, so every
 * handler is set by then. FormResize switches between a full-width Memo1 and a narrower Memo1
 * beside the document list. Esc is read twice: key-down sets PrzerwijOperacje for a running load
 * or scan, and key-press closes the window.
 */
#include "sales/search_window.h"

#include <QRect>

#include "platform/app.h"
#include "platform/pictures.h"
#include "reader/globals.h"

using namespace plat;

namespace kw {

namespace {

// kStatus is used by the status labels Label15, Label16 and Label18, and kPogrubiona by Label13.
const TFont kStatus{"Tahoma", 16, true, false};
const TFont kPogrubiona{"Tahoma", 11, true, false};
// Memo1 and ListBox_Paragony share this fixed-pitch font, so tables aligned by padding with spaces
// keep their columns.
const TFont kMemo{"Courier New", 13, false, false};

}  // namespace

// PanelNosnika is initialised after the controls that elementyPanelu points at, because the header
// declares those controls first. Moving their declarations below the panel would hand it pointers
// to controls not yet built. Label_szerokosc exists only when MierzSzerokoscWydruku() is true.
TWyszukiwanieSprzedazy::TWyszukiwanieSprzedazy()
    : TForm("WyszukiwanieSprzedazy"),
      Label_szerokosc(MierzSzerokoscWydruku() ? std::make_unique<TLabel>(this, "Label_szerokosc") : nullptr),
      PanelNosnika(*this, OpcjePaneluWyszukiwania(), elementyPanelu()) {
    zbudujFormularz();
    Created();
}

TWyszukiwanieSprzedazy::~TWyszukiwanieSprzedazy() = default;

// Label_szerokosc.get() is null when the label was not made, and Label18 is passed to the panel as
// the Esc hint.
ElementyOkna TWyszukiwanieSprzedazy::elementyPanelu() {
    ElementyOkna e = ElementyWspolne(*this);
    e.Label_szerokosc = Label_szerokosc.get();
    e.DateTimePicker1 = &DateTimePicker1;
    e.DateTimePicker2 = &DateTimePicker2;
    e.ProgressBar1 = &ProgressBar1;
    e.KlawiszEsc = &Label18;
    return e;
}

void TWyszukiwanieSprzedazy::zbudujFormularz() {
    SetCaption("Wyszukiwanie sprzedaży");
    // These are design bounds only; DopasujRozmiarOkna later resizes the window to the work area.
    SetBounds(174, 165, 1055, 746);
    SetDefaultFont(TFont{"Tahoma", 11});
    SetKeyPreview(true);

    RadioGroup1.SetBounds(416, 8, 257, 129);
    RadioGroup1.SetCaption("Wyszukaj");
    // RadioGroup1Click compares the item index with WgNazwy and the other mode constants, so this
    // item order must match theirs.
    RadioGroup1.SetItems({"wg nazwy towaru", "wg symbolu stawki PTU (A...G)", "wg stawki PTU (%)",
                          "wg nazwy towaru i symbolu PTU", "wg nazwy towaru i stawki PTU"});
    RadioGroup1.SetItemIndex(0);
    RadioGroup1.OnClick = [this] { RadioGroup1Click(); };

    GroupBox3.SetBounds(688, 8, 273, 57);
    GroupBox3.SetCaption("Pokaż sprzedaż dla raportów wykonanych:");
    Label11.SetBounds(8, 28, 0, 0);
    Label11.SetCaption("Od");
    DateTimePicker1.SetBounds(28, 24, 97, 21);
    Label12.SetBounds(140, 28, 0, 0);
    Label12.SetCaption("Do");
    DateTimePicker2.SetBounds(164, 24, 97, 21);

    ComboBox_PTU.SetBounds(688, 80, 49, 21);
    // FormCreate selects the first letter, A.
    for (const char* s : {"A", "B", "C", "D", "E", "F", "G"}) ComboBox_PTU.Add(s);
    Edit_Stawka.SetBounds(752, 80, 57, 21);
    Edit_Stawka.SetMaxLength(5);
    Label14.SetBounds(813, 84, 0, 0);
    Label14.SetCaption("%");

    Label17.SetBounds(416, 148, 0, 0);
    Label17.SetCaption("Nazwa:");
    Edit_Nazwa.SetBounds(464, 144, 385, 21);
    // The limit of 42 characters is the width the result table pads its name column to.
    Edit_Nazwa.SetMaxLength(42);
    Edit_Nazwa.OnChange = [this] { Edit_NazwaChange(); };
    Label13.SetBounds(464, 170, 0, 0);
    Label13.SetFont(kPogrubiona);

    CheckBox_CzescNazwy.SetBounds(416, 192, 385, 17);
    CheckBox_CzescNazwy.SetCaption("Wyszukaj pozycje zawierające wpisany ciąg znaków");
    CheckBox_CzescNazwy.SetChecked(true);
    CheckBox_NazwaWKasie.SetBounds(416, 212, 385, 17);
    CheckBox_NazwaWKasie.SetCaption("Wyszukaj wg nazwy bez znaków nieznaczących");
    CheckBox_NazwaWKasie.OnClick = [this] { CheckBox_NazwaWKasieClick(); };
    CheckBox_PokazParagon.SetBounds(416, 232, 385, 17);
    CheckBox_PokazParagon.SetCaption("Pokaż kopie dokumentów zawierających sprzedaż");
    // Ticking the box reruns the layout at once, showing or hiding the list.
    CheckBox_PokazParagon.OnClick = [this] { FormResize(); };

    BitBtn9.SetBounds(864, 136, 89, 49);
    BitBtn9.SetCaption("Szukaj");
    BitBtn9.SetGlyph(Picture(TPicture::Find), TButtonLayout::GlyphTop);
    BitBtn9.OnClick = [this] { BitBtn9Click(); };
    BitBtn10.SetBounds(960, 136, 89, 49);
    BitBtn10.SetCaption("Drukuj");
    BitBtn10.SetGlyph(Picture(TPicture::Print), TButtonLayout::GlyphTop);
    BitBtn10.OnClick = [this] { BitBtn10Click(); };

    Memo1.SetBounds(5, 310, 1025, 396);
    Memo1.SetFont(kMemo);
    // The list sits where Memo1 starts; FormResize moves Memo1 aside whenever the list is shown.
    ListBox_Paragony.SetBounds(5, 310, 217, 396);
    ListBox_Paragony.SetFont(kMemo);
    ListBox_Paragony.SetVisible(false);
    ListBox_Paragony.OnClick = [this] { ListBox_ParagonyClick(); };

    for (TLabel* l : {&Label15, &Label16}) {
        l->SetAutoSize(false);
        // Label15 and Label16 share the same bounds.
        l->SetBounds(416, 252, 433, 25);
        l->SetAlignment(TAlignment::Center);
        l->SetFont(kStatus);
        l->SetVisible(false);
    }
    Label15.SetCaption("Wczytuję pliki raportów z dysku...");
    Label16.SetCaption("Trwa wyszukiwanie...");
    ProgressBar1.SetBounds(416, 280, 433, 17);
    ProgressBar1.SetVisible(false);
    Label18.SetAutoSize(false);
    Label18.SetBounds(856, 276, 193, 25);
    Label18.SetAlignment(TAlignment::Center);
    Label18.SetFont(kStatus);
    Label18.SetCaption("Klawisz ESC - przerwij.");
    Label18.SetVisible(false);
    // The label is null whenever MierzSzerokoscWydruku() was false, so it is only touched after
    // this check.
    if (Label_szerokosc) {
        Label_szerokosc->SetBounds(976, 16, 0, 0);
        Label_szerokosc->SetCaption("");
    }

    // Tab as the eye reads the search's side: what to seek, the dates, then the buttons.
    // Below them the document list, left of the text.
    SetTabOrder({&RadioGroup1, &DateTimePicker1, &DateTimePicker2, &ComboBox_PTU, &Edit_Stawka, &Edit_Nazwa,
                 &CheckBox_CzescNazwy, &CheckBox_NazwaWKasie, &CheckBox_PokazParagon, &BitBtn9, &BitBtn10,
                 &ListBox_Paragony, &Memo1});

    OnCreate = [this] { FormCreate(); };
    OnShow = [this] { FormShow(); };
    OnResize = [this] { FormResize(); };
    OnClose = [this](TCloseAction& a) { FormClose(a); };
    OnKeyPress = [this](char& k) { FormKeyPress(k); };
    OnKeyDown = [this](int& k) { FormKeyDown(k); };
}

void TWyszukiwanieSprzedazy::FormCreate() {
    Label13.SetCaption("");
    Memo1.Clear();
    Memo1.SetVisible(true);
    DopasujRozmiarOkna();
    ComboBox_PTU.SetItemIndex(0);
    // With item 0 selected, this leaves only the name edit enabled.
    RadioGroup1Click();
    OdblokujPrzyciski();
}

void TWyszukiwanieSprzedazy::FormShow() {
    // Files are opened by absolute paths, so the current folder is left alone.
    // "Odśwież" ends in the card list and the card shown: the card is walked once.
    BitBtn7.Click();
}

void TWyszukiwanieSprzedazy::DopasujRozmiarOkna() {
    const QRect obszar = WorkArea();
    SetBounds(0, 0, obszar.width(), obszar.height());
    // Both controls run from 310 down to 40 short of the window's bottom, so a 1040-high work area
    // gives them a height of 690.
    Memo1.SetBounds(Memo1.Left(), 310, Width() - 30, Height() - 350);
    ListBox_Paragony.SetBounds(ListBox_Paragony.Left(), 310, ListBox_Paragony.Width(), Height() - 350);
}

void TWyszukiwanieSprzedazy::FormResize() {
    if (CheckBox_PokazParagon.Checked()) {
        // With the list shown it spans 5 to 222, so Memo1 starts at 230; a 1920-wide window gives
        // Memo1 a width of 1670.
        Memo1.SetBounds(230, Memo1.Top(), Width() - 250, Height() - 350);
        ListBox_Paragony.SetVisible(true);
    } else {
        ListBox_Paragony.SetVisible(false);
        Memo1.SetBounds(5, Memo1.Top(), Width() - 30, Height() - 350);
    }
    ListBox_Paragony.SetHeight(Height() - 350);
}

// Restores the global copy folder to the one remembered, whatever the window set it to.
void TWyszukiwanieSprzedazy::FormClose(TCloseAction&) { FolderKopiiElektronicznej = ZapamietanyFolderKopii; }

void TWyszukiwanieSprzedazy::FormKeyPress(char& key) {
    // A modal window closes once the running handler has returned.
    if (key == 27) Close();
    // Enter starts a search only from the name or rate edit, and only while the button is on and
    // no search is running.
    if (key == 13 && BitBtn9.Enabled() && !Busy() && (Edit_Nazwa.Focused() || Edit_Stawka.Focused())) BitBtn9Click();
}

void TWyszukiwanieSprzedazy::FormKeyDown(int& key) {
    // Only the flag is set here; loads and scans check it, as WyszukajZestawienie does right after
    // loading.
    if (key == vk::Escape) PrzerwijOperacje = 1;
}

void TWyszukiwanieSprzedazy::RadioGroup1Click() {
    const int tryb = RadioGroup1.ItemIndex();
    // For example, the name-and-letter mode enables the name edit and the letter box and leaves
    // the rate edit off.
    Edit_Nazwa.SetEnabled(tryb == WgNazwy || tryb == WgNazwyISymbolu || tryb == WgNazwyIStawki);
    ComboBox_PTU.SetEnabled(tryb == WgSymbolu || tryb == WgNazwyISymbolu);
    Edit_Stawka.SetEnabled(tryb == WgStawki || tryb == WgNazwyIStawki);
}

void TWyszukiwanieSprzedazy::Edit_NazwaChange() {
    // Label13 is kept current only while the option is ticked, which is why ticking it calls this
    // method at once.
    if (!CheckBox_NazwaWKasie.Checked()) return;
    std::string n = Edit_Nazwa.Text();
    UsunZnakiNieznaczace(n);
    Label13.SetCaption(n);
}

void TWyszukiwanieSprzedazy::CheckBox_NazwaWKasieClick() {
    if (CheckBox_NazwaWKasie.Checked()) {
        Label13.SetEnabled(true);
        Edit_NazwaChange();
    } else {
        Label13.SetEnabled(false);
    }
}

}  // namespace kw

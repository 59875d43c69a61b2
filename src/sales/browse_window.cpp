/*
 * Builds the sales-browsing window: it lays out the report-number, receipt-range and invoice-range
 * controls, the status labels and the memo, and wires each control's event to a handler. The card
 * panel is built first from the window's shared controls and its own progress labels. Its ending
 * callback then lists the card's reports here. Showing the window presses the panel's refresh
 * button, and closing it restores the electronic-copy folder kept in ZapamietanyFolderKopii. The
 * memo follows the window's size, below a fixed 210-pixel band of controls.
 */
#include "sales/browse_window.h"

#include <QRect>

#include "platform/app.h"
#include "platform/pictures.h"
#include "reader/globals.h"
#include "cardview/print_report.h"

using namespace plat;

namespace kw {

namespace {
const TFont kStatus{"Tahoma", 16, true, false};
const TFont kMemo{"Courier New", 13, false, false};
}  // namespace

// PanelNosnika is built in the initializer, before zbudujFormularz, so elementyPanelu only hands
// it addresses and a callback; the layout and captions come afterwards.
TPrzegladanieSprzedazy::TPrzegladanieSprzedazy()
    : TForm("PrzegladanieSprzedazy"), PanelNosnika(*this, OpcjePaneluPrzegladania(), elementyPanelu()) {
    zbudujFormularz();
    Created();
}

TPrzegladanieSprzedazy::~TPrzegladanieSprzedazy() = default;

ElementyOkna TPrzegladanieSprzedazy::elementyPanelu() {
    ElementyOkna e = ElementyWspolne(*this);
    e.Label_szerokosc = &Label_szerokosc;
    e.ProgressBar1 = &ProgressBar1;
    e.KlawiszEsc = &Label18;
    // Runs when the panel has finished reading the card, filling ComboBox1 with that card's report
    // numbers.
    e.Ogon = [this] { PokazRaportyKarty(); };
    return e;
}

void TPrzegladanieSprzedazy::zbudujFormularz() {
    SetCaption("Przeglądanie sprzedaży");
    SetClientSize(1125, 640);
    SetDefaultFont(TFont{"Tahoma", 11});
    SetKeyPreview(true);

    GroupBox3.SetBounds(416, 8, 401, 193);
    GroupBox3.SetCaption("Raport fiskalny");
    Label12.SetBounds(8, 24, 0, 0);
    Label12.SetCaption("Numer raportu:");
    ComboBox1.SetBounds(96, 20, 81, 21);
    ComboBox1.OnChange = [this] { ComboBox1Change(); };
    CheckBox1.SetBounds(208, 22, 185, 17);
    CheckBox1.SetCaption("Pokaż tylko raport");
    CheckBox1.OnClick = [this] { CheckBox1Click(); };

    struct Zakres {
        TGroupBox& grupa;
        int lewo;
        const char* tytul;
        TCheckBox& rodzaj;
        TLabel& od;
        TComboBox& pierwszy;
        TLabel& do_;
        TComboBox& ostatni;
    };
    // Both range boxes share one layout, and only the box's left edge and title differ: 8 and 204.
    // A box is 189 wide, so this leaves a 7-pixel gap between them.
    const Zakres zakresy[] = {{GroupBox4, 8, "Paragony", CheckBox_Paragony, Label11, ComboBox2, Label13, ComboBox3},
                              {GroupBox5, 204, "Faktury", CheckBox_Faktury, Label16, ComboBox4, Label17, ComboBox5}};
    for (const Zakres& z : zakresy) {
        z.grupa.SetBounds(z.lewo, 52, 189, 57);
        z.grupa.SetCaption(z.tytul);
        z.rodzaj.SetBounds(8, 26, 17, 17);
        z.od.SetBounds(28, 28, 0, 0);
        z.od.SetCaption("Od:");
        z.pierwszy.SetBounds(50, 24, 57, 21);
        z.do_.SetBounds(110, 28, 0, 0);
        z.do_.SetCaption("do:");
        z.ostatni.SetBounds(130, 24, 53, 21);
    }
    // Only receipts start checked, so exactly one document kind is chosen from the start.
    CheckBox_Paragony.SetChecked(true);
    CheckBox_Paragony.OnClick = [this] { CheckBox_ParagonyClick(); };
    CheckBox_Faktury.OnClick = [this] { CheckBox_FakturyClick(); };

    CheckBox3.SetBounds(8, 124, 385, 17);
    CheckBox3.SetCaption("Pokaż wydruki niefisklane jeśli wystąpią");
    Label22.SetBounds(26, 142, 0, 0);
    Label22.SetCaption(" pomiędzy dokumentami z danego zakresu.");

    BitBtn9.SetBounds(840, 16, 89, 49);
    BitBtn9.SetCaption("Pokaż");
    BitBtn9.SetGlyph(Picture(TPicture::Show), TButtonLayout::GlyphTop);
    BitBtn9.OnClick = [this] { BitBtn9Click(); };
    BitBtn10.SetBounds(944, 16, 89, 49);
    BitBtn10.SetCaption("Drukuj");
    BitBtn10.SetGlyph(Picture(TPicture::Print), TButtonLayout::GlyphTop);
    BitBtn10.OnClick = [this] { BitBtn10Click(); };

    // Both labels take the same place and start hidden, so at most one loading message is seen
    // there at a time.
    for (TLabel* l : {&Label14, &Label15}) {
        l->SetAutoSize(false);
        l->SetBounds(784, 96, 321, 33);
        l->SetAlignment(TAlignment::Center);
        l->SetFont(kStatus);
        l->SetVisible(false);
    }
    Label14.SetCaption("Wczytuję pliki raportów z dysku...");
    Label15.SetCaption("Analizuję raporty...");
    ProgressBar1.SetBounds(784, 136, 321, 17);
    ProgressBar1.SetVisible(false);
    Label18.SetAutoSize(false);
    Label18.SetBounds(784, 156, 321, 25);
    Label18.SetAlignment(TAlignment::Center);
    Label18.SetFont(kStatus);
    Label18.SetCaption("Klawisz ESC - przerwij.");
    Label18.SetVisible(false);
    Label_szerokosc.SetBounds(832, 176, 0, 0);
    Label_szerokosc.SetCaption("");
    // The card-only edition's window has no such label: the width is the user's choice.
    Label_szerokosc.SetVisible(MierzSzerokoscWydruku());

    Memo1.SetBounds(13, 210, 1095, 390);
    Memo1.SetFont(kMemo);

    OnCreate = [this] { FormCreate(); };
    OnShow = [this] { FormShow(); };
    OnResize = [this] { FormResize(); };
    OnClose = [this](TCloseAction& a) { FormClose(a); };
    OnKeyPress = [this](char& k) { FormKeyPress(k); };
}

void TPrzegladanieSprzedazy::FormCreate() {
    Memo1.Clear();
    Memo1.SetVisible(true);
    DopasujRozmiarOkna();
}

void TPrzegladanieSprzedazy::DopasujRozmiarOkna() {
    const QRect obszar = WorkArea();
    SetBounds(0, 0, obszar.width(), obszar.height());
    // The memo keeps 13 pixels on the left and the 210-pixel control band above it. For example, a
    // 1280×1000 work area gives a memo of 1250×750.
    Memo1.SetBounds(13, 210, Width() - 30, Height() - 250);
}

// Uses the same margins as DopasujRozmiarOkna, so a resize keeps the memo's edges where the first
// fit put them.
void TPrzegladanieSprzedazy::FormResize() {
    Memo1.SetWidth(Width() - 30);
    Memo1.SetHeight(Height() - 250);
}

void TPrzegladanieSprzedazy::FormShow() {
    // Files are opened by absolute paths, so the current folder is left alone.
    BitBtn7.Click();
}

void TPrzegladanieSprzedazy::FormKeyPress(char& key) {
    // A modal window closes once the running handler has returned.
    if (key == 27) Close();
}

// Puts back the global copy folder that was saved in ZapamietanyFolderKopii, whatever the panel
// set while browsing.
void TPrzegladanieSprzedazy::FormClose(TCloseAction&) { FolderKopiiElektronicznej = ZapamietanyFolderKopii; }

void TPrzegladanieSprzedazy::CheckBox1Click() {
    // The range controls are disabled only when "Pokaż tylko raport" is checked and ComboBox2
    // lists some receipt number. With an empty receipt list they stay enabled even when the box is
    // checked.
    const bool wlacz = !(CheckBox1.Checked() && ComboBox2.Count() > 0);
    for (TControl* c : {static_cast<TControl*>(&ComboBox2), static_cast<TControl*>(&ComboBox3),
                        static_cast<TControl*>(&CheckBox3), static_cast<TControl*>(&ComboBox4),
                        static_cast<TControl*>(&ComboBox5)})
        c->SetEnabled(wlacz);
}

// Setting the other box runs its handler, which then finds nothing to change:
// exactly one kind is chosen at all times.
void TPrzegladanieSprzedazy::CheckBox_ParagonyClick() { CheckBox_Faktury.SetChecked(!CheckBox_Paragony.Checked()); }
void TPrzegladanieSprzedazy::CheckBox_FakturyClick() { CheckBox_Paragony.SetChecked(!CheckBox_Faktury.Checked()); }

// Prints the lines shown in the memo through the print dialog, using the browsing print settings.
void TPrzegladanieSprzedazy::BitBtn10Click() { DrukujRaport(PrintDialog1, Memo1.Lines, DrukPrzegladania); }

}  // namespace kw

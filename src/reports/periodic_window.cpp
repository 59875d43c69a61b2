/*
 * Builds and runs the periodic-report window that serves both variants. The constructor picks the
 * window name and the card-panel options from Wariant, lays out the controls in zbudujFormularz
 * and wires the handlers. The card panel gets pointers to this window's controls and state through
 * elementyPanelu, so it writes straight into members here. Tekst, StanOkna and SzukanieKarty pass
 * the report build the same members, including PrzerwijOperacje, which FormKeyDown sets on Esc.
 * Budowa, WygladBudowania and WygladSpoczynku switch between the building look and the idle look.
 */
#include "reports/periodic_window.h"

#include <QRect>

#include "platform/app.h"
#include "platform/pictures.h"
#include "reader/globals.h"
#include "reader/loop_progress.h"

using namespace plat;

namespace kw {


namespace {

// Shared by Label13, Label11 and Label14, the status lines shown during a build.
const TFont kStatus{"Tahoma", 16, true, false};
// A fixed-width font, so report lines padded to 42 columns keep their columns in Memo1.
const TFont kMemo{"Courier New", 13, false, false};

// Only OkresoweFV gets the invoice panel options; every other variant gets the plain ones.
OpcjePanelu opcjePanelu(WariantRaportu w) {
    return w == WariantRaportu::OkresoweFV ? OpcjePaneluOkresowegoFV() : OpcjePaneluOkresowego();
}

const char* nazwaOkna(WariantRaportu w) {
    return w == WariantRaportu::OkresoweFV ? "RaportyOkresoweFV" : "RaportyOkresowe";
}

}  // namespace

// The default constructor is the invoice window; the protected constructor lets TRaportyOkresowe
// pass Okresowe.
TRaportyOkresoweFV::TRaportyOkresoweFV() : TRaportyOkresoweFV(WariantRaportu::OkresoweFV) {}

// elementyPanelu reads Wariant through ZFakturami and takes the addresses of controls. It
// therefore relies on Wariant and those controls being declared, and so built, before
// PanelNosnika. The layout and handlers are set before Created is called.
TRaportyOkresoweFV::TRaportyOkresoweFV(WariantRaportu wariant)
    : TForm(nazwaOkna(wariant)),
      Wariant(wariant),
      PanelNosnika(*this, opcjePanelu(wariant), elementyPanelu()) {
    zbudujFormularz();
    Created();
}

TRaportyOkresoweFV::~TRaportyOkresoweFV() = default;

TRaportyOkresowe::TRaportyOkresowe() : TRaportyOkresoweFV(WariantRaportu::Okresowe) {}

// Pointers, not copies: the panel writes WybranyNumerUnikatowy and PrzekroczonoLimitZerowanRAM of
// this window. KlawiszEsc stays null in the invoice-less window, so no Esc label is handed over
// there.
ElementyOkna TRaportyOkresoweFV::elementyPanelu() {
    ElementyOkna e = ElementyWspolne(*this);
    e.WybranyNumerUnikatowy = &WybranyNumerUnikatowy;
    e.PrzekroczonoLimitZerowanRAM = &PrzekroczonoLimitZerowanRAM;
    e.Label_szerokosc = &Label_szerokosc;
    e.ProgressBar1 = &ProgressBar1;
    e.KlawiszEsc = ZFakturami() ? &Label14 : nullptr;
    e.ComboBox3 = &ComboBox3;
    e.ComboBox6 = &ComboBox6;
    e.ComboBox7 = &ComboBox7;
    e.DateTimePicker1 = &DateTimePicker1;
    e.DateTimePicker2 = &DateTimePicker2;
    e.KontrolkiRaportu = {&RadioGroup1, &RadioGroup2, &BitBtn9,         &BitBtn10,
                          &ComboBox3,   &ComboBox6,   &ComboBox7,       &DateTimePicker1,
                          &DateTimePicker2};
    return e;
}

void TRaportyOkresoweFV::zbudujFormularz() {
    const bool fv = ZFakturami();
    SetCaption(fv ? "Raporty okresowe FV" : "Raporty okresowe");
    SetClientSize(fv ? 1131 : 1133, fv ? 780 : 706);
    SetDefaultFont(TFont{"Tahoma", 11});
    SetKeyPreview(true);
    SetShowHint(fv);

    RadioGroup1.SetBounds(424, 8, 313, 137);
    if (fv) {
        RadioGroup1.SetCaption("Typ raportu okresowego");
        RadioGroup1.SetItems({"miesięczny", "wg daty", "wg nr raportu"});
    } else {
        RadioGroup1.SetCaption("Typ");
        RadioGroup1.SetItems({"miesięczny", "okresowy", "wg raportów"});
    }
    // Index 0 (monthly) matches the enabled states set below: only ComboBox3 is on, as
    // RadioGroup1Click would leave it for index 0.
    RadioGroup1.SetItemIndex(0);
    RadioGroup1.OnClick = [this] { RadioGroup1Click(); };

    ComboBox3.SetBounds(536, 24, 81, 21);
    DateTimePicker1.SetBounds(536, 64, 81, 21);
    DateTimePicker1.SetEnabled(false);
    DateTimePicker2.SetBounds(632, 64, 81, 21);
    DateTimePicker2.SetEnabled(false);
    ComboBox6.SetBounds(536, 104, 81, 21);
    ComboBox6.SetEnabled(false);
    ComboBox7.SetBounds(632, 104, 81, 21);
    ComboBox7.SetEnabled(false);

    RadioGroup2.SetBounds(744, 8, 153, 73);
    RadioGroup2.SetCaption(fv ? "Rodzaj raportu okresowego" : "Rodzaj");
    RadioGroup2.SetItems({"skrócony", "pełny"});
    RadioGroup2.SetItemIndex(0);

    BitBtn9.SetBounds(536, 152, 89, 49);
    BitBtn9.SetCaption("Pokaż");
    BitBtn9.SetGlyph(Picture(TPicture::Show), TButtonLayout::GlyphTop);
    BitBtn9.OnClick = [this] { BitBtn9Click(); };
    BitBtn10.SetBounds(648, 152, 89, 49);
    BitBtn10.SetCaption("Drukuj");
    BitBtn10.SetGlyph(Picture(TPicture::Print), TButtonLayout::GlyphTop);
    BitBtn10.OnClick = [this] { BitBtn10Click(); };
    if (fv) {
        BitBtn9.SetHint("Wyświetl raport okresowy z zadanego zakresu.");
        BitBtn10.SetHint("Drukuj raport okresowy z zadanego zakresu.");
    }

    Memo1.SetBounds(8, 216, 1033, 497);
    Memo1.SetFont(kMemo);

    ProgressBar1.SetBounds(760, 128, 321, 17);
    ProgressBar1.SetVisible(false);
    // Both labels get the same rectangle just above the progress bar (y 96 to 129, bar at 128).
    // Whichever is visible is the one that reads.
    for (TLabel* l : {&Label13, &Label11}) {
        l->SetAutoSize(false);
        l->SetBounds(760, 96, 321, 33);
        l->SetAlignment(TAlignment::Center);
        l->SetFont(kStatus);
        l->SetVisible(false);
    }
    Label13.SetCaption("Wczytuję pliki raportów z dysku...");
    Label11.SetCaption("Analizuję raporty...");
    Label14.SetAutoSize(false);
    Label14.SetBounds(765, 188, 316, 25);
    Label14.SetAlignment(TAlignment::Center);
    Label14.SetFont(kStatus);
    Label14.SetCaption("Klawisz ESC - przerwij.");
    Label14.SetVisible(false);
    Label_szerokosc.SetBounds(907, 16, 0, 0);
    Label_szerokosc.SetCaption("");
    // The card-only edition keeps the width chosen in the main window and shows none.
    Label_szerokosc.SetVisible(MierzSzerokoscWydruku());
    // Tab as the eye reads: each report type with its range, the kind, then the buttons.
    SetTabOrder({&RadioGroup1, &ComboBox3, &DateTimePicker1, &DateTimePicker2, &ComboBox6, &ComboBox7, &RadioGroup2,
                 &BitBtn9, &BitBtn10});

    OnCreate = [this] { FormCreate(); };
    OnShow = [this] { FormShow(); };
    OnResize = [this] { FormResize(); };
    OnClose = [this](TCloseAction& a) { FormClose(a); };
    OnKeyPress = [this](char& k) { FormKeyPress(k); };
    // Only the invoice window turns Esc into the abort flag; in the other one Esc only closes
    // through FormKeyPress.
    if (fv) OnKeyDown = [this](int& k) { FormKeyDown(k); };
}

// The invoice state is reset only in the invoice window. The rest runs in both, and the window
// then fills the work area.
void TRaportyOkresoweFV::FormCreate() {
    if (ZFakturami()) {
        ZawieraFaktury = false;
        for (auto& f : FlagiStawekPTU) f = 0;
        BrakujaceNumeryRaportow.clear();
    }
    Memo1.Clear();
    ProgressBar1.SetVisible(false);
    if (ZFakturami()) Label14.SetVisible(false);
    Memo1.SetVisible(true);
    DopasujRozmiarOkna();
}

// Memo1 keeps 30 px less width and 255 px less height than the window, leaving room for the
// controls above it, which start at y 216. A work area of 1920x1040 gives a memo of 1890x785.
void TRaportyOkresoweFV::DopasujRozmiarOkna() {
    const QRect obszar = WorkArea();
    SetBounds(0, 0, obszar.width(), obszar.height());
    Memo1.SetWidth(Width() - 30);
    Memo1.SetHeight(Height() - 255);
}

// The same arithmetic as DopasujRozmiarOkna, so the memo follows every resize.
void TRaportyOkresoweFV::FormResize() {
    Memo1.SetWidth(Width() - 30);
    Memo1.SetHeight(Height() - 255);
}

void TRaportyOkresoweFV::FormShow() {
    // Files are opened by absolute paths, so the current folder is left alone.
    if (ZFakturami()) {
        // Saved here so that FormClose can put the folder back.
        ZapamietanyFolderKopii = FolderKopiiElektronicznej;
    } else {
        CentreOnDesktop();
    }
    // Presses the card panel's "Odśwież", so the card lists are filled again at every show.
    BitBtn7.Click();
}

// Only sets the flag. The build loops read it through the pointers handed out by Tekst, StanOkna
// and SzukanieKarty.
void TRaportyOkresoweFV::FormKeyDown(int& key) {
    if (key == vk::Escape) PrzerwijOperacje = 1;
}

void TRaportyOkresoweFV::FormKeyPress(char& key) {
    // A modal window closes once the running handler has returned.
    if (key == 27) Close();
}

void TRaportyOkresoweFV::FormClose(TCloseAction&) { FolderKopiiElektronicznej = ZapamietanyFolderKopii; }

// Exactly one range group is enabled: 0 gives the month combo, 1 both date pickers, 2 both number
// combos. Any other index disables them all.
void TRaportyOkresoweFV::RadioGroup1Click() {
    const int i = RadioGroup1.ItemIndex();
    ComboBox3.SetEnabled(i == 0);
    DateTimePicker1.SetEnabled(i == 1);
    DateTimePicker2.SetEnabled(i == 1);
    ComboBox6.SetEnabled(i == 2);
    ComboBox7.SetEnabled(i == 2);
}

void TRaportyOkresoweFV::BitBtn10Click() { DrukujRaport(Memo1); }

void TRaportyOkresoweFV::DrukujRaport(TLineMemo& memo) {
    // Printing processes no messages, so nothing else can start meanwhile.
    kw::DrukujRaport(PrintDialog1, memo.Lines, ZFakturami() ? DrukOkresowyFV : DrukOkresowy);
}

OknoRaportu TRaportyOkresoweFV::StanOkna() { return Tekst().StanOkna(); }

// A fresh bundle is built at each call. The label block takes the card numbers, the period and the
// first and last report numbers as their texts read at that moment.
raport::OknoTekstu TRaportyOkresoweFV::Tekst() {
    return raport::OknoTekstu{Wariant,
                              Memo1,
                              ProgressBar1,
                              Label11,
                              &MemoNaglowek,
                              FlagiStawekPTU,
                              ZmianaStawkiPTU,
                              ZawieraFaktury,
                              PrzekroczonoLimitZerowanRAM,
                              BrakujaceNumeryRaportow,
                              NumerRaportuOd,
                              NumerRaportuDo,
                              WybranyNumerUnikatowy,
                              PrzerwijOperacje,
                              raport::BlokEtykiety{ComboBox_NumerNosnika.Text(), ComboBox_NumerUnikatowy.Text(),
                                                   Label10.Caption(), Label7.Caption(), Label8.Caption()}};
}

// The invoice-less search has no Esc label and no stop callback. The invoice search shows Label14
// and asks raport::Przerwac about PrzerwijOperacje.
TSzukanieKarty TRaportyOkresoweFV::SzukanieKarty() {
    if (!ZFakturami()) return TSzukanieKarty(*this, {&ProgressBar1, nullptr}, {});
    return TSzukanieKarty(*this, {&ProgressBar1, &Label14}, [this] { return raport::Przerwac(&PrzerwijOperacje); });
}

// The building look is applied now, and TBusyScope runs WygladSpoczynku when the returned scope
// ends.
TBusyScope TRaportyOkresoweFV::Budowa() {
    WygladBudowania();
    return TBusyScope(*this, [this] { WygladSpoczynku(); });
}

void TRaportyOkresoweFV::WygladBudowania() {
    Memo1.SetVisible(false);
    ProgressBar1.SetVisible(true);
    if (ZFakturami()) Label14.SetVisible(true);
    Label13.SetVisible(true);
}

// All three status labels are hidden whatever the variant, so the idle look is the same after
// either build.
void TRaportyOkresoweFV::WygladSpoczynku() {
    ProgressBar1.SetVisible(false);
    Memo1.SetVisible(true);
    Label11.SetVisible(false);
    Label13.SetVisible(false);
    Label14.SetVisible(false);
}

}  // namespace kw

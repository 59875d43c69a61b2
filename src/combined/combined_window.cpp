/*
 * Builds the combined-report window and keeps the state its steps share. StanLacznych holds one
 * state object for the whole program, read by every window and partly reset by FormShow and the
 * wizard; ZerujStanLacznych replaces it whole. The constructor lays out the controls, wires the
 * handlers and opens the folder list on the first folder from FolderyNaStart that the list
 * accepts. SzukajPlikowKarty lists a card's report files into UkrytyListBox, sorted, with the
 * running step's search options, and does not list the same folder twice until folderListy_ is
 * cleared.
 */
#include "combined/combined_window.h"

#include <QRect>

#include "platform/app.h"
#include "platform/dialogs.h"
#include "core/errors.h"
#include "core/fs.h"
#include "platform/pictures.h"
#include "reader/globals.h"
#include "reader/loop_progress.h"
#include "reader/print_width.h"
#include "cardview/print_report.h"

using namespace plat;

namespace kw {

namespace {
const TFont kStatus{"Tahoma", 16, true, false};
const TFont kMemo{"Courier New", 13, false, false};
const TFont kFolder{"Arial", 19, true, false};
}  // namespace

StanRaportowLacznych& StanLacznych() {
    // Function-local static: built on first call and shared by every instance of the window.
    static StanRaportowLacznych stan;
    return stan;
}

// Assigning a default-built state zeroes every field, the PTU arrays and the stop flag included.
void ZerujStanLacznych() { StanLacznych() = StanRaportowLacznych{}; }

// Where the folder list opens, the first of these it can show: the folder
// chosen in the main window, or the card folder last given here while the
// main window's choice has stayed as it was then; else the home folder.
std::vector<std::string> TRaportyLaczne::FolderyNaStart() {
    const StanRaportowLacznych& s = StanLacznych();
    std::vector<std::string> v{FolderKopiiElektronicznej};
    if (!s.OstatniPodanyFolder.empty()) {
        const bool tenSamWybor = s.FolderGlownyPrzyPodaniu == FolderKopiiElektronicznej;
        // With a remembered folder and an unchanged main choice the order is remembered, main,
        // home, root; if the main choice changed, it is main, remembered, home, root.
        v.insert(tenSamWybor ? v.begin() : v.end(), s.OstatniPodanyFolder);
    }
    v.insert(v.end(), {fs::HomeFolder(), "/"});
    return v;
}

TRaportyLaczne::TRaportyLaczne() : TForm("RaportyLaczne") {
    zbudujFormularz();
    Created();
}

TRaportyLaczne::~TRaportyLaczne() = default;

void TRaportyLaczne::zbudujFormularz() {
    SetCaption("Łączny raport okresowy");
    SetClientSize(1000, 700);
    SetDefaultFont(TFont{"Tahoma", 11});
    SetKeyPreview(true);

    DriveComboBox1.SetBounds(8, 8, 305, 19);
    DriveComboBox1.OnChange = [this] { DriveComboBox1Change(); };
    DriveComboBox1.OnDropDown = [this] { DriveComboBox1DropDown(); };
    DirectoryListBox1.SetBounds(8, 32, 305, 209);
    DirectoryListBox1.SetItemHeight(16);
    DirectoryListBox1.OnChange = [this] { DirectoryListBox1Change(); };
    DirectoryListBox1.OnDblClick = [this] { DirectoryListBox1Change(); };
    for (const std::string& folder : FolderyNaStart()) {
        // A folder the list refuses throws; the loop then tries the next one and stops at the
        // first that is accepted.
        try {
            DirectoryListBox1.SetDirectory(folder);
            break;
        } catch (const Exception&) {
        }
    }
    // The drive box follows whichever folder the list actually accepted.
    DriveComboBox1.SetDrive(DriveOf(DirectoryListBox1.Directory()));

    Label3.SetBounds(328, 8, 600, 23);
    Label3.SetFont(kFolder);

    Panel1.SetBounds(328, 40, 433, 105);
    Label1.SetAutoSize(false);
    Label1.SetBounds(8, 8, 417, 49);
    Label1.SetCaption("Instrukcje");
    BitBtn1.SetBounds(320, 64, 105, 33);
    BitBtn1.SetCaption("Dalej   ");
    BitBtn1.SetGlyph(Picture(TPicture::Next), TButtonLayout::GlyphRight);
    BitBtn1.OnClick = [this] { BitBtn1Click(); };

    RadioGroup2.SetBounds(776, 40, 137, 65);
    RadioGroup2.SetCaption("Rodzaj");
    RadioGroup2.SetItems({"skrócony", "pełny"});
    RadioGroup2.SetItemIndex(0);

    BitBtn10.SetBounds(776, 112, 137, 33);
    BitBtn10.SetCaption("Drukuj");
    BitBtn10.SetGlyph(Picture(TPicture::Print), TButtonLayout::GlyphTop);
    BitBtn10.OnClick = [this] { BitBtn10Click(); };

    Memo1.SetFont(kMemo);
    // "Rodzaj" stands above "Drukuj": chosen before the report is printed.
    SetTabOrder({&DriveComboBox1, &DirectoryListBox1, &BitBtn1, &RadioGroup2, &BitBtn10, &Memo1});

    Label_szerokosc.SetBounds(928, 48, 0, 0);
    Label_szerokosc.SetCaption("");
    // The card-only edition keeps the width chosen in the main window and shows none.
    Label_szerokosc.SetVisible(MierzSzerokoscWydruku());

    // The status labels have fixed size and start hidden; the steps show them only while they run.
    for (TLabel* l : {&Label11, &Label13, &Label2}) {
        l->SetAutoSize(false);
        l->SetAlignment(TAlignment::Center);
        l->SetFont(kStatus);
        l->SetVisible(false);
    }
    // Label11 and Label13 share the same bounds above the progress bar.
    Label11.SetBounds(328, 152, 433, 25);
    Label11.SetCaption("Analizuję raporty...");
    Label13.SetBounds(328, 152, 433, 25);
    Label13.SetCaption("Wczytuję pliki raportów z dysku...");
    Label2.SetBounds(328, 204, 433, 25);
    Label2.SetCaption("Klawisz ESC - przerwij.");
    ProgressBar1.SetBounds(328, 180, 433, 17);
    ProgressBar1.SetVisible(false);

    OnCreate = [this] { FormCreate(); };
    OnShow = [this] { FormShow(); };
    OnResize = [this] { FormResize(); };
    OnKeyDown = [this](int& k) { FormKeyDown(k); };
    OnKeyPress = [this](char& k) { FormKeyPress(k); };
}

void TRaportyLaczne::FormCreate() {
    Memo1.Clear();
    Memo1.SetVisible(true);
    // The window is sized first so that FormResize places Memo1. DirectoryListBox1Change then
    // makes Label3 and WskazanyFolder match the list.
    DopasujRozmiarOkna();
    DirectoryListBox1Change();
}

void TRaportyLaczne::DopasujRozmiarOkna() {
    const QRect obszar = WorkArea();
    // Fills the work area, 30 pixels shorter than it.
    SetBounds(0, 0, obszar.width(), obszar.height() - 30);
    FormResize();
}

// Memo1 fills the window below y=250; a 1920x1050 window, for example, gives a 1890x750 memo.
void TRaportyLaczne::FormResize() { Memo1.SetBounds(8, 250, Width() - 30, Height() - 300); }

void TRaportyLaczne::FormShow() {
    StanRaportowLacznych& s = StanLacznych();
    Label1.SetCaption("Wybierz folder zawierający dane ostatniego nośnika.");
    // Every showing starts the wizard at its first state. The other shared fields keep what the
    // last window left.
    s.NumerBiezacegoNosnika = 0;
    s.StanKreatora = 0;
}

void TRaportyLaczne::FormKeyDown(int& key) {
    // Setting the shared stop flag is how running loops learn to stop: they are given its address,
    // for example through PostepPetli.
    if (key == vk::Escape) StanLacznych().PrzerwijOperacje = 1;
}

void TRaportyLaczne::FormKeyPress(char& key) {
    // A modal window closes once the running step has returned.
    if (key == 27) Close();
}

void TRaportyLaczne::DirectoryListBox1Change() {
    StanLacznych().WskazanyFolder = DirectoryListBox1.Directory();
    Label3.SetCaption(StanLacznych().WskazanyFolder);
}

void TRaportyLaczne::DriveComboBox1Change() {
    // The list is re-read even when the drive cannot be entered, so Label3 and WskazanyFolder stay
    // in step with it.
    if (!MoveToDrive(DriveComboBox1, DirectoryListBox1)) ShowMessage("Brak dysku w napędzie!");
    DirectoryListBox1Change();
}

void TRaportyLaczne::DriveComboBox1DropDown() {
    // The box has rebuilt its list from the volumes mounted now, keeping its choice.
}

void TRaportyLaczne::BitBtn10Click() { DrukujRaport(Memo1); }

void TRaportyLaczne::DrukujRaport(TLineMemo& memo) { kw::DrukujRaport(PrintDialog1, memo.Lines, DrukOkresowy); }

OpcjeSzukania TRaportyLaczne::Szukanie(const std::string& folderKarty) {
    OpcjeSzukania o;
    o.mierzSzerokosc = MierzSzerokoscWydruku();
    o.katalogKarty = folderKarty;
    return o;
}

void TRaportyLaczne::SzukajPlikowKarty(const std::string& folder) {
    // Returns early when the same folder was already listed in this step. Trailing separators are
    // dropped, so "/a/b/" and "/a/b" count as one folder.
    if (!folderListy_.empty() && folderListy_ == fs::ExcludeTrailingSep(folder)) return;
    // Cleared before the search, so a search that throws leaves no folder marked as listed.
    folderListy_.clear();
    UkrytyListBox.Clear();
    OpcjeSzukania o = Szukanie(folder);
    // The running step's search look may adjust the options, for example to watch for Esc.
    if (szukanie_) o = szukanie_->Opcje(std::move(o));
    wynikListy_ = SzukajPliku(folder, UkrytyListBox, o);
    // Sorting puts the highest-named report file last, which is where the open-card range is read
    // from.
    UkrytyListBox.SetSorted(true);
    // The width measured from these files becomes the program's.
    UstawSzerokosc(wynikListy_, &Label_szerokosc);
    folderListy_ = fs::ExcludeTrailingSep(folder);
}

void TRaportyLaczne::krokSzukania() const {
    // Outside a step szukanie_ is null, so this does nothing.
    if (szukanie_) szukanie_->Krok();
}

}  // namespace kw

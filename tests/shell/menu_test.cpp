/*
 * Tests of the main menu window: at start it restores the folder remembered under Options/Path or
 * falls back to the home folder, and it writes the path back only on a double-click in the folder
 * list. Also covered are the drive choice undoing itself on a dead drive, leaving on Esc, the
 * layout each edition shows, and the report buttons. Each test drives the window through the
 * harness, whose dialogs log every message and close each modal window with the handler registered
 * by name. Underlines on the report buttons mark which one last opened a window.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QListWidget>

#include "platform/app.h"
#include "core/fs.h"
#include "core/text.h"
#include "reader/globals.h"
#include "scripted.h"
#include "combined/combined_window.h"
#include "reports/periodic_window.h"
#include "sales/browse_window.h"
#include "shell/menu.h"

using namespace plat;
using kw::TMenuGlowne;

namespace {

// Each test starts in the serial-link edition with the default volume query and an empty
// remembered path, so the window falls back unless a test writes a path first.
struct ShellTest : ::testing::Test {
    kwtest::Harness h;
    // Every folder a test makes lies under this temporary root.
    std::string root = kwtest::TempDir();
    void SetUp() override {
        kw::BiezacaEdycja = kw::Edycja::LaczeSzeregowe;
        SetVolumeQuery({});
        QSettingsClear();
    }
    // Only the volume query is reset here; a test that sets drives, the edition or the work area
    // puts them back itself.
    void TearDown() override { SetVolumeQuery({}); }
    // Writes an empty value rather than removing the key, so a later ReadString with a default of
    // "none" returns "" until the window writes a path.
    static void QSettingsClear() { kw::RejestrUstawien().WriteString("Options", "Path", ""); }
    // The folder is made under its native name but returned in program form. A failing ::mkdir is
    // ignored, so making an existing folder again is harmless.
    std::string mkdir(const std::string& rel) {
        const std::string p = fs::Join(root, rel);
        ::mkdir(fs::Native(p).c_str(), 0755);
        return p;
    }
};

}  // namespace

// Runs of trailing separators collapse to one, for example "/karty///" to "/karty/". The root
// stays "/", an empty path stays empty, and a relative name is joined to the start folder.
TEST(DodajUkosnik, OneTrailingSeparatorRootKept) {
    const std::string start = fs::StartFolder();
    struct Case { std::string in, out; };
    const Case cases[] = {
        {"/karty", "/karty/"},
        {"/karty///", "/karty/"},
        {"/karty/", "/karty/"},
        {"/", "/"},
        {"///", "/"},
        {"", ""},
        {"karty", fs::Join(start, "karty") + "/"},
    };
    for (const auto& c : cases) EXPECT_EQ(kw::DodajUkosnik(c.in), c.out) << c.in;
}

// The remembered path comes back with its separator in the edit box and the global, but without it
// in the folder list. The start also sets the defaults of 42 characters per line and the date
// format.
TEST_F(ShellTest, StartRestoresTheRememberedFolder) {
    const std::string karty = mkdir("karty");
    kw::RejestrUstawien().WriteString("Options", "Path", karty + "/");
    TMenuGlowne m;
    EXPECT_EQ(m.Edit1.Text(), karty + "/");
    EXPECT_EQ(kw::FolderKopiiElektronicznej, karty + "/");
    EXPECT_EQ(m.DirectoryListBox1.Directory(), karty);
    EXPECT_EQ(kw::IloscZnakowWWierszu, 42);
    EXPECT_EQ(ShortDateFormat, "dd-MM-yyyy");
    EXPECT_EQ(m.BitBtn2.Caption(), "Łączny raport\nokresowy");
    EXPECT_TRUE(h.dialogs.Log().empty());
}

// The three variants are a vanished folder, a volume query that says no to every path, and an
// empty value. Each opens on the home folder without a message. Variant 2 puts the query back to
// its default so that only the empty value is at work.
TEST_F(ShellTest, AMissingFolderOrAnUnreadyVolumeFallsBackSilently) {
    const std::string karty = mkdir("karty");
    for (int variant = 0; variant < 3; ++variant) {
        if (variant == 0) kw::RejestrUstawien().WriteString("Options", "Path", fs::Join(root, "gone/"));
        if (variant == 1) {
            kw::RejestrUstawien().WriteString("Options", "Path", karty + "/");
            SetVolumeQuery([](const std::string&) { return false; });
        }
        if (variant == 2) SetVolumeQuery({});   // empty value: the home folder too
        if (variant == 2) kw::RejestrUstawien().WriteString("Options", "Path", "");
        TMenuGlowne m;
        EXPECT_EQ(m.Edit1.Text(), fs::HomeFolder()) << variant;
        EXPECT_EQ(kw::FolderKopiiElektronicznej, fs::HomeFolder()) << variant;
        EXPECT_EQ(m.DirectoryListBox1.Directory(), fs::ExcludeTrailingSep(fs::HomeFolder())) << variant;
    }
    EXPECT_TRUE(h.dialogs.Log().empty());
}

// Typing sets the global but leaves the stored value at the fixture's "". A double-click stores
// the chosen folder with one trailing separator, and on the root it stores "/", not "//".
TEST_F(ShellTest, DoubleClickWritesThePathTypingNever) {
    const std::string karty = mkdir("karty");
    mkdir("karty/ABC_12345678.001");
    TMenuGlowne m;
    m.Edit1.Type("/somewhere/typed");
    EXPECT_EQ(kw::FolderKopiiElektronicznej, "/somewhere/typed");
    EXPECT_EQ(kw::RejestrUstawien().ReadString("Options", "Path", "none"), "");
    m.DirectoryListBox1.SetDirectory(karty);
    m.DirectoryListBox1.DoubleClick(fs::Join(karty, "ABC_12345678.001"));
    EXPECT_EQ(m.Edit1.Text(), karty + "/ABC_12345678.001/");
    EXPECT_EQ(kw::FolderKopiiElektronicznej, karty + "/ABC_12345678.001/");
    EXPECT_EQ(kw::RejestrUstawien().ReadString("Options", "Path", "none"), karty + "/ABC_12345678.001/");
    m.DirectoryListBox1.DoubleClick("/");
    EXPECT_EQ(kw::RejestrUstawien().ReadString("Options", "Path", "none"), "/");
}

TEST_F(ShellTest, ADriveThatDoesNotAnswerPutsBothControlsBack) {
    const std::string karty = mkdir("karty");
    kw::RejestrUstawien().WriteString("Options", "Path", karty + "/");
    SetDrives([] { return std::vector<std::string>{"/", "/media/cdrom/"}; });
    // rfind from position 0 is a prefix test, so only paths under /media/cdrom report as not
    // ready.
    SetVolumeQuery([](const std::string& p) { return p.rfind("/media/cdrom", 0) != 0; });
    TMenuGlowne m;
    const std::string driveBefore = m.DriveComboBox1.Drive();
    m.DriveComboBox1.Choose("/media/cdrom/");
    // The dead drive gives one message, and the folder list, the drive and the edit box are all
    // put back as they were.
    EXPECT_EQ(h.dialogs.Texts(), std::vector<std::string>{"Brak dysku w napędzie!"});
    EXPECT_EQ(m.DirectoryListBox1.Directory(), karty);
    EXPECT_EQ(m.DriveComboBox1.Drive(), driveBefore);
    EXPECT_EQ(m.Edit1.Text(), karty + "/");
    m.DriveComboBox1.Choose("/");
    EXPECT_EQ(m.DirectoryListBox1.Directory(), "/");
    // Choosing "/" afterwards works with no second message.
    EXPECT_EQ(h.dialogs.Log().size(), 1u);
    SetDrives({});
}

TEST_F(ShellTest, EscAsksBeforeLeavingAndExitDoesNot) {
    TMenuGlowne m;
    m.Show();
    m.Edit1.Type("/typed/path");
    h.dialogs.Answer(false);
    // Key 27 is Escape. With the answer "no" the window stays and the typed path is kept.
    m.PressKey(27, 27);
    ASSERT_EQ(h.dialogs.Log().size(), 1u);
    EXPECT_EQ(h.dialogs.Log()[0].kind, MsgKind::OwnerYesNo);
    EXPECT_EQ(h.dialogs.Log()[0].caption, "Kwitownik_LIVRA    ver. 0.99");
    EXPECT_EQ(h.dialogs.Log()[0].text, "Czy na pewno chcesz opuścić program?");
    EXPECT_TRUE(m.Visible());
    EXPECT_EQ(m.Edit1.Text(), "/typed/path");
    h.dialogs.Answer(true);
    m.PressKey(27, 27);
    EXPECT_FALSE(m.Visible());
    m.Show();
    // The exit button closes without asking, so the log still holds only the two Esc questions.
    m.BitBtn6.Click();
    EXPECT_FALSE(m.Visible());
    EXPECT_EQ(h.dialogs.Log().size(), 2u);
}

// Button3 is visible only until the first Show. Showing it sets local mode, hides the button and
// shrinks the group to 97, moving Button2 up to 24 and Button4 to 56. The hidden device choice
// holds item 1.
TEST_F(ShellTest, FirstShowSelectsLocalModeAndClosesTheGroupGap) {
    TMenuGlowne m;
    EXPECT_TRUE(m.Button3.Visible());
    m.Show();
    EXPECT_EQ(kw::TrybLokalny, 1);
    EXPECT_FALSE(m.Button3.Visible());
    EXPECT_EQ(m.GroupBox1.Height(), 97);
    EXPECT_EQ(m.Button2.Top(), 24);
    EXPECT_EQ(m.Button4.Top(), 56);
    EXPECT_FALSE(m.RadioGroup_WyborUrzadzenia.Visible());
    EXPECT_EQ(m.RadioGroup_WyborUrzadzenia.ItemIndex(), 1);
    EXPECT_FALSE(m.SzerokoscWydruku.Visible());
    m.Hide();
}

// The card-only edition hides the group and shows the width choice. Label6 follows the width: item
// 1 gives 57 characters, item 0 gives 42.
TEST_F(ShellTest, CardOnlyEditionShowsTheWidthChoiceInstead) {
    kw::BiezacaEdycja = kw::Edycja::TylkoKarta;
    TMenuGlowne m;
    m.Show();
    EXPECT_EQ(m.Caption(), "Kwitownik_VORLAN    ver. 1.0.1");
    EXPECT_FALSE(m.GroupBox1.Visible());
    EXPECT_TRUE(m.SzerokoscWydruku.Visible());
    EXPECT_TRUE(m.Label2.Visible());
    EXPECT_EQ(m.Label6.Caption(), "42");
    m.SzerokoscWydruku.Choose(1);
    EXPECT_EQ(kw::IloscZnakowWWierszu, 57);
    EXPECT_EQ(m.Label6.Caption(), "57");
    m.SzerokoscWydruku.Choose(0);
    EXPECT_EQ(kw::IloscZnakowWWierszu, 42);
    m.Hide();
    // The fixture's TearDown does not reset the edition, so the test does it here.
    kw::BiezacaEdycja = kw::Edycja::LaczeSzeregowe;
}

// The typed path with three separators is shown with one. The browse window is closed by Esc in
// its handler.
TEST_F(ShellTest, ReportButtonsRefuseAMissingFolderAndKeepTheMarks) {
    const std::string karty = mkdir("karty");
    TMenuGlowne m;
    m.Edit1.Type(karty + "///");
    h.dialogs.OnModal("PrzegladanieSprzedazy", [](TForm& f) { f.PressKey(27, 27); });
    m.BitBtn3.Click();
    EXPECT_EQ(m.Edit1.Text(), karty + "/");
    EXPECT_EQ(h.dialogs.modalsShown, std::vector<std::string>{"PrzegladanieSprzedazy"});
    EXPECT_TRUE(m.BitBtn3.Font().Underline);
    m.Edit1.Type(fs::Join(root, "missing"));
    // A missing folder gives a two-line message and opens no window. The underline stays on
    // BitBtn3 and BitBtn4 gets none.
    m.BitBtn4.Click();
    EXPECT_EQ(h.dialogs.Texts(), std::vector<std::string>{"Niewłaściwy folder kopii elektronicznej.\r\nWybierz folder kopii "
                                                          "elektronicznej jeszcze raz i spróbuj ponownie."});
    EXPECT_TRUE(m.BitBtn3.Font().Underline);
    EXPECT_FALSE(m.BitBtn4.Font().Underline);
}

// The combined report skips the folder check, so a missing folder gives no message. Each press
// builds a fresh window: the memo line added in the first is absent from the second, whose count
// is 0.
TEST_F(ShellTest, CombinedReportOpensANewWindowWithoutAFolderCheck) {
    TMenuGlowne m;
    m.Edit1.Type(fs::Join(root, "missing"));
    std::vector<std::string> pokazane;
    for (int i = 0; i < 2; ++i) {
        h.dialogs.OnModal("RaportyLaczne", [&](TForm& f) {
            auto& okno = dynamic_cast<kw::TRaportyLaczne&>(f);
            pokazane.push_back(okno.Label1.Caption() + "|" + IntToStr(okno.Memo1.Lines.Count()));
            okno.Memo1.Lines.Add("z poprzedniego okna");
            f.PressKey(27, 27);
        });
        m.BitBtn2.Click();
    }
    const std::string p = "Wybierz folder zawierający dane ostatniego nośnika.|0";
    EXPECT_EQ(pokazane, (std::vector<std::string>{p, p}));
    EXPECT_TRUE(h.dialogs.Texts().empty());
    EXPECT_TRUE(m.BitBtn2.Font().Underline);
}

TEST_F(ShellTest, PeriodicReportsOpensANewWindowOnEveryPress) {
    plat::SetWorkArea(QRect(0, 0, 1024, 700));
    const std::string karty = mkdir("karty");
    TMenuGlowne m;
    m.Edit1.Type(karty);
    h.dialogs.OnModal("PrzegladanieSprzedazy", [](TForm& f) { f.PressKey(27, 27); });
    // Browsing first puts the underline on BitBtn3, so the later check shows the periodic button
    // takes it over. The modal log is then cleared.
    m.BitBtn3.Click();
    h.dialogs.modalsShown.clear();
    std::vector<std::string> pokazane;
    for (int i = 0; i < 2; ++i) {
        h.dialogs.OnModal("RaportyOkresoweFV", [&](TForm& f) {
            auto& okno = dynamic_cast<kw::TRaportyOkresoweFV&>(f);
            pokazane.push_back(okno.ZapamietanyFolderKopii + "|" + IntToStr(okno.Memo1.Lines.Count()));
            okno.Memo1.Lines.Add("z poprzedniego okna");
            f.PressKey(27, 27);
        });
        m.BitBtn1.Click();
    }
    // The path normalised and shown; each window started afresh and was closed.
    EXPECT_EQ(m.Edit1.Text(), karty + "/");
    EXPECT_EQ(pokazane, (std::vector<std::string>{karty + "/|0", karty + "/|0"}));
    EXPECT_EQ(h.dialogs.modalsShown, (std::vector<std::string>{"RaportyOkresoweFV", "RaportyOkresoweFV"}));
    EXPECT_TRUE(m.BitBtn1.Font().Underline);
    EXPECT_FALSE(m.BitBtn3.Font().Underline);
    EXPECT_EQ(kw::FolderKopiiElektronicznej, karty + "/");

    // The hidden device choice's other item builds the invoice-less window.
    m.RadioGroup_WyborUrzadzenia.SetItemIndex(0);
    h.dialogs.OnModal("RaportyOkresowe", [](TForm& f) { f.PressKey(27, 27); });
    m.BitBtn1.Click();
    EXPECT_EQ(h.dialogs.modalsShown.back(), "RaportyOkresowe");

    // The search button opens its own window.
    h.dialogs.OnModal("WyszukiwanieSprzedazy", [](TForm& f) { f.PressKey(27, 27); });
    m.BitBtn4.Click();
    EXPECT_EQ(h.dialogs.modalsShown.back(), "WyszukiwanieSprzedazy");

    // A missing folder: the message, no window, the mark stays where it was.
    m.Edit1.Type(fs::Join(root, "missing"));
    m.BitBtn1.Click();
    // The count of 4 is two periodic windows, one invoice-less window and one search window; the
    // refused press adds none.
    EXPECT_EQ(h.dialogs.modalsShown.size(), 4u);
    EXPECT_TRUE(h.dialogs.Saw("Niewłaściwy folder kopii elektronicznej."));
    EXPECT_TRUE(m.BitBtn4.Font().Underline);
    EXPECT_FALSE(m.BitBtn1.Font().Underline);
    plat::SetWorkArea(QRect());
}

// A folder whose name the program cannot hold is listed under its own name. Double-clicking it
// through the list widget's own signal gives exactly one message (fs::UnrepresentablePathText) and
// changes neither the folder list nor the edit box.
TEST_F(ShellTest, AFolderWhoseNameTheProgramCannotHoldIsShownAndRefusedWithOneMessage) {
    const std::string karty = mkdir("karty");
    const std::string obcy = fs::Native(karty) + "/\xd0\x9a\xd0\xb0\xd1\x80\xd1\x82\xd0\xb0";   // Cyrillic
    ASSERT_EQ(::mkdir(obcy.c_str(), 0755), 0);
    TMenuGlowne m;
    m.DirectoryListBox1.SetDirectory(karty);
    auto* l = qobject_cast<QListWidget*>(m.DirectoryListBox1.Widget());
    ASSERT_TRUE(l);
    QListWidgetItem* wiersz = nullptr;
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->text().contains(QString::fromUtf8("\xd0\x9a\xd0\xb0\xd1\x80\xd1\x82\xd0\xb0"))) wiersz = l->item(i);
    ASSERT_TRUE(wiersz) << "the folder is listed by its own name";
    const std::string przed = m.Edit1.Text();
    emit l->itemDoubleClicked(wiersz);
    EXPECT_EQ(h.dialogs.Texts(), std::vector<std::string>{fs::UnrepresentablePathText});
    EXPECT_EQ(m.DirectoryListBox1.Directory(), karty);
    EXPECT_EQ(m.Edit1.Text(), przed);
    ::rmdir(obcy.c_str());
}

// "//" is normalised to one separator before the window reads it. The handler points the global
// elsewhere while the window is open, and the later check shows that change does not outlast the
// window.
TEST_F(ShellTest, BrowsingOpensANewWindowOnEveryPress) {
    plat::SetWorkArea(QRect(0, 0, 1024, 700));
    const std::string karty = mkdir("karty");
    TMenuGlowne m;
    m.Edit1.Type(karty + "//");
    std::vector<std::string> pokazane;
    for (int i = 0; i < 2; ++i) {
        h.dialogs.OnModal("PrzegladanieSprzedazy", [&](TForm& f) {
            auto& okno = dynamic_cast<kw::TPrzegladanieSprzedazy&>(f);
            pokazane.push_back(okno.ZapamietanyFolderKopii + "|" + IntToStr(okno.Memo1.Lines.Count()));
            okno.Memo1.Lines.Add("z poprzedniego okna");
            kw::FolderKopiiElektronicznej = "/gdzie/indziej/";
            f.PressKey(27, 27);
        });
        m.BitBtn3.Click();
    }
    // The folder normalised before the window read it, and given back by its close.
    EXPECT_EQ(m.Edit1.Text(), karty + "/");
    EXPECT_EQ(pokazane, (std::vector<std::string>{karty + "/|0", karty + "/|0"}));
    EXPECT_EQ(h.dialogs.modalsShown, (std::vector<std::string>{"PrzegladanieSprzedazy", "PrzegladanieSprzedazy"}));
    EXPECT_EQ(kw::FolderKopiiElektronicznej, karty + "/");
    EXPECT_TRUE(m.BitBtn3.Font().Underline);
    EXPECT_TRUE(h.dialogs.Log().empty());
    plat::SetWorkArea(QRect());
}

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "fixture.h"
#include "core/fs.h"
#include "core/text.h"
#include "reader/text_routines.h"
#include "reader/print_width.h"
#include "reports/periodic_window.h"

using namespace plat;
using kw::TRaportyOkresowe;
using kw::TRaportyOkresoweFV;

namespace {

std::vector<std::string> Pozycje(const TComboBox& c) { return c.Items().Items(); }

std::vector<std::string> Liczby(int od, int doNr) {
    std::vector<std::string> v;
    for (int n = od; n <= doNr; ++n) v.push_back(IntToStr(n));
    return v;
}

TDateTime Data(const std::string& ddmmyyyy) { return kw::TekstNaDate(ddmmyyyy); }

struct Panel : kwtest::OknoTest {
    // Cards 001-003 of ABC 12345678 (the third open, report 41 deleted) and
    // one card of XYZ 00000001 side by side in one base folder.
    cardgen::Truths Trzy(const std::vector<cardgen::Damage>& szkody = {}) {
        cardgen::Options o = kwtest::MalaKarta();
        o.card = 3;
        o.earlierCardSizes = {15, 15};
        o.writeEarlierCards = true;
        o.reportsPerDay = 3;
        o.days = 5;
        o.deleteReports = {41};
        o.closed = false;
        o.decoys = {{cardgen::Decoy::SiblingFolders}};
        o.damage = szkody;
        return Generuj(o);
    }
    bool RaportWidoczny(const TRaportyOkresoweFV& f) {
        const bool v = f.GroupBox2.Visible();
        for (const TControl* c : std::initializer_list<const TControl*>{
                 &f.RadioGroup1, &f.RadioGroup2, &f.BitBtn9, &f.BitBtn10, &f.ComboBox3, &f.ComboBox6, &f.ComboBox7,
                 &f.DateTimePicker1, &f.DateTimePicker2})
            EXPECT_EQ(c->Visible(), v) << c->Name();
        if (f.Label12) {
            EXPECT_EQ(f.Label12->Visible(), !v);
        }
        return v;
    }
};

}  // namespace

TEST_F(Panel, CardFolderChosenDirectlyShowsThatCard) {
    const cardgen::Truths t = Trzy();
    const std::string folder = ZUkosnikiem(t.cardFolder(3));
    const auto przed = kwtest::Migawka(t.outputFolder);
    kw::FolderKopiiElektronicznej = folder;
    TRaportyOkresoweFV f;
    f.Show();

    EXPECT_EQ(Pozycje(f.ComboBox_NumerUnikatowy), std::vector<std::string>{"ABC 12345678"});
    EXPECT_EQ(f.ComboBox_NumerUnikatowy.Text(), "ABC 12345678");
    EXPECT_EQ(f.WybranyNumerUnikatowy, "ABC_12345678");
    // The other device's card is not listed; the card the folder names is selected.
    EXPECT_EQ(Pozycje(f.ComboBox_NumerNosnika), (std::vector<std::string>{"001", "002", "003"}));
    EXPECT_EQ(f.ComboBox_NumerNosnika.Text(), "003");
    EXPECT_EQ(f.FolderKarty(), folder);
    // An open card: the last number and date come from the last report file.
    EXPECT_EQ(f.Label7.Caption(), "0031");
    EXPECT_EQ(f.Label8.Caption(), "0045");
    EXPECT_EQ(f.Label9.Caption(), "15");
    EXPECT_EQ(f.Label10.Caption(), t.report(31).date + " - " + t.report(45).date);
    EXPECT_TRUE(RaportWidoczny(f));
    EXPECT_EQ(Pozycje(f.ComboBox6), Liczby(31, 45));
    EXPECT_EQ(Pozycje(f.ComboBox7), Liczby(31, 45));
    EXPECT_EQ(f.ComboBox6.Text(), "31");
    EXPECT_EQ(f.ComboBox7.Text(), "45");
    EXPECT_EQ(f.DateTimePicker1.Date(), Data(t.report(31).date));
    EXPECT_EQ(f.DateTimePicker2.Date(), Data(t.report(45).date));
    EXPECT_EQ(f.ZapamietanyFolderKopii, folder);
    EXPECT_TRUE(h.dialogs.Log().empty());

    // Another card: its label as kept in this folder.
    f.ComboBox_NumerNosnika.Choose(0);
    EXPECT_EQ(f.Label7.Caption(), "0001");
    EXPECT_EQ(f.Label8.Caption(), "0015");
    EXPECT_EQ(f.Label9.Caption(), "15");
    EXPECT_EQ(f.Label10.Caption(), t.card(1).firstDate + " - " + t.card(1).lastDate);
    EXPECT_EQ(Pozycje(f.ComboBox6), Liczby(1, 15));
    EXPECT_TRUE(h.dialogs.Log().empty());
    EXPECT_EQ(kwtest::Migawka(t.outputFolder), przed);
}

TEST_F(Panel, BaseFolderOrALabelWithoutCardFoldersLeavesThePanelEmptyWithoutABox) {
    const cardgen::Truths t = Trzy();
    // The base folder holds no label: nothing is listed.
    kw::FolderKopiiElektronicznej = ZUkosnikiem(t.outputFolder);
    TRaportyOkresoweFV f;
    f.Show();
    EXPECT_EQ(f.ComboBox_NumerUnikatowy.Count(), 0);
    EXPECT_EQ(f.ComboBox_NumerNosnika.Count(), 0);
    EXPECT_FALSE(RaportWidoczny(f));

    // A label in a folder that is no card folder: the device is known, the
    // card list stays empty, and there is no conversion error box.
    const std::string kopia = fs::Join(kwtest::TempDir(), "kopia");
    ASSERT_EQ(::mkdir(fs::Native(kopia).c_str(), 0755), 0);
    ASSERT_TRUE(fs::WriteWholeFile(fs::Join(kopia, "etykieta_003.txt"), t.card(3).label));
    kw::FolderKopiiElektronicznej = ZUkosnikiem(kopia);
    f.BitBtn7.Click();
    EXPECT_EQ(Pozycje(f.ComboBox_NumerUnikatowy), std::vector<std::string>{"ABC 12345678"});
    EXPECT_EQ(f.ComboBox_NumerNosnika.Count(), 0);
    EXPECT_EQ(f.Label7.Caption(), "");
    EXPECT_EQ(f.Label10.Caption(), "");
    EXPECT_FALSE(RaportWidoczny(f));
    EXPECT_TRUE(h.dialogs.Log().empty());
}

TEST_F(Panel, AFolderThatCannotBeListedClosesTheInvoiceWindowOnly) {
    kw::FolderKopiiElektronicznej = fs::Join(kwtest::TempDir(), "brak/");
    TRaportyOkresoweFV f;
    bool zamkniete = false;
    f.OnClose = [&](TCloseAction&) { zamkniete = true; };
    f.BitBtn7.Click();
    EXPECT_EQ(h.dialogs.Texts(),
              std::vector<std::string>{"Wystąpił błąd podczas przeglądania folderu kopii elektronicznej.\r\nWybierz "
                                       "folder kopii elektronicznej jeszcze raz i spróbuj ponownie."});
    EXPECT_TRUE(zamkniete);
    TRaportyOkresowe g;
    g.BitBtn7.Click();
    EXPECT_EQ(h.dialogs.Log().size(), 1u);
    EXPECT_EQ(g.ComboBox_NumerUnikatowy.Count(), 0);
}

TEST_F(Panel, ClosedCardOfOneHundredTwentyReportsAndItsMonths) {
    cardgen::Options o = kwtest::MalaKarta();
    o.days = 120;
    o.firstYear = 2013;
    o.firstMonth = 11;
    o.firstDay = 25;
    o.receipts = {0, 1};
    const cardgen::Truths t = Generuj(o);
    kw::FolderKopiiElektronicznej = ZUkosnikiem(t.cardFolder(1));
    TRaportyOkresoweFV f;
    f.Show();
    EXPECT_EQ(f.Label7.Caption(), "0001");
    EXPECT_EQ(f.Label8.Caption(), "0120");
    EXPECT_EQ(f.Label9.Caption(), "120");
    EXPECT_EQ(f.Label10.Caption(), "25-11-2013 - " + t.report(120).date);
    EXPECT_EQ(Pozycje(f.ComboBox6), Liczby(1, 120));
    EXPECT_EQ(f.ComboBox6.Text(), "1");
    EXPECT_EQ(f.ComboBox7.Text(), "120");
    EXPECT_EQ(Pozycje(f.ComboBox3),
              (std::vector<std::string>{"2013\\11", "2013\\12", "2014\\01", "2014\\02", "2014\\03"}));
    EXPECT_EQ(f.ComboBox3.Text(), "2014\\03");
    EXPECT_EQ(f.UkrytyListBox2.Count(), 5);
    EXPECT_TRUE(RaportWidoczny(f));
}

TEST_F(Panel, OpenCardEndDateWithAndWithoutTheZapisRule) {
    for (const bool zapis : {false, true}) {
        cardgen::Options o = kwtest::MalaKarta();
        o.days = 3;
        o.closed = false;
        if (zapis) o.zapisReports = {3};
        const cardgen::Truths t = Generuj(o);
        kw::FolderKopiiElektronicznej = ZUkosnikiem(t.cardFolder(1));
        TRaportyOkresoweFV f;
        f.Show();
        EXPECT_EQ(f.Label8.Caption(), "0003") << zapis;
        EXPECT_EQ(f.Label10.Caption(), t.report(1).date + " - " + t.report(3).date) << zapis;
        EXPECT_EQ(f.DateTimePicker2.Date(), Data(t.report(3).date));
        // The invoice-less window has no ZAPIS rule: it takes the line four
        // above, which after a RAM reset is the reset's notice, and its date
        // conversion fails.
        TRaportyOkresowe g;
        kw::FolderKopiiElektronicznej = ZUkosnikiem(t.outputFolder);
        g.Show();
        if (zapis) {
            EXPECT_EQ(g.Label10.Caption(), t.report(1).date + " - ZAPIS W PA");
            EXPECT_TRUE(h.dialogs.Saw("Invalid argument to date encode"));
        } else {
            EXPECT_EQ(g.Label10.Caption(), f.Label10.Caption());
            EXPECT_TRUE(h.dialogs.Log().empty());
        }
    }
}

TEST_F(Panel, OpenCardEndsWithItsLastReportFileNotAStrayName) {
    // "ab.txt12" is listed like a report file and sorts after 0003.txt.
    cardgen::Options o = kwtest::MalaKarta();
    o.days = 3;
    o.closed = false;
    o.decoys = {{cardgen::Decoy::StrayNames, 3}};
    const cardgen::Truths t = Generuj(o);
    kw::FolderKopiiElektronicznej = ZUkosnikiem(t.cardFolder(1));
    TRaportyOkresoweFV f;
    f.Show();
    EXPECT_EQ(f.Label8.Caption(), "0003");
    EXPECT_EQ(f.Label9.Caption(), "3");
    EXPECT_EQ(f.Label10.Caption(), t.report(1).date + " - " + t.report(3).date);
    EXPECT_TRUE(h.dialogs.Log().empty());
}

TEST_F(Panel, OpenCardDailyReportNearTheFileStartIsPassedOver) {
    // A report file whose daily-report line stands in its first lines: no line
    // four (eight) above it, so the period ends with its start date.
    const std::string karta = fs::Join(kwtest::TempDir(), "ABC_12345678.001");
    cardgen::Options o = kwtest::MalaKarta();
    o.days = 1;
    o.closed = false;
    const cardgen::Truths t = Generuj(o);
    std::system(("cp -r '" + fs::Native(t.cardFolder(1)) + "' '" + fs::Native(karta) + "'").c_str());
    const std::string plik = fs::Join(karta, t.report(1).dir + "/0001.txt");
    const std::string d = std::string(42, '-') + "\t\t";   // a daily-report start line
    for (const std::string& poczatek : {d, "ZAPIS\r\n" + std::string(42, 'x') + "\r\n\r\n\r\n" + d}) {
        ASSERT_TRUE(fs::WriteWholeFile(plik, poczatek + "\r\nNr rap. 0001\r\n"));
        kw::FolderKopiiElektronicznej = ZUkosnikiem(karta);
        TRaportyOkresoweFV f;
        f.Show();
        EXPECT_EQ(f.Label10.Caption(), t.report(1).date + " - " + t.report(1).date);
        EXPECT_TRUE(h.dialogs.Log().empty()) << h.dialogs.Texts().front();
    }
}

TEST_F(Panel, ALabelDigestMismatchHidesTheReportControlsAndAGoodLabelBringsThemBack) {
    const cardgen::Truths t = Trzy({{cardgen::Damage::LabelSktByte, 3}});
    kw::FolderKopiiElektronicznej = ZUkosnikiem(t.cardFolder(3));
    TRaportyOkresoweFV f;
    f.Show();
    EXPECT_FALSE(RaportWidoczny(f));
    EXPECT_EQ(f.Label12->Caption(), "Brak poprawnej etykiety nośnika.");
    EXPECT_EQ(f.Label7.Caption(), "0031");   // the data is still shown
    EXPECT_EQ(Pozycje(f.ComboBox6), Liczby(31, 45));
    f.ComboBox_NumerNosnika.Choose(1);
    EXPECT_TRUE(RaportWidoczny(f));
    EXPECT_EQ(f.Label7.Caption(), "0016");
    f.ComboBox_NumerNosnika.Choose(2);
    EXPECT_FALSE(RaportWidoczny(f));
}

TEST_F(Panel, InvoicelessWindowWorksFromTheBaseFolder) {
    const cardgen::Truths t = Trzy();
    const auto przed = kwtest::Migawka(t.outputFolder);
    const std::string baza = ZUkosnikiem(t.outputFolder);
    kw::FolderKopiiElektronicznej = baza;
    TRaportyOkresowe g;
    EXPECT_EQ(g.Caption(), "Raporty okresowe");
    EXPECT_EQ(g.Label1.Caption(), "Numer unikatowy kasy:");
    EXPECT_EQ(g.Label12, nullptr);
    EXPECT_EQ(g.BitBtn9.Hint(), "");
    g.Show();
    // No label in the base folder: the devices come from the card-folder names.
    EXPECT_EQ(Pozycje(g.ComboBox_NumerUnikatowy), (std::vector<std::string>{"ABC 12345678", "XYZ 00000001"}));
    EXPECT_EQ(Pozycje(g.ComboBox_NumerNosnika), (std::vector<std::string>{"001", "002", "003"}));
    EXPECT_EQ(g.ComboBox_NumerNosnika.Text(), "001");
    EXPECT_EQ(g.FolderKarty(), ZUkosnikiem(t.cardFolder(1)));
    EXPECT_EQ(g.Label7.Caption(), "0001");
    EXPECT_EQ(g.Label8.Caption(), "0015");
    g.ComboBox_NumerNosnika.Choose(2);
    EXPECT_EQ(g.Label7.Caption(), "0031");
    EXPECT_EQ(g.Label8.Caption(), "0045");
    g.ComboBox_NumerUnikatowy.Choose(1);
    EXPECT_EQ(Pozycje(g.ComboBox_NumerNosnika), std::vector<std::string>{"001"});
    EXPECT_EQ(g.WybranyNumerUnikatowy, "XYZ_00000001");
    EXPECT_TRUE(h.dialogs.Log().empty());

    // A card folder chosen directly: the window finds the base folder itself,
    // and the shared folder path is never cut, however often it refreshes.
    const std::string karta = ZUkosnikiem(t.cardFolder(3));
    kw::FolderKopiiElektronicznej = karta;
    TRaportyOkresowe g2;
    g2.Show();
    EXPECT_EQ(g2.ComboBox_NumerNosnika.Text(), "003");
    EXPECT_EQ(g2.FolderKarty(), karta);
    EXPECT_EQ(g2.Label7.Caption(), "0031");
    g2.BitBtn7.Click();
    g2.BitBtn7.Click();
    EXPECT_EQ(kw::FolderKopiiElektronicznej, karta);
    g2.Close();
    EXPECT_EQ(kw::FolderKopiiElektronicznej, karta);
    EXPECT_EQ(kwtest::Migawka(t.outputFolder), przed);

    // The card table of the chosen card's own folder.
    g2.BitBtn8.Click();
    EXPECT_EQ(g2.Memo1.Lines[0], "Nośnik   Data od      Data do      Raport od   Raport do   Obrót         ");
    EXPECT_GE(g2.Memo1.Lines.IndexOf("Nośnik nie jest zamknięty"), 0);
    EXPECT_LT(g2.Memo1.Lines.IndexOf("Suma"), 0);
}

// The card-only edition reads every report with the paper the user chose. A
// card printed on the other paper is named once, as it is loaded, before any
// report is built; a card on the chosen paper, or the serial-link edition
// (which measures the width itself), gets no word.
TEST_F(Panel, AReportWidthOtherThanTheChosenIsNamedOnceWhenTheCardIsLoaded) {
    cardgen::Options o = kwtest::MalaKarta();
    o.width = 57;
    const cardgen::Truths t = Generuj(o);
    const std::string uwaga = kw::TekstInnejSzerokosci(57, 42);
    struct Przypadek {
        kw::Edycja edycja;
        int wybrana;
        bool uwaga;
    };
    TRaportyOkresoweFV* okno = nullptr;
    int wypelnioneZakresy = -1;
    h.dialogs.OnMessage("Raporty na tej karcie", [&] { wypelnioneZakresy = okno ? okno->ComboBox6.Count() : -1; });
    for (const Przypadek p : {Przypadek{kw::Edycja::TylkoKarta, 42, true}, Przypadek{kw::Edycja::TylkoKarta, 57, false},
                              Przypadek{kw::Edycja::LaczeSzeregowe, 42, false}}) {
        SCOPED_TRACE(std::to_string(p.wybrana) + (p.edycja == kw::Edycja::TylkoKarta ? " card-only" : " serial-link"));
        kw::BiezacaEdycja = p.edycja;
        kw::IloscZnakowWWierszu = p.wybrana;
        kw::FolderKopiiElektronicznej = ZUkosnikiem(t.cardFolder(t.targetCard));
        const std::size_t przed = h.dialogs.Log().size();
        auto nowe = [&] {
            std::vector<std::string> v;
            for (std::size_t i = przed; i < h.dialogs.Log().size(); ++i) v.push_back(h.dialogs.Log()[i].text);
            return v;
        };
        TRaportyOkresoweFV f;
        okno = &f;
        f.Show();
        EXPECT_EQ(nowe(), p.uwaga ? std::vector<std::string>{uwaga} : std::vector<std::string>{});
        if (p.uwaga) {
            EXPECT_EQ(wypelnioneZakresy, 0) << "the notice comes before the card's ranges are filled";
        }
        // The same card loaded again, and "Pokaż" on it: no more words.
        f.BitBtn7.Click();
        f.RadioGroup1.Choose(1);
        f.BitBtn9.Click();
        EXPECT_EQ(nowe().size(), p.uwaga ? 1u : 0u);
        f.Close();
        okno = nullptr;
    }
    kw::BiezacaEdycja = kw::Edycja::LaczeSzeregowe;
    kw::IloscZnakowWWierszu = 42;
}

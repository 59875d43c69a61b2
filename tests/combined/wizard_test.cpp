// The wizard driven as a user drives it through the real window: the prompts,
// refused folders, gaps in the card numbers, unreadable labels, Esc while the
// files are joined, the window's life, its drive box, sizing and printing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include <QCoreApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QRect>
#include <QWidget>

#include "fixture.h"
#include "platform/app.h"
#include "platform/folders.h"
#include "core/fs.h"
#include "core/text.h"
#include "reader/loop_progress.h"
#include "reader/print_width.h"
#include "reader/report_files.h"

using kwlacz::Okno;
using kwlacz::Urzadzenie;
namespace fs = plat::fs;

namespace {

const std::string PierwszyKrok = "Wybierz folder zawierający dane ostatniego nośnika.";
const std::string BrakDanych = "Brak danych z nośników w wybranym folderze";
const std::string Pytanie = "Czy przerwać operację?";
std::string Nosnik(int n) { return "Wskaż folder zawierający dane nośnika numer " + std::to_string(n); }

kw::StanRaportowLacznych& Stan() { return kw::StanLacznych(); }

// The report numbers named by the summary blocks' number lines, in order.
std::vector<std::string> Zakresy(const std::vector<std::string>& linie) {
    std::vector<std::string> v;
    for (const auto& l : linie)
        if (l.rfind("            Nr rap.  Od ", 0) == 0) v.push_back(l.substr(12));
    return v;
}

class Kreator : public ::testing::Test {
protected:
    void SetUp() override { kw::ZerujStanLacznych(); }
};

TEST_F(Kreator, PromptsInOrderOverCardsWithAGap) {
    const Urzadzenie u(cardgen::Preset("device"));   // cards 1, 2 and 4; the last one open
    Okno o;
    EXPECT_EQ(o.w().Label1.Caption(), PierwszyKrok);
    o.Dalej(u.Folder(4));
    EXPECT_EQ(o.w().Label1.Caption(), Nosnik(1));
    EXPECT_EQ(Stan().StanKreatora, 1);
    EXPECT_EQ(Stan().NumerUnikatowyUrzadzenia, "ABC 12345678");
    EXPECT_TRUE(o.KontrolkiWlaczone());
    o.Dalej(u.Folder(1));
    EXPECT_EQ(o.w().Label1.Caption(), Nosnik(2));
    EXPECT_TRUE(o.Linie().empty());
    // Card 3 is lost: after card 2 comes the last card, from its own folder.
    o.Dalej(u.Folder(2));
    EXPECT_EQ(o.w().Label1.Caption(), PierwszyKrok);
    EXPECT_EQ(Stan().StanKreatora, 0);
    EXPECT_EQ(o.Komunikaty(), std::vector<std::string>{kwlacz::BrakEtykiety(3)});
    EXPECT_TRUE(o.KontrolkiWlaczone());
    // PLN 1-3, EUR 4-6, PLN 7-12 and 17-22: the cards in order, one block per currency.
    EXPECT_EQ(Zakresy(o.Linie()), (std::vector<std::string>{"Nr rap.  Od 1 do 3", "Nr rap.  Od 4 do 6",
                                                              "Nr rap.  Od 7 do 22"}));
    EXPECT_TRUE(u.BezZmian());
}

TEST_F(Kreator, RefusedFoldersKeepTheCardAskedFor) {
    const Urzadzenie u(cardgen::Preset("device"));
    cardgen::Options inne = cardgen::Preset("device");
    inne.unique = "XYZ 00000001";
    const Urzadzenie obce(inne);
    Okno o;
    o.Dalej(u.Folder(4));
    o.Komunikaty();

    o.Dalej(obce.Folder(1));
    EXPECT_EQ(o.Komunikaty(),
              std::vector<std::string>{Nosnik(1) + " urządzenia o numerze unikatowym ABC 12345678 Wskazany folder "
                                                   "zawiera dane z urządzenia o numerze unikatowym XYZ 00000001"});
    EXPECT_EQ(Stan().StanKreatora, 1);
    EXPECT_EQ(Stan().NumerBiezacegoNosnika, 1);

    // The folder of card 2 holds no label of card 1... it does: every folder
    // holds the earlier labels. A folder without labels does not.
    o.Dalej(kwtest::TempDir());
    EXPECT_EQ(o.Komunikaty(), std::vector<std::string>{"Folder nie zawiera danych nośnika 1. Wskaż inny folder"});
    EXPECT_EQ(o.w().Label1.Caption(), Nosnik(1));
    EXPECT_TRUE(o.KontrolkiWlaczone());

    o.Dalej(u.Folder(1));
    o.Dalej(u.Folder(2));
    EXPECT_EQ(o.Komunikaty(), std::vector<std::string>{kwlacz::BrakEtykiety(3)});
    EXPECT_EQ(Stan().StanKreatora, 0);
}

TEST_F(Kreator, FolderWithoutLabelsAndAGapInTheLastCard) {
    Okno o;
    o.Dalej(kwtest::TempDir());
    EXPECT_EQ(o.Komunikaty(), std::vector<std::string>{BrakDanych});
    EXPECT_EQ(o.Linie(), std::vector<std::string>{"Brak informacji o nośnikach"});
    EXPECT_EQ(Stan().StanKreatora, 0);
    EXPECT_TRUE(o.KontrolkiWlaczone());

    cardgen::Options d = cardgen::Preset("device");
    d.deleteReports = {19};
    const Urzadzenie u(d);
    o.Dalej(u.Folder(4));
    EXPECT_EQ(o.Komunikaty(), std::vector<std::string>{"Brak raportu numer 19"});
    EXPECT_EQ(Stan().StanKreatora, 0);
    EXPECT_EQ(o.w().Label1.Caption(), PierwszyKrok);
    EXPECT_TRUE(o.KontrolkiWlaczone());
}

// A card's first or last report missing is named as a gap inside it is, and
// the wizard stays at that card's step.
TEST_F(Kreator, AReportMissingAtEitherEndOfACardIsNamed) {
    struct Przypadek {
        int brak;
        bool zamknieta;           // the last card closed
        std::vector<int> karty;   // the folders given, in order
        int stan;
        std::string prosba;
    };
    const Przypadek przypadki[] = {
        // The last card's last (closed: an open card's range ends at its last file).
        {22, true, {4}, 0, PierwszyKrok},
        {17, false, {4}, 0, PierwszyKrok},   // the last card's first
        {6, false, {4, 1}, 1, Nosnik(1)},    // an earlier card's last
        {12, false, {4, 1, 2}, 1, Nosnik(2)},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(std::to_string(p.brak) + (p.zamknieta ? " closed" : " open"));
        kw::ZerujStanLacznych();
        cardgen::Options d = cardgen::Preset("device");
        d.closed = p.zamknieta;
        d.deleteReports = {p.brak};
        const Urzadzenie u(d);
        Okno o;
        for (const int karta : p.karty) {
            o.Dalej(u.Folder(karta));
            if (karta != p.karty.back()) {
                EXPECT_TRUE(o.Komunikaty().empty());
            }
        }
        EXPECT_EQ(o.Komunikaty(), std::vector<std::string>{"Brak raportu numer " + std::to_string(p.brak)});
        EXPECT_EQ(Stan().StanKreatora, p.stan);
        EXPECT_EQ(o.w().Label1.Caption(), p.prosba);
        EXPECT_TRUE(o.KontrolkiWlaczone());
    }
}

TEST_F(Kreator, ASingleCardNotNumberedOne) {
    cardgen::Options d = cardgen::Preset("tiny");
    d.card = 2;
    d.earlierCardSizes = {4};
    d.writeEarlierCards = true;
    d.absentCards = {1};
    const Urzadzenie u(d);
    Okno o;
    o.Dalej(u.Folder(2));
    EXPECT_EQ(o.Komunikaty(), std::vector<std::string>{kwlacz::BrakEtykiety(1)});
    EXPECT_EQ(Zakresy(o.Linie()), std::vector<std::string>{"Nr rap.  Od 5 do 7"});
    EXPECT_EQ(o.Linie().back(), "------------------------------------------     ");
    EXPECT_EQ(o.Linie()[o.Linie().size() - 2], "               ABC 12345678");
    EXPECT_EQ(Stan().StanKreatora, 0);
    EXPECT_TRUE(o.KontrolkiWlaczone());
}

// The card-only edition reads every card with the chosen paper: a device that
// printed on the other paper is named once, at the last card's step, before
// the earlier cards are asked for; on the chosen paper, or in the serial-link
// edition, nothing is said.
TEST_F(Kreator, AReportWidthOtherThanTheChosenIsNamedOnceARun) {
    cardgen::Options d = cardgen::Preset("device");   // cards 1, 2 and 4
    d.width = 57;
    const Urzadzenie u(d);
    const std::string uwaga = kw::TekstInnejSzerokosci(57, 42);
    struct Przypadek {
        kw::Edycja edycja;
        int wybrana;
        bool uwaga;
    };
    for (const Przypadek p : {Przypadek{kw::Edycja::TylkoKarta, 42, true}, Przypadek{kw::Edycja::TylkoKarta, 57, false},
                              Przypadek{kw::Edycja::LaczeSzeregowe, 42, false}}) {
        SCOPED_TRACE(std::to_string(p.wybrana) + (p.edycja == kw::Edycja::TylkoKarta ? " card-only" : " serial-link"));
        kw::BiezacaEdycja = p.edycja;
        kw::IloscZnakowWWierszu = p.wybrana;
        Okno o;
        for (int przebieg = 0; przebieg < 2; ++przebieg) {
            o.Dalej(u.Folder(4));
            EXPECT_EQ(o.Komunikaty(), p.uwaga ? std::vector<std::string>{uwaga} : std::vector<std::string>{});
            EXPECT_EQ(Stan().StanKreatora, 1);
            o.Dalej(u.Folder(1));
            o.Dalej(u.Folder(2));
            EXPECT_EQ(o.Komunikaty(), std::vector<std::string>{kwlacz::BrakEtykiety(3)});
            EXPECT_FALSE(o.Linie().empty());
        }
    }
    kw::BiezacaEdycja = kw::Edycja::LaczeSzeregowe;
    kw::IloscZnakowWWierszu = 42;
    EXPECT_TRUE(u.BezZmian());
}

// A copy of a device's last card folder with one change made to it.
std::string KopiaKarty(const Urzadzenie& u, int karta) {
    const std::string kopia = kwtest::TempDir() + "/karta";
    std::filesystem::copy(plat::toUtf8(u.Folder(karta)), plat::toUtf8(kopia), std::filesystem::copy_options::recursive);
    return kopia;
}

TEST_F(Kreator, UnreadableLabelsMakeTheFolderUnusable) {
    cardgen::Options d = cardgen::Preset("tiny");
    d.closed = false;
    const Urzadzenie u(d);
    Okno o;

    // An open card without a single report file: its range is "0".
    const std::string bezRaportow = KopiaKarty(u, 1);
    std::filesystem::remove_all(bezRaportow + "/2014");
    o.Dalej(bezRaportow);
    EXPECT_EQ(o.Komunikaty(), (std::vector<std::string>{"Brak raportów z ostatniego nośnika w folderze!", BrakDanych}));
    EXPECT_EQ(Stan().StanKreatora, 0);
    EXPECT_TRUE(o.KontrolkiWlaczone());

    // A first report number that is no number.
    const std::string zlaEtykieta = KopiaKarty(u, 1);
    const std::string plik = zlaEtykieta + "/etykieta_001.txt";
    std::string tekst;
    {
        std::ifstream in(plik, std::ios::binary);
        tekst.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::size_t p = tekst.find("raport nr ");
    ASSERT_NE(p, std::string::npos);
    tekst.replace(p + 10, 4, "00x1");
    std::ofstream(plik, std::ios::binary) << tekst;
    o.Dalej(zlaEtykieta);
    EXPECT_EQ(o.Komunikaty(), std::vector<std::string>{BrakDanych});
    EXPECT_TRUE(o.KontrolkiWlaczone());

    // The card itself still builds.
    o.Dalej(u.Folder(1));
    EXPECT_TRUE(o.Komunikaty().empty());
    EXPECT_EQ(Zakresy(o.Linie()), std::vector<std::string>{"Nr rap.  Od 1 do 3"});
}

// A label whose line 1 does not hold a unique number of the device's form
// (LLL DDDDDDDD): in the last card's folder it leaves nothing to tell the
// devices apart by, so the folder is refused, as one whose report numbers
// cannot be read; in card N's folder it is not the device's number. Two such
// labels are never taken for one device.
TEST_F(Kreator, ALabelWithoutAUniqueNumberIsNoCardOfTheDevice) {
    const auto zepsuj = [](const std::string& etykieta) {
        std::string tekst = kwtest::FileBytes(etykieta);
        ASSERT_FALSE(tekst.empty());
        const std::size_t p = tekst.find("ABC 12345678");
        ASSERT_NE(p, std::string::npos);
        tekst.replace(p, 12, "ABC 1234567?");
        ASSERT_TRUE(plat::fs::WriteWholeFile(etykieta, tekst));
    };
    // The damaged number named as it was read.
    const std::string obcy = Nosnik(1) + " urządzenia o numerze unikatowym ABC 12345678 Wskazany folder zawiera "
                                         "dane z urządzenia o numerze unikatowym ABC 1234567?";
    struct Przypadek {
        const char* nazwa;
        std::vector<int> zepsute;                  // card folders whose own label is damaged
        std::vector<std::string> poOstatnim;       // boxes after "Dalej" on the last card's folder
        std::vector<std::string> poPierwszym;      // boxes after "Dalej" on card 1's folder
    };
    const Przypadek przypadki[] = {
        {"the last card's label", {4}, {BrakDanych}, {}},
        {"card 1's label", {1}, {}, {obcy}},
        {"both labels alike", {4, 1}, {BrakDanych}, {}},
    };
    for (const Przypadek& c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        kw::ZerujStanLacznych();
        const Urzadzenie u(cardgen::Preset("device"));
        for (const int karta : c.zepsute)
            zepsuj(plat::fs::Join(u.Folder(karta), plat::Format("etykieta_%03d.txt", karta)));
        Okno o;
        o.Dalej(u.Folder(4));
        EXPECT_EQ(o.Komunikaty(), c.poOstatnim);
        if (!c.poOstatnim.empty()) {
            EXPECT_EQ(Stan().StanKreatora, 0);
            EXPECT_EQ(o.w().Label1.Caption(), PierwszyKrok);
            EXPECT_TRUE(o.KontrolkiWlaczone());
            continue;
        }
        o.Dalej(u.Folder(1));
        EXPECT_EQ(o.Komunikaty(), c.poPierwszym);
        EXPECT_EQ(Stan().StanKreatora, 1);
        EXPECT_EQ(o.w().Label1.Caption(), Nosnik(1));
        EXPECT_TRUE(o.Linie().empty());
    }

    // A single card whose label gives no unique number builds no report.
    const Urzadzenie jedna(cardgen::Preset("tiny"));
    zepsuj(plat::fs::Join(jedna.Folder(1), "etykieta_001.txt"));
    kw::ZerujStanLacznych();
    Okno o;
    o.Dalej(jedna.Folder(1));
    EXPECT_EQ(o.Komunikaty(), std::vector<std::string>{BrakDanych});
    EXPECT_TRUE(o.Linie().empty());
}

// A daily report whose "Nr rap" date is not dd-mm-yyyy, in the last block or
// in a block that a change of currency closes: the short build stops at once,
// before that block is printed; the full one asks whether to stop and, on No,
// prints every block; the wizard is usable after both.
TEST_F(Kreator, AReportDateThatCannotBeRead) {
    struct Przypadek {
        const char* nazwa;
        int raport;
        std::vector<cardgen::CurrencyChange> waluty;
        std::vector<std::string> zakresy;
    };
    const std::vector<Przypadek> przypadki = {
        {"in the last block", 2, {}, {"Nr rap.  Od 1 do 3"}},
        {"in a closed block", 1, {{1, "PLN"}, {3, "EUR"}}, {"Nr rap.  Od 1 do 2", "Nr rap.  Od 3 do 3"}},
    };
    for (const Przypadek& c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        kw::ZerujStanLacznych();
        cardgen::Options d = cardgen::Preset("tiny");
        d.currencies = c.waluty;
        const Urzadzenie u(d);
        const std::string karta = KopiaKarty(u, 1);
        const std::string nr = plat::Format("%04d", c.raport);
        const std::string plik = karta + "/" + u.t().report(c.raport).dir + "/" + nr + ".txt";
        std::string tekst;
        {
            std::ifstream in(plik, std::ios::binary);
            tekst.assign(std::istreambuf_iterator<char>(in), {});
        }
        const std::size_t p = tekst.find("Nr rap. " + nr);
        ASSERT_NE(p, std::string::npos);
        const std::size_t poczatek = tekst.rfind('\n', p) + 1;
        tekst[poczatek + 2] = '/';
        const std::string linia = tekst.substr(poczatek, tekst.find('\r', poczatek) - poczatek);
        std::ofstream(plik, std::ios::binary) << tekst;
        const std::string komunikat = "Niewłaściwy format daty w linijce.\r\n" + linia;

        Okno o;
        o.Dalej(karta);
        EXPECT_EQ(o.Komunikaty(), std::vector<std::string>{komunikat});
        EXPECT_TRUE(o.Linie().empty());
        EXPECT_TRUE(o.KontrolkiWlaczone());

        o.Rodzaj(true);
        o.h.dialogs.Answer(false);
        o.Dalej(karta);
        EXPECT_EQ(o.Komunikaty(), (std::vector<std::string>{komunikat, Pytanie}));
        EXPECT_EQ(Zakresy(o.Linie()), c.zakresy);
        EXPECT_TRUE(o.KontrolkiWlaczone());
    }
}

// Esc while the files of the last card are joined, in a modal window as the
// main window shows it: the question, then the window closes either way.
struct EscPrzypadek {
    bool tak;
};
class EscPodczasLaczenia : public ::testing::TestWithParam<EscPrzypadek> {};

TEST_P(EscPodczasLaczenia, AskedThenTheWindowCloses) {
    kw::ZerujStanLacznych();
    const bool tak = GetParam().tak;
    const Urzadzenie u(cardgen::Preset("device"));   // cards 1, 2 and the open card 4
    kwtest::Harness h;
    plat::SetClock([] { return plat::TDateTime(plat::EncodeDate(2014, 6, 15).Val); });
    auto w = std::make_unique<kw::TRaportyLaczne>();
    bool laczono = false, krokTrzyma = false, listyWolne = false;
    h.dialogs.Answer(tak);
    h.dialogs.OnModal("RaportyLaczne", [&](plat::TForm&) {
        w->RadioGroup2.Choose(1);
        w->DirectoryListBox1.DoubleClick(u.Folder(4));
        w->BitBtn1.Click();
        w->DirectoryListBox1.DoubleClick(u.Folder(1));
        w->BitBtn1.Click();
        // Card 2 is the one before the last: its join and the last card's follow.
        h.dialogs.OnPumpWhen([&] { return w->Label13.Visible(); }, [&] {
            laczono = w->Label13.Visible();
            // The step holds its own controls; the drive and folder lists stay usable.
            krokTrzyma = !w->BitBtn1.Widget()->isEnabled() && !w->BitBtn10.Widget()->isEnabled() &&
                         !w->RadioGroup2.Widget()->isEnabled();
            listyWolne = w->DriveComboBox1.Widget()->isEnabled() && w->DirectoryListBox1.Widget()->isEnabled();
            w->PressKey(27, 27);
        });
        w->DirectoryListBox1.DoubleClick(u.Folder(2));
        w->BitBtn1.Click();
    });
    w->ShowModal();   // returns once the window has closed
    EXPECT_TRUE(laczono);
    EXPECT_TRUE(krokTrzyma);
    EXPECT_TRUE(listyWolne);
    EXPECT_TRUE(h.dialogs.Saw(Pytanie));
    const plat::TLines& m = w->Memo1.Lines;
    if (tak) {
        EXPECT_EQ(m.Count(), 0);
    } else {
        ASSERT_GT(m.Count(), 0);
        EXPECT_EQ(m[m.Count() - 1], std::string(42, ' '));   // the full report's last blank line
    }
    // Either way the wizard is usable again, and the next window starts afresh.
    EXPECT_TRUE(w->BitBtn1.Enabled());
    EXPECT_TRUE(w->BitBtn1.Widget()->isEnabled() && w->BitBtn10.Widget()->isEnabled() &&
                w->RadioGroup2.Widget()->isEnabled());
    w.reset();
    Okno o;
    EXPECT_TRUE(o.Linie().empty());
    EXPECT_EQ(o.w().Label1.Caption(), PierwszyKrok);
    EXPECT_EQ(Stan().StanKreatora, 0);
    plat::SetClock({});
}

INSTANTIATE_TEST_SUITE_P(Odpowiedzi, EscPodczasLaczenia, ::testing::Values(EscPrzypadek{true}, EscPrzypadek{false}),
                         [](const auto& i) { return std::string(i.param.tak ? "Yes" : "No"); });

TEST_F(Kreator, EscWhileIdleClosesAndTheNextStepClearsTheFlag) {
    const Urzadzenie u(cardgen::Preset("tiny"));
    {
        Okno o;
        o.w().PressKey(27, 27);
        EXPECT_FALSE(o.w().Visible());
        EXPECT_EQ(Stan().PrzerwijOperacje, 1);
    }
    Okno o;
    o.Dalej(u.Folder(1));
    EXPECT_EQ(Stan().PrzerwijOperacje, 0);
    EXPECT_TRUE(o.Komunikaty().empty());
    EXPECT_EQ(Zakresy(o.Linie()), std::vector<std::string>{"Nr rap.  Od 1 do 3"});
}

TEST_F(Kreator, ANewRunForgetsTheInvoicesOfTheLastDevice) {
    const Urzadzenie zFakturami(kwlacz::MaleUrzadzenie(42, true));
    const Urzadzenie bez(kwlacz::MaleUrzadzenie(42, false));
    Okno o;
    kwlacz::CalyRaport(o, zFakturami, false);
    const auto zawiera = [&o](const std::string& s) {
        for (const auto& l : o.Linie())
            if (l.find(s) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(zawiera("ILOŚĆ FAKTUR"));
    o.w().Memo1.Clear();
    kwlacz::CalyRaport(o, bez, false);
    EXPECT_FALSE(zawiera("ILOŚĆ FAKTUR"));
    EXPECT_FALSE(zawiera("PTU AFV"));
}

TEST_F(Kreator, DriveWithoutAMediumPutsBothListsBack) {
    Okno o;
    const std::string przed = o.w().DirectoryListBox1.Directory();
    const std::string dysk = o.w().DriveComboBox1.Drive();
    plat::SetDrives([] { return std::vector<std::string>{"/", "/media/pusty/"}; });
    plat::SetVolumeQuery([](const std::string& p) { return p.rfind("/media/pusty", 0) != 0; });
    o.w().DriveComboBox1.Rebuild();
    o.w().DriveComboBox1.Choose("/media/pusty/");
    EXPECT_EQ(o.Komunikaty(), std::vector<std::string>{"Brak dysku w napędzie!"});
    EXPECT_EQ(o.w().DirectoryListBox1.Directory(), przed);
    EXPECT_EQ(o.w().DriveComboBox1.Drive(), dysk);
    EXPECT_EQ(Stan().WskazanyFolder, przed);
    plat::SetDrives({});
    plat::SetVolumeQuery({});
}

// A card folder that cannot be listed, opened in the folder list: said at once,
// and the next step works on that folder and names it, never on the folder
// before (whose labels would have led to "Brak raportu numer 1").
TEST_F(Kreator, AFolderThatCannotBeOpenedIsNamedAndTheStepStopsOnIt) {
    const Urzadzenie u(cardgen::Preset("device"));   // cards 1, 2 and 4
    const std::string zablokowany = plat::fs::Native(u.Folder(1));
    Okno o;
    o.Dalej(u.Folder(4));
    ASSERT_EQ(o.w().Label1.Caption(), Nosnik(1));
    plat::fs::SetAccessHookForTests([&](const std::string& n) { return plat::fs::ExcludeTrailingSep(n) != zablokowany; });
    plat::Application.Guard([&] { o.w().DirectoryListBox1.DoubleClick(u.Folder(1)); });
    EXPECT_EQ(o.Komunikaty(), std::vector<std::string>{"Nie można otworzyć folderu \"" + u.Folder(1) + "\""});
    EXPECT_EQ(o.w().DirectoryListBox1.Directory(), u.Folder(1));
    EXPECT_EQ(Stan().WskazanyFolder, u.Folder(1));
    o.w().BitBtn1.Click();
    plat::fs::SetAccessHookForTests({});
    const auto k = o.Komunikaty();
    ASSERT_EQ(k.size(), 1u);
    EXPECT_EQ(k[0].rfind("Nie można odczytać folderu karty.\r\n", 0), 0u) << k[0];
    EXPECT_NE(k[0].find(u.Folder(1)), std::string::npos) << k[0];
    EXPECT_TRUE(o.Linie().empty());
    EXPECT_EQ(Stan().StanKreatora, 0);
    EXPECT_TRUE(o.KontrolkiWlaczone());
    EXPECT_TRUE(u.BezZmian());
}

TEST_F(Kreator, MemoFollowsTheWindowSize) {
    plat::SetWorkArea(QRect(0, 0, 1200, 900));
    Okno o;
    EXPECT_EQ(o.w().Width(), 1200);
    EXPECT_EQ(o.w().Height(), 870);
    o.w().SetBounds(0, 0, 1000, 800);
    const plat::TLineMemo& m = o.w().Memo1;
    EXPECT_EQ(m.Left(), 8);
    EXPECT_EQ(m.Top(), 250);
    EXPECT_EQ(m.Width(), 970);
    EXPECT_EQ(m.Height(), 500);
    plat::SetWorkArea(QRect());
}

TEST_F(Kreator, PrintsTheReport) {
    const Urzadzenie u(kwlacz::MaleUrzadzenie(42, true));
    Okno o;
    o.w().BitBtn10.Click();   // nothing to print yet
    EXPECT_EQ(o.Komunikaty(), std::vector<std::string>{});   // the dialog was cancelled
    o.h.dialogs.PrintAnswer(true);
    o.w().BitBtn10.Click();
    EXPECT_EQ(o.Komunikaty(), std::vector<std::string>{"Brak danych do wydrukowania"});
    kwlacz::CalyRaport(o, u, false);
    o.h.dialogs.PrintAnswer(true);
    o.w().BitBtn10.Click();
    bool naglowek = false, koniecBloku = false;
    for (const auto& op : o.h.printer.ops) {
        naglowek |= op.text == "          ŁĄCZNY RAPORT OKRESOWY          ";
        koniecBloku |= op.text.size() == 47;
    }
    EXPECT_TRUE(naglowek);
    EXPECT_FALSE(koniecBloku);   // block ends are never printed
}

// Each step's card is the report's own once the step ends: its report files
// changed or gone, or its folder moved (its medium taken out), before the
// next step change neither the report nor its print, and no file of the
// device stays open or mapped between the steps. The last card is read in the
// first step. A file cut as a step reads it is named.
TEST_F(Kreator, CardsReadInEarlierStepsAreTheReportsOwn) {
    const cardgen::Options opcje = kwlacz::MaleUrzadzenie(42, true);
    const auto drukuj = [](Okno& o) {
        o.h.printer.ops.clear();
        o.h.dialogs.PrintAnswer(true);
        o.w().BitBtn10.Click();
        return o.h.printer.Texts();
    };
    std::vector<std::string> linie, komunikaty, wydruk;
    {
        const Urzadzenie u(opcje);
        Okno o;
        kwlacz::CalyRaport(o, u, true);
        linie = o.Linie();
        komunikaty = o.Komunikaty();
        wydruk = drukuj(o);
    }
    ASSERT_GT(linie.size(), 20u);
    struct Zmiana {
        std::string nazwa;
        std::function<void(const std::string& karta)> zmien;
    };
    std::vector<Zmiana> zmiany;
    for (const auto& z : kwtest::FileChanges())
        zmiany.push_back({z.name, [&z](const std::string& karta) {
                              for (const auto& p : kwtest::ReportFiles(fs::Native(karta))) z.apply(p);
                          }});
    zmiany.push_back({"folder moved", [](const std::string& karta) {
                          std::filesystem::rename(fs::Native(karta), fs::Native(karta) + ".moved");
                      }});
    for (const auto& z : zmiany) {
        SCOPED_TRACE(z.nazwa);
        kw::ZerujStanLacznych();
        const Urzadzenie u(opcje);
        const std::string urzadzenie = fs::Native(u.t().outputFolder);
        Okno o;
        o.Rodzaj(true);
        // The last card's reports are joined after the earlier cards', in the
        // last step, as the first step read them.
        o.Dalej(u.Folder(u.t().targetCard));
        ASSERT_EQ(Stan().StanKreatora, 1);
        EXPECT_EQ(kwtest::HeldFiles(urzadzenie), std::vector<std::string>{});
        z.zmien(u.Folder(u.t().targetCard));
        while (Stan().StanKreatora == 1) {
            const std::string karta = u.Folder(Stan().NumerBiezacegoNosnika);
            o.Dalej(karta);
            EXPECT_EQ(kwtest::HeldFiles(urzadzenie), std::vector<std::string>{}) << karta;
            z.zmien(karta);
        }
        EXPECT_EQ(o.Linie(), linie);
        EXPECT_EQ(o.Komunikaty(), komunikaty);
        EXPECT_EQ(drukuj(o), wydruk);
    }

    kw::ZerujStanLacznych();
    const Urzadzenie u(opcje);
    const std::string ofiara = kwtest::ReportFiles(fs::Native(u.Folder(1))).at(1);
    bool uciety = false;
    fs::SetOpenedHookForTests([&](const std::string& p) {
        if (p != ofiara || uciety) return;
        uciety = true;
        std::filesystem::resize_file(p, std::filesystem::file_size(p) / 3);
    });
    Okno o;
    o.Rodzaj(true);
    o.Dalej(u.Folder(u.t().targetCard));
    ASSERT_EQ(Stan().NumerBiezacegoNosnika, 1);
    o.Dalej(u.Folder(1));
    fs::SetOpenedHookForTests({});
    ASSERT_TRUE(uciety);
    const std::vector<std::string> k = o.Komunikaty();
    ASSERT_EQ(k.size(), 1u);
    EXPECT_EQ(k[0].rfind(kw::TekstBleduOdczytuRaportu, 0), 0u) << k[0];
    EXPECT_NE(k[0].find(ofiara), std::string::npos) << k[0];
    EXPECT_EQ(k[0].find('\0'), std::string::npos);
    EXPECT_EQ(Stan().StanKreatora, 0);
    EXPECT_TRUE(o.Linie().empty());
}

}  // namespace

// A folder chosen in the folder list while a step seeks its card's files (a
// real double click, heard as the slow search lets events through) is the
// next step's: the running step stays on the folder it began with, for the
// last card of several and for a device's only card alike.
TEST_F(Kreator, AFolderChosenWhileAStepSeeksItsCardIsTheNextStepsOwn) {
    cardgen::Options zamknieta = cardgen::Preset("device");
    zamknieta.closed = true;
    for (const cardgen::Options& opcje : {zamknieta, cardgen::Preset("tiny")}) {
        SCOPED_TRACE(opcje.card);
        kw::ZerujStanLacznych();
        const Urzadzenie u(opcje);
        std::vector<std::string> linie, komunikaty;
        {
            Okno o;
            kwlacz::CalyRaport(o, u, false);
            linie = o.Linie();
            komunikaty = o.Komunikaty();
        }
        ASSERT_GT(linie.size(), 20u);

        kw::ZerujStanLacznych();
        Okno o;
        const std::string karta = u.Folder(u.t().targetCard);
        o.w().DirectoryListBox1.DoubleClick(karta);
        const std::string wyzej = fs::ExcludeTrailingSep(u.t().outputFolder);
        const auto& wiersze = o.w().DirectoryListBox1.Items();
        const auto wiersz = std::find(wiersze.begin(), wiersze.end(), wyzej);
        ASSERT_NE(wiersz, wiersze.end());
        auto* lista = static_cast<QListWidget*>(o.w().DirectoryListBox1.Widget());
        const QPointF punkt = lista->visualItemRect(lista->item(static_cast<int>(wiersz - wiersze.begin()))).center();
        bool klikniete = false;
        int listowania = 0;
        fs::SetAccessHookForTests([&](const std::string& sciezka) {
            // As the search lists the card's folder (its labels were listed
            // first): heard before its first entry is looked at.
            if (sciezka == fs::Native(fs::ExcludeTrailingSep(karta)) && ++listowania == 2) {
                klikniete = true;
                QWidget* cel = lista->viewport();
                const auto mysz = [&](QEvent::Type typ, Qt::MouseButtons wcisniete) {
                    QCoreApplication::postEvent(cel, new QMouseEvent(typ, punkt, cel->mapToGlobal(punkt), Qt::LeftButton,
                                                                     wcisniete, Qt::NoModifier));
                };
                mysz(QEvent::MouseButtonPress, Qt::LeftButton);
                mysz(QEvent::MouseButtonRelease, Qt::NoButton);
                mysz(QEvent::MouseButtonDblClick, Qt::LeftButton);
                mysz(QEvent::MouseButtonRelease, Qt::NoButton);
                // A slow listing: the walk's next pass lets the click through.
                std::this_thread::sleep_for(kw::raport::OdstepPostepu);
            }
            return true;
        });
        o.w().BitBtn1.Click();
        fs::SetAccessHookForTests({});
        ASSERT_TRUE(klikniete);
        // The user's choice stands for what comes next.
        EXPECT_EQ(o.w().DirectoryListBox1.Directory(), wyzej);
        EXPECT_EQ(o.w().Label3.Caption(), wyzej);
        while (Stan().StanKreatora == 1) o.Dalej(u.Folder(Stan().NumerBiezacegoNosnika));
        EXPECT_EQ(o.Komunikaty(), komunikaty);
        EXPECT_EQ(o.Linie(), linie);
    }
}

TEST_F(Kreator, AFolderBelowACardThatCannotBeReadStopsTheRun) {
    const Urzadzenie u(cardgen::Preset("device"));   // cards 1, 2 and 4
    // The first month folder found under card 1 cannot be listed.
    std::string zablokowany;
    for (const auto& e : std::filesystem::recursive_directory_iterator(plat::toUtf8(u.Folder(1))))
        if (e.is_directory() && e.path().parent_path().parent_path() == std::filesystem::path(plat::toUtf8(u.Folder(1)))) {
            zablokowany = e.path().string();
            break;
        }
    ASSERT_FALSE(zablokowany.empty());
    plat::fs::SetAccessHookForTests([&](const std::string& n) { return n.rfind(zablokowany, 0) != 0; });
    Okno o;
    o.Dalej(u.Folder(4));
    o.Dalej(u.Folder(1));
    plat::fs::SetAccessHookForTests({});
    const auto k = o.Komunikaty();
    ASSERT_EQ(k.size(), 1u);
    EXPECT_EQ(k[0].rfind("Nie można odczytać folderu karty.", 0), 0u) << k[0];
    EXPECT_NE(k[0].find(plat::fromUtf8(zablokowany)), std::string::npos) << k[0];
    EXPECT_TRUE(o.Linie().empty());
    EXPECT_EQ(Stan().StanKreatora, 0);
    EXPECT_EQ(o.w().Label1.Caption(), PierwszyKrok);
    EXPECT_TRUE(o.KontrolkiWlaczone());
    EXPECT_TRUE(u.BezZmian());
}

// The folder list opens at the folder chosen in the main window; the card
// folder last given in this window while that choice stays as it was; the
// main window's new choice once it changes; the home folder when neither can
// be shown.
TEST_F(Kreator, TheFolderListOpensWhereTheUserLastWas) {
    const Urzadzenie u(cardgen::Preset("device"));
    const std::string zapamietany = kw::FolderKopiiElektronicznej;
    auto otwartyW = [] { return kw::TRaportyLaczne().DirectoryListBox1.Directory(); };
    kw::FolderKopiiElektronicznej = plat::fs::IncludeTrailingSep(u.Folder(4));
    EXPECT_EQ(otwartyW(), u.Folder(4));
    {
        Okno o;
        o.Dalej(u.Folder(4));
        o.Dalej(u.Folder(1));
    }
    EXPECT_EQ(otwartyW(), u.Folder(1));
    kw::FolderKopiiElektronicznej = plat::fs::IncludeTrailingSep(u.Folder(2));
    EXPECT_EQ(otwartyW(), u.Folder(2));
    kw::FolderKopiiElektronicznej = "/nie/ma/takiego/folderu/";
    kw::ZerujStanLacznych();
    EXPECT_EQ(otwartyW(), plat::fs::ExcludeTrailingSep(plat::fs::HomeFolder()));
    kw::FolderKopiiElektronicznej = zapamietany;
}

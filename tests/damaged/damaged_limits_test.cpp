// Files past the load limits: a label larger than the label limit and a daily
// report larger than the whole-file limit, made sparse so they cost no disk.
// Each is a file that cannot be read: every window that reads it shows exactly
// what it shows when that file cannot be opened, naming it, loads none of it,
// and leaves the tree as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <map>
#include <string>
#include <vector>

#include <QRect>

#include "combined/combined_window.h"
#include "damaged_support.h"
#include "platform/app.h"
#include "core/fs.h"
#include "core/text.h"
#include "reader/globals.h"
#include "reader/labels.h"
#include "reader/file_join.h"
#include "report_fixture.h"
#include "sales/browse_window.h"
#include "sales/search_scan.h"
#include "sales/search_window.h"
#include "scripted.h"

namespace {

using namespace kwtest;
using plat::fs::Native;

cardgen::Options Karta() {
    cardgen::Options o = cardgen::Preset("tiny");
    o.days = 8;   // reports 1..8 on 03-03-2014 .. 10-03-2014
    return o;
}

// What a window showed: Memo1 and the boxes, with the card's folder written
// as "<karta>" so that runs on different folders compare.
struct Wynik {
    std::vector<std::string> linie, komunikaty;
    bool bezZmian = true;
    bool operator==(const Wynik&) const = default;
};

void PrintTo(const Wynik& w, std::ostream* os) {
    *os << w.linie.size() << " lines, boxes:";
    for (const auto& k : w.komunikaty) *os << " [" << k << "]";
    *os << (w.bezZmian ? "" : ", the tree changed");
}

class Zapis {
public:
    explicit Zapis(std::string folder) : folder_(std::move(folder)), przed_(Drzewo(folder_)) {}
    void Linie(const plat::TLines& l) {
        for (int i = 0; i < l.Count(); ++i) w_.linie.push_back(bezFolderu(std::string(l[i])));
    }
    Wynik Koniec(Harness& h) {
        for (const auto& t : h.dialogs.Texts()) w_.komunikaty.push_back(bezFolderu(t));
        w_.bezZmian = Drzewo(folder_) == przed_;
        return w_;
    }

private:
    std::string bezFolderu(std::string s) const {
        for (std::size_t p; (p = s.find(folder_)) != std::string::npos;) s.replace(p, folder_.size(), "<karta>");
        return s;
    }
    std::string folder_;
    std::map<std::string, std::string> przed_;
    Wynik w_;
};

// As the user does it: an error reaches the exception box.
void Klik(plat::TButton& b) {
    plat::Application.Guard([&] { b.Click(); });
}

// A card damaged before a window opens on it.
using Uszkodzenie = std::function<void(const cardgen::Truths&)>;

cardgen::Truths Wygeneruj(const Uszkodzenie& uszkodz) {
    const cardgen::Truths t = cardgen::Generate(Karta(), TempDir() + "/out");
    uszkodz(t);
    kw::FolderKopiiElektronicznej = plat::fs::IncludeTrailingSep(t.targetFolder());
    return t;
}

// A window of type W opened on a freshly damaged card and driven by `kroki`.
template <class W>
Wynik NaOknie(const Uszkodzenie& uszkodz, const std::function<void(W&, const cardgen::Truths&)>& kroki) {
    Harness h;
    // Runs compared line by line: the report's print time must not tick between them.
    kwrep::UstalZegar();
    const cardgen::Truths t = Wygeneruj(uszkodz);
    Zapis z(t.outputFolder);
    W w;
    w.Show();
    kroki(w, t);
    z.Linie(w.Memo1.Lines);
    return z.Koniec(h);
}

// Every window that reads a card, as a user drives it.
struct Okno {
    const char* nazwa;
    std::function<Wynik(const Uszkodzenie&)> uruchom;
};

const std::vector<Okno>& Okna() {
    static const std::vector<Okno> o = {
        {"periodic: opening, card table, monthly, by dates",
         [](const Uszkodzenie& uszkodz) {
             std::unique_ptr<Zapis> z;
             kwrep::Okno k(Karta(), false, [&](const cardgen::Truths& t) {
                 uszkodz(t);
                 z = std::make_unique<Zapis>(t.outputFolder);
             });
             Klik(k.w().BitBtn8);
             z->Linie(k.w().Memo1.Lines);
             k.Miesiecznie("2014\\03", false);
             z->Linie(k.w().Memo1.Lines);
             k.WgDat("01-03-2014", "31-03-2014", true);
             z->Linie(k.w().Memo1.Lines);
             return z->Koniec(k.h);
         }},
        {"browsing: report 5 chosen and shown",
         [](const Uszkodzenie& uszkodz) {
             return NaOknie<kw::TPrzegladanieSprzedazy>(uszkodz, [](auto& w, const cardgen::Truths&) {
                 w.ComboBox1.Choose(w.ComboBox1.IndexOf("5"));
                 Klik(w.BitBtn9);
             });
         }},
        {"search: the card's period by PTU letter",
         [](const Uszkodzenie& uszkodz) {
             return NaOknie<kw::TWyszukiwanieSprzedazy>(uszkodz, [](auto& w, const cardgen::Truths&) {
                 w.RadioGroup1.Choose(kw::WgSymbolu);
                 w.ComboBox_PTU.SetItemIndex(0);
                 Klik(w.BitBtn9);
             });
         }},
        {"combined: the card as the last one",
         [](const Uszkodzenie& uszkodz) {
             kw::ZerujStanLacznych();
             return NaOknie<kw::TRaportyLaczne>(uszkodz, [](auto& w, const cardgen::Truths& t) {
                 plat::Application.Guard([&] { w.DirectoryListBox1.DoubleClick(t.targetFolder()); });
                 Klik(w.BitBtn1);
             });
         }},
    };
    return o;
}

// The file each case damages, and the limit it is taken past.
struct Plik {
    const char* nazwa;
    std::function<std::string(const cardgen::Truths&)> sciezka;
    std::uint64_t limit;
};

const std::vector<Plik>& Pliki() {
    static const std::vector<Plik> p = {
        {"etykieta_001.txt", [](const cardgen::Truths& t) { return plat::fs::Join(t.targetFolder(), "etykieta_001.txt"); },
         kw::LimitEtykiety},
        {"0005.txt", [](const cardgen::Truths& t) { return plat::fs::Join(t.outputFolder, t.report(5).path); },
         plat::fs::WholeFileLimit},
    };
    return p;
}

struct PonadLimit : ::testing::Test {
    void SetUp() override {
        plat::SetWorkArea(QRect(0, 0, 1280, 1000));
        kw::BiezacaEdycja = kw::Edycja::LaczeSzeregowe;
        kw::IloscZnakowWWierszu = 42;
    }
    void TearDown() override {
        plat::SetClock({});
        plat::fs::SetAccessHookForTests({});
        plat::SetWorkArea(QRect());
    }
};

TEST_F(PonadLimit, AFilePastItsLimitIsAFileThatCannotBeRead) {
    for (const Plik& plik : Pliki()) {
        for (const Okno& okno : Okna()) {
            SCOPED_TRACE(std::string(plik.nazwa) + " / " + okno.nazwa);
            // The same file, once unopenable and once just past its limit.
            const Wynik nieczytelny = okno.uruchom([&](const cardgen::Truths& t) {
                const std::string zakazany = Native(plik.sciezka(t));
                plat::fs::SetAccessHookForTests([zakazany](const std::string& n) { return n != zakazany; });
            });
            plat::fs::SetAccessHookForTests({});
            bool rzadki = true;
            const Wynik zaDuzy = okno.uruchom([&](const cardgen::Truths& t) {
                rzadki = RozszerzRzadko(plik.sciezka(t), plik.limit + 1);
            });
            if (!rzadki) GTEST_SKIP() << "the file system does not keep files sparse";

            EXPECT_EQ(zaDuzy, nieczytelny);
            EXPECT_TRUE(zaDuzy.bezZmian) << "the card tree changed";
            bool nazwany = false;
            for (const auto& k : zaDuzy.komunikaty) nazwany |= k.find(plik.nazwa) != std::string::npos;
            EXPECT_TRUE(nazwany) << "no message names the file";
        }
    }
}

// A range whose lines need more memory than the machine can give (a small
// figure behind the seam): every window that joins files says so, naming the
// range, builds nothing and leaves the tree as it was; one that joins nothing
// (browsing) is not touched. With room to spare nothing changes.
TEST_F(PonadLimit, AJoinPastTheMachinesMemoryStopsNamingTheRange) {
    const auto zPamiecia = [](std::optional<std::uint64_t> bajty, const Okno& okno) {
        kw::raport::UstawPamiecDoDyspozycji([bajty] { return bajty; });
        const Wynik w = okno.uruchom([](const cardgen::Truths&) {});
        kw::raport::UstawPamiecDoDyspozycji({});
        return w;
    };
    const cardgen::Truths t = cardgen::Generate(Karta(), TempDir() + "/rozmiar");
    std::uint64_t pliki = 0;
    for (int n = 1; n <= 8; ++n) pliki += std::filesystem::file_size(Native(plat::fs::Join(t.outputFolder, t.report(n).path)));
    const std::string zakres = "Brak pamięci.\r\n<karta>/" + t.report(1).path + "\r\n<karta>/" + t.report(8).path;

    for (const Okno& okno : Okna()) {
        SCOPED_TRACE(okno.nazwa);
        const Wynik zwykly = zPamiecia(std::nullopt, okno);
        EXPECT_EQ(zPamiecia(2 * pliki, okno), zwykly);
        const Wynik brak = zPamiecia(1, okno);
        EXPECT_TRUE(brak.bezZmian) << "the card tree changed";
        if (std::string(okno.nazwa).rfind("browsing", 0) == 0) {
            EXPECT_EQ(brak, zwykly);
            continue;
        }
        // Every build said it (the periodic window builds twice) and showed nothing of its own.
        ASSERT_FALSE(brak.komunikaty.empty());
        for (const auto& k : brak.komunikaty) EXPECT_EQ(k, zakres);
        ASSERT_LT(brak.linie.size(), zwykly.linie.size());
        EXPECT_TRUE(std::equal(brak.linie.begin(), brak.linie.end(), zwykly.linie.begin()));   // the card table only
    }
}

}  // namespace

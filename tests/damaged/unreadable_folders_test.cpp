// A year or month folder of a card that cannot be listed: the card panel of
// every window names it ("Nie można odczytać folderu karty." and its path)
// instead of showing the card without its reports, and shows the card again
// once the folder can be read.
#include <gtest/gtest.h>

#include <QDir>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <pwd.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../reports/fixture.h"
#include "../reports/report_fixture.h"
#include "platform/app.h"
#include "core/fs.h"
#include "core/lines.h"
#include "core/text.h"
#include "reader/report_files.h"
#include "reports/periodic_window.h"
#include "sales/browse_window.h"
#include "sales/search_window.h"

namespace {

namespace fs = plat::fs;
using Linie = std::vector<std::string>;

// Reports 1-4 on 30-12-2013 .. 02-01-2014: two years, two months.
cardgen::Options Karta() {
    cardgen::Options o = kwtest::MalaKarta();
    o.firstYear = 2013;
    o.firstMonth = 12;
    o.firstDay = 30;
    o.days = 4;
    return o;
}

// What a window shows of its card, through its panel.
struct Okno {
    const char* nazwa;
    std::function<std::unique_ptr<plat::TForm>()> utworz;
    std::function<kw::TPanelNosnika&(plat::TForm&)> panel;
    std::function<Linie(plat::TForm&)> zakresy;   // the lists the card fills
    bool nazywaKarte = true;   // a card folder that cannot be listed is named (else the window's own box)
};

template <class W>
kw::TPanelNosnika& PanelOkna(plat::TForm& f) {
    return static_cast<W&>(f).PanelNosnika;
}

const std::vector<Okno>& Okna() {
    static const std::vector<Okno> o = {
        {"periodic FV", [] { return std::make_unique<kw::TRaportyOkresoweFV>(); }, PanelOkna<kw::TRaportyOkresoweFV>,
         [](plat::TForm& f) {
             auto& w = static_cast<kw::TRaportyOkresoweFV&>(f);
             Linie v = w.ComboBox3.Items().Items();   // the month list
             for (const auto& n : w.ComboBox6.Items().Items()) v.push_back("#" + n);
             return v;
         },
         false},
        {"browsing", [] { return std::make_unique<kw::TPrzegladanieSprzedazy>(); },
         PanelOkna<kw::TPrzegladanieSprzedazy>,
         [](plat::TForm& f) { return static_cast<kw::TPrzegladanieSprzedazy&>(f).ComboBox1.Items().Items(); }},
        {"search", [] { return std::make_unique<kw::TWyszukiwanieSprzedazy>(); }, PanelOkna<kw::TWyszukiwanieSprzedazy>,
         [](plat::TForm&) { return Linie{}; }},
    };
    return o;
}

Linie Karty(const kw::TPanelNosnika& p) {
    return {p.Label7.Caption(), p.Label8.Caption(), p.Label9.Caption(), p.Label10.Caption()};
}

struct NieczytelneFoldery : kwtest::OknoTest {
    cardgen::Truths t;
    void SetUp() override {
        kwtest::OknoTest::SetUp();
        kwrep::UstalZegar();
        t = cardgen::Generate(Karta(), kwtest::TempDir() + "/out");
        kw::FolderKopiiElektronicznej = fs::IncludeTrailingSep(t.targetFolder());
    }
    void TearDown() override {
        fs::SetAccessHookForTests({});
        plat::SetClock({});
        kwtest::OknoTest::TearDown();
    }
};

TEST_F(NieczytelneFoldery, AYearOrMonthFolderThatCannotBeListedIsNamedByEveryWindowsPanel) {
    for (const Okno& okno : Okna()) {
        SCOPED_TRACE(okno.nazwa);
        // The card as it shows when every folder can be read.
        Linie karta, zakresy;
        {
            const std::size_t przed = h.dialogs.Log().size();
            auto f = okno.utworz();
            f->Show();
            karta = Karty(okno.panel(*f));
            zakresy = okno.zakresy(*f);
            ASSERT_EQ(karta, (Linie{"0001", "0004", "4", "30-12-2013 - 02-01-2014"}));
            ASSERT_EQ(h.dialogs.Log().size(), przed);
        }
        for (const char* folder : {"2014", "2013/12"}) {
            SCOPED_TRACE(folder);
            const std::string zakazany = fs::Join(t.targetFolder(), folder);
            const std::string natywny = fs::Native(zakazany);
            fs::SetAccessHookForTests([natywny](const std::string& n) { return fs::ExcludeTrailingSep(n) != natywny; });
            const std::size_t przed = h.dialogs.Log().size();
            auto f = okno.utworz();
            f->Show();
            kw::TPanelNosnika& p = okno.panel(*f);
            // Said once with its path, though the search window reads the card
            // twice as it opens; nothing of the card is shown in part.
            const auto teksty = h.dialogs.Texts();
            const Linie nowe(teksty.begin() + static_cast<std::ptrdiff_t>(przed), teksty.end());
            EXPECT_EQ(nowe, Linie{"Nie można odczytać folderu karty.\r\n" + zakazany});
            EXPECT_EQ(Karty(p), (Linie{"", "", "", ""}));
            EXPECT_EQ(okno.zakresy(*f), Linie{});
            // The folder readable again, "Odśwież" shows the whole card.
            fs::SetAccessHookForTests({});
            p.BitBtn7.Click();
            EXPECT_EQ(Karty(p), karta);
            EXPECT_EQ(okno.zakresy(*f), zakresy);
            EXPECT_EQ(h.dialogs.Log().size(), przed + 1);
        }
    }
}

// The card folder itself cannot be listed: named once as the window opens, an
// empty card shown; the invoice window keeps its own box and closes.
TEST_F(NieczytelneFoldery, ACardFolderThatCannotBeListedIsNamed) {
    const std::string karta = fs::ExcludeTrailingSep(t.targetFolder());
    const std::string natywny = fs::Native(karta);
    fs::SetAccessHookForTests([natywny](const std::string& n) { return fs::ExcludeTrailingSep(n) != natywny; });
    for (const Okno& okno : Okna()) {
        SCOPED_TRACE(okno.nazwa);
        const std::size_t przed = h.dialogs.Log().size();
        auto f = okno.utworz();
        f->Show();
        const auto teksty = h.dialogs.Texts();
        const Linie nowe(teksty.begin() + static_cast<std::ptrdiff_t>(przed), teksty.end());
        ASSERT_EQ(nowe.size(), 1u);
        if (okno.nazywaKarte) {
            EXPECT_EQ(nowe[0], "Nie można odczytać folderu karty.\r\n" + karta);
            EXPECT_EQ(Karty(okno.panel(*f)), (Linie{"", "", "", ""}));
        } else {
            EXPECT_EQ(nowe[0].rfind("Wystąpił błąd podczas przeglądania folderu kopii elektronicznej.", 0), 0u);
        }
    }
}

// "Pokaż tylko raport" in the browsing window seeks the report's file again:
// a folder that cannot be read by then is named, and nothing is shown.
TEST_F(NieczytelneFoldery, BrowsingNamesAFolderThatCannotBeReadWhenItShowsTheReport) {
    kw::TPrzegladanieSprzedazy b;
    b.Show();
    plat::Application.Guard([&b] { b.ComboBox1.Choose(b.ComboBox1.IndexOf("3")); });
    b.CheckBox1.SetChecked(true);
    const std::string zakazany = fs::Join(t.targetFolder(), "2014/01");
    const std::string natywny = fs::Native(zakazany);
    fs::SetAccessHookForTests([natywny](const std::string& n) { return fs::ExcludeTrailingSep(n) != natywny; });
    b.BitBtn9.Click();
    EXPECT_EQ(h.dialogs.Texts(), Linie{"Nie można odczytać folderu karty.\r\n" + zakazany});
    EXPECT_EQ(b.Memo1.Lines.Count(), 0);
    EXPECT_TRUE(b.Memo1.Visible());
    EXPECT_FALSE(b.Busy());
    fs::SetAccessHookForTests({});
    b.BitBtn9.Click();
    EXPECT_GT(b.Memo1.Lines.Count(), 0);
    EXPECT_EQ(h.dialogs.Log().size(), 1u);
}

// The same with the folder's permissions, as a user other than root: a real
// listing that fails is a folder that cannot be read, not one that is missing.
TEST_F(NieczytelneFoldery, AFolderWithoutReadPermissionIsNamedForAnotherUser) {
    if (::geteuid() != 0) GTEST_SKIP() << "switching users needs root";
    const passwd* nikt = ::getpwnam("nobody");
    if (!nikt) GTEST_SKIP() << "no user nobody here";
    // The way down to the card, open to every user; the year folder to none.
    // (the temporary folders only: nothing above them is touched).
    const std::string baza = plat::fromQ(QDir::tempPath());
    for (std::string f = t.targetFolder(); f.size() > baza.size() && f.rfind(baza, 0) == 0; f = f.substr(0, f.rfind('/')))
        ::chmod(fs::Native(f).c_str(), 0755);
    const std::string rok = fs::Join(t.targetFolder(), "2014");
    ASSERT_EQ(::chmod(fs::Native(rok).c_str(), 0), 0);
    const pid_t dziecko = ::fork();
    ASSERT_GE(dziecko, 0);
    if (dziecko == 0) {
        int wynik = 1;
        if (::setgid(nikt->pw_gid) == 0 && ::setuid(nikt->pw_uid) == 0) {
            plat::TStringList lista;
            try {
                kw::SzukajPliku(t.targetFolder(), lista);
                wynik = 2;   // passed over
            } catch (const kw::ENieczytelnaKarta& e) {
                wynik = e.Message() == "Nie można odczytać folderu karty.\r\n" + rok ? 0 : 3;
            }
        }
        ::_exit(wynik);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(dziecko, &status, 0), dziecko);
    ::chmod(fs::Native(rok).c_str(), 0755);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: could not switch, 2: passed over, 3: another message";
}

}  // namespace

// A year or month folder of a card, the card folder or the folder that holds
// the card folders that cannot be listed: the card panel of every window names
// it ("Nie można odczytać folderu karty." and its path) instead of showing the
// card without its reports, and shows the card again once the folder can be
// read. A card that cannot be read by the next "Pokaż" leaves no report shown.
#include <gtest/gtest.h>

#include <QDir>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <pwd.h>

#include <cstdlib>
#include <filesystem>
#include <utility>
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

// Only `sciezka` cannot be listed or opened.
void Zablokuj(const std::string& sciezka) {
    const std::string natywny = fs::Native(sciezka);
    fs::SetAccessHookForTests([natywny](const std::string& n) { return fs::ExcludeTrailingSep(n) != natywny; });
}

// The window opened into `f`; the boxes it showed as it opened.
Linie Otworz(kwtest::Harness& h, const Okno& okno, std::unique_ptr<plat::TForm>& f) {
    const auto przed = static_cast<std::ptrdiff_t>(h.dialogs.Log().size());
    f = okno.utworz();
    f->Show();
    const auto teksty = h.dialogs.Texts();
    return Linie(teksty.begin() + przed, teksty.end());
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
            Zablokuj(zakazany);
            const std::size_t przed = h.dialogs.Log().size();
            std::unique_ptr<plat::TForm> f;
            // Said once with its path; nothing of the card is shown in part.
            EXPECT_EQ(Otworz(h, okno, f), Linie{"Nie można odczytać folderu karty.\r\n" + zakazany});
            kw::TPanelNosnika& p = okno.panel(*f);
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
    Zablokuj(karta);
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

// The folder that holds the card folders can be entered but not listed (mode
// 711, as a home folder often is): every window names it as it opens, as any
// folder that cannot be read, instead of a device without cards or a card
// without a valid label; readable again, "Odśwież" shows the card.
TEST_F(NieczytelneFoldery, ADeviceFolderThatCannotBeListedIsNamed) {
    const std::string urzadzenie = fs::ExcludeTrailingSep(t.outputFolder);
    ASSERT_EQ(fs::Join(urzadzenie, fs::LastComponent(t.targetFolder())), fs::ExcludeTrailingSep(t.targetFolder()));
    for (const Okno& okno : Okna()) {
        SCOPED_TRACE(okno.nazwa);
        Zablokuj(urzadzenie);
        const std::size_t przed = h.dialogs.Log().size();
        std::unique_ptr<plat::TForm> f;
        EXPECT_EQ(Otworz(h, okno, f), Linie{"Nie można odczytać folderu karty.\r\n" + urzadzenie});
        kw::TPanelNosnika& p = okno.panel(*f);
        EXPECT_EQ(Karty(p), (Linie{"", "", "", ""}));
        if (p.Label12) {
            EXPECT_FALSE(p.Label12->Visible()) << "no false word on the label";
        }
        fs::SetAccessHookForTests({});
        p.BitBtn7.Click();
        EXPECT_EQ(Karty(p), (Linie{"0001", "0004", "4", "30-12-2013 - 02-01-2014"}));
        if (p.Label12) {
            EXPECT_FALSE(p.Label12->Visible());
        }
        EXPECT_EQ(h.dialogs.Log().size(), przed + 1);
    }
}

namespace {
// "Pokaż" of the invoice periodic window, once with the card readable, then
// with `zablokuj` done: the second press gives its error box and leaves Memo1
// empty, so "Drukuj" has no report the user did not ask for. The boxes' texts.
Linie DwaRazyPokaz(kwtest::Harness& h, const std::function<void()>& zablokuj) {
    const auto od = static_cast<std::ptrdiff_t>(h.dialogs.Log().size());
    kw::TRaportyOkresoweFV w;
    w.Show();
    w.BitBtn9.Click();
    Linie bledy;
    if (w.Memo1.Lines.Count() == 0 || h.dialogs.Log().size() != static_cast<std::size_t>(od))
        bledy.push_back("no first report");
    zablokuj();
    // An error the handler does not catch reaches the application's box.
    plat::Application.Guard([&w] { w.BitBtn9.Click(); });
    const auto teksty = h.dialogs.Texts();
    bledy.insert(bledy.end(), teksty.begin() + od, teksty.end());
    if (w.Memo1.Lines.Count() != 0) bledy.push_back("a report left in Memo1");
    if (!w.Memo1.Visible()) bledy.push_back("Memo1 hidden");
    return bledy;
}
}  // namespace

// The card folder or its label cannot be read by the second press, whichever
// step of the press meets it first (the RAM-reset label check does); a label
// that another program zeroes in place as it is read, putting its write time
// back, is one that cannot be read too.
TEST_F(NieczytelneFoldery, AnErrorBetweenTwoPressesLeavesNoReportOnScreen) {
    const std::string karta = fs::ExcludeTrailingSep(t.targetFolder());
    const std::string etykieta = fs::Join(karta, "etykieta_001.txt");
    const std::string bajtyEtykiety = kwtest::FileBytes(fs::Native(etykieta));
    struct Przypadek {
        const char* co;
        std::function<void()> zablokuj;
        std::string komunikat;   // its start
    };
    const Przypadek przypadki[] = {
        {"the card folder", [&] { Zablokuj(karta); }, "Nie można odczytać folderu karty.\r\n" + karta},
        {"the label", [&] { Zablokuj(etykieta); }, "Nie można otworzyć pliku \"" + etykieta + "\""},
        {"the label zeroed as it is read",
         [&] {
             fs::SetOpenedHookForTests([natywny = fs::Native(etykieta)](const std::string& n) {
                 if (n == natywny) kwtest::ZeroKeepingWriteTime(n);
             });
         },
         "Nie można otworzyć pliku \"" + etykieta + "\""},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.co);
        const Linie bledy = DwaRazyPokaz(h, p.zablokuj);
        fs::SetAccessHookForTests({});
        fs::SetOpenedHookForTests({});
        ASSERT_TRUE(fs::WriteWholeFile(etykieta, bajtyEtykiety));
        ASSERT_EQ(bledy.size(), 1u) << ::testing::PrintToString(bledy);
        EXPECT_EQ(bledy[0].rfind(p.komunikat, 0), 0u) << bledy[0];
    }
}

// The same through the folders' permissions, as a user other than root (this
// suite run again as that user on the card made here): the device folder
// root's and mode 711 as every window opens; the card folder that user's, it
// or its label mode 0 between two presses of "Pokaż".
constexpr const char* JakoInny = "KW_TEST_JAKO_INNY";   // what the run as the other user checks
constexpr const char* KartaInnego = "KW_TEST_KARTA";

// Runs `zadanie` in a child switched to `kto`: the child's exit status (99
// when it could not switch), or -1 when it ended by a signal.
int JakoUzytkownik(const passwd& kto, const std::function<int()>& zadanie) {
    const pid_t dziecko = ::fork();
    if (dziecko < 0) return -1;
    if (dziecko == 0) ::_exit(::setgid(kto.pw_gid) == 0 && ::setuid(kto.pw_uid) == 0 ? zadanie() : 99);
    int status = 0;
    if (::waitpid(dziecko, &status, 0) != dziecko || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// A copy of this program in a temporary folder of its own that every user may
// enter: the tree may lie where others cannot (a home of mode 0700, a private
// temporary folder). Removed with the object.
class KopiaProgramu {
public:
    explicit KopiaProgramu(const std::string& baza) {
        std::string wzor = fs::Native(fs::Join(baza, "kw-jako-inny-XXXXXX"));
        if (!::mkdtemp(wzor.data())) return;
        folder_ = wzor;
        std::error_code blad;
        const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", blad);
        const std::string kopia = folder_ + "/" + program.filename().string();
        if (blad || !std::filesystem::copy_file(program, kopia, blad) || ::chmod(folder_.c_str(), 0755) != 0 ||
            ::chmod(kopia.c_str(), 0755) != 0)
            return;
        sciezka_ = kopia;
    }
    ~KopiaProgramu() {
        std::error_code blad;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, blad);
    }
    const std::string& Sciezka() const { return sciezka_; }   // empty when it could not be made

private:
    std::string folder_, sciezka_;
};

TEST_F(NieczytelneFoldery, PermissionsAsAnotherUserAreNamedLikeTheHook) {
    if (::geteuid() != 0) GTEST_SKIP() << "switching users needs root";
    const passwd* nikt = ::getpwnam("nobody");
    if (!nikt) GTEST_SKIP() << "no user nobody here";
    // The way down to the card open to every user (the temporary folders only).
    const std::string baza = plat::fromQ(QDir::tempPath());
    for (std::string f = t.targetFolder(); f.size() > baza.size() && f.rfind(baza, 0) == 0; f = f.substr(0, f.rfind('/')))
        ::chmod(fs::Native(f).c_str(), 0755);
    const std::string karta = fs::Native(fs::ExcludeTrailingSep(t.targetFolder()));
    const std::string wlasciciel = std::to_string(nikt->pw_uid) + ":" + std::to_string(nikt->pw_gid);
    ASSERT_EQ(std::system(("chown -R " + wlasciciel + " '" + karta + "' && chmod -R a+rX '" + karta + "'").c_str()), 0);
    const KopiaProgramu program(baza);
    ASSERT_FALSE(program.Sciezka().empty()) << "no copy of this program in " << baza;
    const std::string urzadzenie = fs::Native(fs::ExcludeTrailingSep(t.outputFolder));
    const int dojscie = JakoUzytkownik(*nikt, [&] {
        return ::access(program.Sciezka().c_str(), X_OK) == 0 && ::access(karta.c_str(), R_OK | X_OK) == 0 ? 0 : 1;
    });
    if (dojscie != 0) {
        EXPECT_EQ(std::system(("chown -R 0:0 '" + karta + "'").c_str()), 0);
        GTEST_SKIP() << "nobody cannot reach " << baza << ", where the card and the copy of this program lie";
    }
    for (const char* co : {"okna", "pokaz"}) {
        SCOPED_TRACE(co);
        ::chmod(urzadzenie.c_str(), std::string(co) == "okna" ? 0711 : 0755);
        const int wynik = JakoUzytkownik(*nikt, [&] {
            ::setenv(JakoInny, co, 1);
            ::setenv(KartaInnego, fs::ExcludeTrailingSep(t.targetFolder()).c_str(), 1);   // ASCII
            ::setenv("HOME", "/tmp", 1);
            const std::string filtr = "--gtest_filter=NieczytelneFoldery.JakoInnyUzytkownik";
            ::execl(program.Sciezka().c_str(), program.Sciezka().c_str(), filtr.c_str(), static_cast<char*>(nullptr));
            return 98;
        });
        EXPECT_EQ(wynik, 0) << "99: could not switch, 98: could not start, -1: a signal; else the run as that user failed";
    }
    ::chmod(urzadzenie.c_str(), 0755);
    ASSERT_EQ(std::system(("chown -R 0:0 '" + karta + "'").c_str()), 0);
}

// The run as the other user (only inside the test above).
TEST_F(NieczytelneFoldery, JakoInnyUzytkownik) {
    const char* co = std::getenv(JakoInny);
    if (!co || ::geteuid() == 0) GTEST_SKIP() << "run by the test above";
    const std::string karta = std::getenv(KartaInnego);
    const std::string urzadzenie = karta.substr(0, karta.rfind('/'));
    const std::string etykieta = fs::Join(karta, "etykieta_001.txt");
    kw::FolderKopiiElektronicznej = fs::IncludeTrailingSep(karta);
    if (std::string(co) == "okna") {
        for (const Okno& okno : Okna()) {
            SCOPED_TRACE(okno.nazwa);
            std::unique_ptr<plat::TForm> f;
            EXPECT_EQ(Otworz(h, okno, f), Linie{"Nie można odczytać folderu karty.\r\n" + urzadzenie});
        }
        return;
    }
    for (const auto& [zablokowany, komunikat] : {std::pair{karta, "Nie można odczytać folderu karty.\r\n" + karta},
                                                std::pair{etykieta, std::string("Nie można otworzyć pliku")}}) {
        SCOPED_TRACE(zablokowany);
        const Linie bledy = DwaRazyPokaz(h, [&] { ::chmod(fs::Native(zablokowany).c_str(), 0); });
        ::chmod(fs::Native(zablokowany).c_str(), zablokowany == karta ? 0755 : 0644);
        ASSERT_EQ(bledy.size(), 1u) << ::testing::PrintToString(bledy);
        EXPECT_EQ(bledy[0].rfind(komunikat, 0), 0u) << bledy[0];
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
    Zablokuj(zakazany);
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

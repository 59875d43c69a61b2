// Damaged and hostile copies of a generated card: the card check runs to its
// end (and stops at once on "Przerwij"), every report kind either shows the
// whole report or stops with a message naming what it could not read, nothing
// hangs, and the tree is left exactly as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QRect>

#include "cardcheck/folder_picker.h"
#include "cardcheck/progress_window.h"
#include "cardcheck/worker.h"
#include "core/thread.h"
#include "scripted.h"
#include "platform/app.h"
#include "core/fs.h"
#include "core/text.h"
#include "reader/digest.h"
#include "reader/globals.h"
#include "report_fixture.h"
#include "damaged_support.h"

namespace {

using plat::fs::Native;
using namespace kwtest;

cardgen::Options Karta() {
    cardgen::Options o = cardgen::Preset("tiny");
    o.days = 8;   // reports 1..8 on 03-03-2014 .. 10-03-2014
    return o;
}

constexpr int Uszkodzony = 5;   // the report each case damages

std::string SciezkaRaportu(const cardgen::Truths& t, int n) { return plat::fs::Join(t.outputFolder, t.report(n).path); }
std::string FolderDnia(const cardgen::Truths& t, int n) { return plat::fs::Join(t.targetFolder(), t.report(n).dir); }
std::string Etykieta(const cardgen::Truths& t) { return plat::fs::Join(t.targetFolder(), "etykieta_001.txt"); }

// A start line of a daily report and its number line, over and over, with no closing line.
std::string FalszywePoczatki(const cardgen::Truths& t, int ile) {
    const std::string tekst = kwtest::FileBytes(SciezkaRaportu(t, Uszkodzony));
    EXPECT_FALSE(tekst.empty());
    std::vector<std::string> linie;
    std::size_t i = 0;
    while (i < tekst.size()) {
        const std::size_t j = tekst.find("\r\n", i);
        linie.push_back(tekst.substr(i, j - i));
        i = j == std::string::npos ? tekst.size() : j + 2;
    }
    const std::string& start = linie.at(static_cast<std::size_t>(t.report(Uszkodzony).startLine));
    std::string numer;
    for (const auto& l : linie)
        if (l.find("Nr rap") != std::string::npos) numer = l;
    std::string dopisek;
    for (int k = 0; k < ile; ++k) dopisek += start + "\r\n" + numer + "\r\n";
    return dopisek;
}
constexpr int IleFalszywych = 4000;

enum class Wynik {
    JakBezUszkodzen,      // the check and every report as on the whole card
    BladRaportu,          // the report cannot be read: its status, and every build stops naming it
    BladSkrotu,           // only the check sees it: the report's status
    BladEtykiety,         // only the check's label line
    BladFolderu,          // a month folder that cannot be read: the check and every build stop naming it
    Ograniczony,          // fake starts: bounded report text, the check finds the report changed
};

struct Przypadek {
    const char* nazwa;
    std::function<void(const cardgen::Truths&)> uszkodz;             // before the window opens
    std::function<plat::fs::AccessHook(const cardgen::Truths&)> hak;   // a file or folder made unreadable
    Wynik wynik;
};

const std::vector<Przypadek>& Przypadki() {
    static const std::vector<Przypadek> p = {
        {"fifo report", [](const cardgen::Truths& t) { Zastap(SciezkaRaportu(t, Uszkodzony), Fifo); }, {},
         Wynik::BladRaportu},
        {"report linked to /dev/zero", [](const cardgen::Truths& t) { Zastap(SciezkaRaportu(t, Uszkodzony), DoZera); },
         {}, Wynik::BladRaportu},
        {"fifo digest",
         [](const cardgen::Truths& t) {
             Zastap(plat::fs::Join(FolderDnia(t, Uszkodzony), plat::Format("%04d.skt", Uszkodzony)), Fifo);
         },
         {}, Wynik::BladSkrotu},
        {"fifo label", [](const cardgen::Truths& t) { Zastap(Etykieta(t), Fifo); }, {}, Wynik::BladEtykiety},
        {"label linked to /dev/zero", [](const cardgen::Truths& t) { Zastap(Etykieta(t), DoZera); }, {},
         Wynik::BladEtykiety},
        {"unreadable report", {},
         [](const cardgen::Truths& t) -> plat::fs::AccessHook {
             const std::string zakazany = Native(SciezkaRaportu(t, Uszkodzony));
             return [zakazany](const std::string& n) { return n != zakazany; };
         },
         Wynik::BladRaportu},
        {"unreadable month folder", {},
         [](const cardgen::Truths& t) -> plat::fs::AccessHook {
             const std::string zakazany = Native(plat::fs::Join(t.targetFolder(), "2014/03"));
             return [zakazany](const std::string& n) { return plat::fs::ExcludeTrailingSep(n) != zakazany; };
         },
         Wynik::BladFolderu},
        {"stray name that is not UTF-8",
         [](const cardgen::Truths& t) {
             std::ofstream(Native(FolderDnia(t, Uszkodzony)) + "/00\xff" "5.txt") << "x";
             std::ofstream(Native(t.targetFolder()) + "/etykieta_\xff\xfe.txt") << "x";
         },
         {}, Wynik::JakBezUszkodzen},
        {"folder link inside the card",
         [](const cardgen::Truths& t) {
             const std::string dzien = plat::fs::LastComponent(FolderDnia(t, Uszkodzony));
             ASSERT_EQ(::symlink(dzien.c_str(), Native(plat::fs::Join(t.targetFolder(), "2014/03/00")).c_str()), 0);
             ASSERT_EQ(::symlink("../03", Native(plat::fs::Join(t.targetFolder(), "2014/04")).c_str()), 0);
         },
         {}, Wynik::JakBezUszkodzen},
        {"thousands of fake starts",
         [](const cardgen::Truths& t) {
             const std::string dopisek = FalszywePoczatki(t, IleFalszywych);
             std::ofstream(Native(SciezkaRaportu(t, Uszkodzony)), std::ios::app | std::ios::binary) << dopisek;
         },
         {}, Wynik::Ograniczony},
    };
    return p;
}

// The six report kinds, each as a user asks for it.
struct Rodzaj {
    const char* nazwa;
    std::function<void(kwrep::Okno&)> pokaz;
};
const std::vector<Rodzaj>& Rodzaje() {
    static const std::vector<Rodzaj> r = {
        {"monthly short", [](kwrep::Okno& k) { k.Miesiecznie("2014\\03", false); }},
        {"monthly full", [](kwrep::Okno& k) { k.Miesiecznie("2014\\03", true); }},
        {"by dates short", [](kwrep::Okno& k) { k.WgDat("01-03-2014", "31-03-2014", false); }},
        {"by dates full", [](kwrep::Okno& k) { k.WgDat("01-03-2014", "31-03-2014", true); }},
        {"by numbers short", [](kwrep::Okno& k) { k.WgNumerow(1, 8, false); }},
        {"by numbers full", [](kwrep::Okno& k) { k.WgNumerow(1, 8, true); }},
    };
    return r;
}

struct Wyniki {
    std::string sprawdzenie;
    std::vector<std::vector<std::string>> raporty;   // Memo1 of each kind
    std::vector<std::vector<std::string>> komunikaty;
};

bool Zawiera(const std::string& tekst, const std::string& co) { return tekst.find(co) != std::string::npos; }

struct Uszkodzone : ::testing::Test {
    std::unique_ptr<kw::TTrwaSpr> progress;
    std::unique_ptr<kw::TWybierzFolder> picker;

    void SetUp() override {
        progress = std::make_unique<kw::TTrwaSpr>();
        picker = std::make_unique<kw::TWybierzFolder>();
        kw::TrwaSpr = progress.get();
        kw::WybierzFolder = picker.get();
        plat::SetWorkArea(QRect(0, 0, 1280, 1000));
        kw::BiezacaEdycja = kw::Edycja::LaczeSzeregowe;
        kw::IloscZnakowWWierszu = 42;
    }
    void TearDown() override {
        EXPECT_TRUE(kwtest::PumpUntil(Koniec));
        plat::fs::SetAccessHookForTests({});
        plat::SetWorkArea(QRect());
        kw::TrwaSpr = nullptr;
        kw::WybierzFolder = nullptr;
    }
    static bool Koniec() { return plat::TThread::LiveCount() == 0; }

    // A card check as the main window runs it, under a watchdog; the box it ends with.
    std::string Sprawdz(kwtest::Harness& h, const std::string& karta, bool przerwij = false) {
        const std::size_t przed = h.dialogs.Log().size();
        if (przerwij) h.dialogs.OnModal("TrwaSpr", [](plat::TForm& f) { static_cast<kw::TTrwaSpr&>(f).Button1.Click(); });
        else h.dialogs.ExpectModal("TrwaSpr");   // closed by the worker's end
        new kw::WatekSprawdzaniaKarty(karta, true);
        progress->ShowModal();
        EXPECT_TRUE(kwtest::PumpUntil(Koniec)) << "the check did not end";
        const auto& log = h.dialogs.Log();
        EXPECT_EQ(log.size(), przed + 1);
        return log.size() > przed ? log.back().text : std::string();
    }

    // The card check and the six kinds on a card damaged by `p` (nothing for the whole card).
    Wyniki Uruchom(const Przypadek* p, std::map<std::string, std::string>* przed = nullptr,
                   std::map<std::string, std::string>* po = nullptr) {
        Wyniki w;
        std::string folder;
        kwrep::Okno k(Karta(), false, [&](const cardgen::Truths& t) {
            if (p && p->uszkodz) p->uszkodz(t);
            folder = t.outputFolder;
            if (przed) *przed = Drzewo(folder);
        });
        k.Komunikaty();
        if (p && p->hak) plat::fs::SetAccessHookForTests(p->hak(k.t()));
        w.sprawdzenie = Sprawdz(k.h, k.t().targetFolder());
        k.Komunikaty();
        for (const Rodzaj& r : Rodzaje()) {
            r.pokaz(k);
            w.raporty.push_back(k.Linie());
            w.komunikaty.push_back(k.Komunikaty());
        }
        // "Przerwij" at once: the worker ends within the watchdog (a small card may be done already).
        Sprawdz(k.h, k.t().targetFolder(), true);
        plat::fs::SetAccessHookForTests({});
        if (po) *po = Drzewo(folder);
        UsunObceNazwy(folder);
        return w;
    }
};

TEST_F(Uszkodzone, EveryCaseThroughTheCheckAndEveryReportKind) {
    const Wyniki cala = Uruchom(nullptr);
    ASSERT_TRUE(Zawiera(cala.sprawdzenie, "Jest poprawna etykieta karty.")) << cala.sprawdzenie;
    for (std::size_t r = 0; r < Rodzaje().size(); ++r) {
        ASSERT_FALSE(cala.raporty[r].empty()) << Rodzaje()[r].nazwa;
        ASSERT_TRUE(cala.komunikaty[r].empty()) << Rodzaje()[r].nazwa;
    }

    for (const Przypadek& p : Przypadki()) {
        SCOPED_TRACE(p.nazwa);
        std::map<std::string, std::string> przed, po;
        const Wyniki w = Uruchom(&p, &przed, &po);
        EXPECT_EQ(przed, po) << "the card tree changed";
        const std::string& s = w.sprawdzenie;
        EXPECT_TRUE(Zawiera(s, "Zakończono sprawdzanie karty.") || p.wynik == Wynik::BladFolderu) << s;

        switch (p.wynik) {
        case Wynik::JakBezUszkodzen:
            EXPECT_EQ(s, cala.sprawdzenie);
            EXPECT_EQ(w.raporty, cala.raporty);
            EXPECT_EQ(w.komunikaty, cala.komunikaty);
            break;
        case Wynik::BladRaportu:
        case Wynik::BladFolderu: {
            const bool folderu = p.wynik == Wynik::BladFolderu;
            if (folderu) EXPECT_TRUE(Zawiera(s, "Nie można odczytać folderu karty.\r\n")) << s;
            else EXPECT_TRUE(Zawiera(s, "Błąd odczytu raportu nr: 5\r\n")) << s;
            for (std::size_t r = 0; r < Rodzaje().size(); ++r) {
                SCOPED_TRACE(Rodzaje()[r].nazwa);
                // No report that quietly lacks daily reports: one message naming what was not read.
                EXPECT_TRUE(w.raporty[r].empty());
                ASSERT_EQ(w.komunikaty[r].size(), 1u);
                const std::string& m = w.komunikaty[r][0];
                if (folderu) {
                    EXPECT_EQ(m.substr(0, m.find('\r')), "Nie można odczytać folderu karty.");
                    EXPECT_TRUE(Zawiera(m, "2014/03")) << m;
                } else {
                    EXPECT_EQ(m.substr(0, m.find('\r')), "Błąd odczytu raportu nr: 5");
                    EXPECT_TRUE(Zawiera(m, "/0005.txt")) << m;
                }
            }
            break;
        }
        case Wynik::BladSkrotu:
            EXPECT_TRUE(Zawiera(s, "Błąd odczytu raportu nr: 5\r\n")) << s;
            EXPECT_EQ(w.raporty, cala.raporty);
            break;
        case Wynik::BladEtykiety:
            EXPECT_TRUE(Zawiera(s, "Brak poprawnej etykiety karty.")) << s;
            break;
        case Wynik::Ograniczony: {
            EXPECT_TRUE(Zawiera(s, "Błędne dane raportu nr: 5\r\n")) << s;
            for (std::size_t r = 0; r < Rodzaje().size(); ++r) {
                SCOPED_TRACE(Rodzaje()[r].nazwa);
                std::size_t bajty = 0, braki = 0;
                for (const auto& l : w.raporty[r]) {
                    bajty += l.size();
                    if (l.rfind("BRAK RAPORTU NUMER", 0) == 0) ++braki;
                }
                // Each fake start stands for itself alone: a few lines of its own, never the whole rest.
                EXPECT_LE(braki, static_cast<std::size_t>(IleFalszywych) + 1);
                EXPECT_LE(bajty, static_cast<std::size_t>(IleFalszywych) * 800 + 100000);
                for (const auto& l : w.raporty[r]) EXPECT_LE(l.size(), 200u) << l.substr(0, 60);
            }
            break;
        }
        }
    }
}

// A label whose tail lies past 4 GiB: every byte counts, so it is not the label
// whose first bytes alone its digest file describes.
TEST_F(Uszkodzone, ALabelLongerThanFourGibibytesIsNotCorrect) {
    const std::string folder = kwtest::TempDir() + "/out";
    const cardgen::Truths t = cardgen::Generate(Karta(), folder);
    const std::string etykieta = Native(Etykieta(t));
    ASSERT_TRUE(kw::CzyPoprawnaEtykieta(t.targetFolder(), 1));
    struct stat st {};
    ASSERT_EQ(::stat(etykieta.c_str(), &st), 0);
    const off_t dlugosc = (off_t{1} << 32) + st.st_size;
    if (::truncate(etykieta.c_str(), dlugosc) != 0) GTEST_SKIP() << "no sparse file of 4 GiB here";
    ASSERT_EQ(::stat(etykieta.c_str(), &st), 0);
    if (st.st_blocks * 512 > (off_t{1} << 30)) {
        ::truncate(etykieta.c_str(), 0);
        GTEST_SKIP() << "the file system does not keep files sparse";
    }
    kwtest::Harness h;
    const std::string s = Sprawdz(h, t.targetFolder());
    EXPECT_TRUE(Zawiera(s, "Brak poprawnej etykiety karty.")) << s;
    ::truncate(etykieta.c_str(), 0);
}

}  // namespace

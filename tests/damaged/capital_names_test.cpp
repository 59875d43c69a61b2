// A device copied with its file names in capitals (ETYKIETA_001.TXT, 0018.TXT,
// as a card's own file system may show them), whole or one report alone, or
// with twins in letter case beside its files: every window and the card check
// read it as the same device in small letters (of twins, the one in small
// letters, else the first in byte order), and the tree is left as it was.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "../combined/fixture.h"
#include "../reports/fixture.h"
#include "../reports/report_fixture.h"
#include "cardcheck/folder_picker.h"
#include "cardcheck/progress_window.h"
#include "cardcheck/worker.h"
#include "core/thread.h"
#include "damaged_support.h"
#include "platform/app.h"
#include "core/fs.h"
#include "core/text.h"
#include "reader/globals.h"
#include "sales/browse_window.h"
#include "sales/search_window.h"

namespace {

using Linie = std::vector<std::string>;
// Everything a user sees, by where it was seen.
using Wyniki = std::map<std::string, Linie>;

std::string Wielkimi(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// Renames every file below `folder` for which `ktory` holds to its name in capitals.
void NazwyWielkimi(const std::string& folder, const std::function<bool(const std::string&)>& ktory) {
    std::vector<std::filesystem::path> pliki;
    for (const auto& e : std::filesystem::recursive_directory_iterator(plat::fs::Native(folder)))
        if (e.is_regular_file() && ktory(e.path().filename().string())) pliki.push_back(e.path());
    for (const auto& p : pliki) std::filesystem::rename(p, p.parent_path() / Wielkimi(p.filename().string()));
}

struct Odmiana {
    const char* nazwa;
    std::function<bool(const std::string&)> wielkimi;   // which file names are written in capitals
    // Twins in letter case written beside a file (full path) afterwards, for which `bliznieta` holds.
    std::function<bool(const std::string&)> bliznieta = {};
    std::function<void(const std::filesystem::path&)> dopisz = {};
};

constexpr int Raport = 18;   // a report of the last card, between two others

bool JestRaportem(const std::string& n) { return plat::SameText(n, plat::Format("%04d.txt", Raport)); }
bool JestEtykieta(const std::string& n) {
    return n.size() == 16 && plat::SameText(n.substr(0, 9), "etykieta_") && plat::SameText(n.substr(12), ".txt");
}

// An interrupted copy under another name: the file's first 40 bytes (no
// unique number of a label).
void Przerwana(const std::filesystem::path& plik, const std::string& nazwa) {
    const std::string tekst = kwtest::FileBytes(plik.string());
    ASSERT_FALSE(tekst.empty());
    ASSERT_TRUE(plat::fs::WriteWholeFile((plik.parent_path() / nazwa).string(), tekst.substr(0, 40)));
}

const std::vector<Odmiana>& Odmiany() {
    static const std::vector<Odmiana> o = {
        {"the whole device in capitals", [](const std::string&) { return true; }},
        {"one report in capitals", [](const std::string& n) { return n == plat::Format("%04d.txt", Raport); }},
        {"one report and its digest in capitals",
         [](const std::string& n) { return n.rfind(plat::Format("%04d.", Raport), 0) == 0; }},
        // Twins: the one in small letters is read, else the first in byte order.
        {"an interrupted capital label beside every small one", [](const std::string&) { return false; },
         JestEtykieta, [](const std::filesystem::path& p) { Przerwana(p, Wielkimi(p.filename().string())); }},
        {"an interrupted capital report beside the small one", [](const std::string&) { return false; },
         JestRaportem, [](const std::filesystem::path& p) { Przerwana(p, Wielkimi(p.filename().string())); }},
        {"a folder in capitals named like every label", [](const std::string&) { return false; }, JestEtykieta,
         [](const std::filesystem::path& p) {
             std::filesystem::create_directory(p.parent_path() / Wielkimi(p.filename().string()));
         }},
        {"two labels in capitals, the first in byte order whole", JestEtykieta, JestEtykieta,
         [](const std::filesystem::path& p) {
             std::string n = p.filename().string();   // ETYKIETA_NNN.TXT
             for (std::size_t i = 1; i < n.size(); ++i) n[i] = static_cast<char>(std::tolower(n[i]));
             Przerwana(p, n);                         // Etykieta_nnn.txt
         }},
        {"two reports in capitals, the first in byte order whole", JestRaportem, JestRaportem,
         [](const std::filesystem::path& p) { Przerwana(p, plat::Format("%04d.Txt", Raport)); }},
    };
    return o;
}

Linie Pozycje(const plat::TComboBox& c) { return c.Items().Items(); }

struct NazwyWielkimiLiterami : kwtest::OknoTest {
    cardgen::Truths t;

    void SetUp() override {
        kwtest::OknoTest::SetUp();
        kwrep::UstalZegar();
        kw::ZerujStanLacznych();
    }
    void TearDown() override {
        plat::SetClock({});
        kw::ZerujStanLacznych();
        kwtest::OknoTest::TearDown();
    }

    // The boxes shown since the last call, kept under `gdzie`.
    std::size_t widziane = 0;
    void Komunikaty(Wyniki& w, const std::string& gdzie) {
        const auto texts = h.dialogs.Texts();
        for (; widziane < texts.size(); ++widziane) w[gdzie + ": boxes"].push_back(texts[widziane]);
    }

    void Panel(Wyniki& w, const std::string& okno, const kw::TPanelNosnika& p) {
        w[okno + ": panel"] = {p.ComboBox_NumerUnikatowy.Text(), p.ComboBox_NumerNosnika.Text(), p.Label7.Caption(),
                               p.Label8.Caption(),           p.Label9.Caption(),            p.Label10.Caption()};
        if (p.Label12) w[okno + ": panel"].push_back(p.Label12->Visible() ? "no valid label" : "valid label");
        Komunikaty(w, okno + " shown");
    }

    // The periodic window as shown, its card table, and each kind over every
    // month, the card's period and its report numbers.
    void Okresowe(Wyniki& w, const std::string& okno, kw::TRaportyOkresoweFV& f) {
        Panel(w, okno, f.PanelNosnika);
        w[okno + ": months"] = Pozycje(f.ComboBox3);
        w[okno + ": numbers"] = Pozycje(f.ComboBox6);
        f.BitBtn8.Click();
        w[okno + ": card table"] = kwrep::Linie(f.Memo1.Lines);
        Komunikaty(w, okno + " card table");
        const auto pokaz = [&](const std::string& co) {
            plat::Application.Guard([&f] { f.BitBtn9Click(); });
            w[okno + ": " + co] = kwrep::Linie(f.Memo1.Lines);
            Komunikaty(w, okno + ": " + co);
        };
        for (const bool pelny : {false, true}) {
            const std::string rodzaj = pelny ? " full" : " short";
            f.RadioGroup2.Choose(pelny ? 1 : 0);
            f.RadioGroup1.Choose(0);
            for (int i = 0; i < f.ComboBox3.Count(); ++i) {
                f.ComboBox3.Choose(i);
                pokaz("month " + f.ComboBox3.Text() + rodzaj);
            }
            f.RadioGroup1.Choose(1);
            pokaz("period" + rodzaj);
            f.RadioGroup1.Choose(2);
            f.ComboBox6.Choose(0);
            f.ComboBox7.Choose(f.ComboBox7.Count() - 1);
            pokaz("numbers" + rodzaj);
        }
    }

    // Every report of the card chosen in the browsing window: its document
    // lists, the report alone, and all its receipts.
    void Przegladanie(Wyniki& w) {
        kw::TPrzegladanieSprzedazy b;
        b.Show();
        Panel(w, "browsing", b.PanelNosnika);
        w["browsing: reports"] = Pozycje(b.ComboBox1);
        for (int i = 0; i < b.ComboBox1.Count(); ++i) {
            const std::string nr = "browsing " + Pozycje(b.ComboBox1)[static_cast<std::size_t>(i)];
            plat::Application.Guard([&b, i] { b.ComboBox1.Choose(i); });
            w[nr + ": receipts"] = Pozycje(b.ComboBox2);
            w[nr + ": invoices"] = Pozycje(b.ComboBox4);
            b.CheckBox1.SetChecked(true);
            plat::Application.Guard([&b] { b.BitBtn9.Click(); });
            w[nr + ": report alone"] = kwrep::Linie(b.Memo1.Lines);
            b.CheckBox1.SetChecked(false);
            b.CheckBox_Paragony.SetChecked(true);
            plat::Application.Guard([&b] { b.BitBtn9.Click(); });
            w[nr + ": its receipts"] = kwrep::Linie(b.Memo1.Lines);
            Komunikaty(w, nr);
        }
        b.BitBtn8.Click();
        w["browsing: card table"] = kwrep::Linie(b.Memo1.Lines);
        Komunikaty(w, "browsing card table");
    }

    // Each PTU letter searched over the card's period, as a table and as a list.
    void Szukanie(Wyniki& w) {
        kw::TWyszukiwanieSprzedazy s;
        s.Show();
        Panel(w, "search", s.PanelNosnika);
        for (int litera = 0; litera < 7; ++litera) {
            const std::string co = "search " + std::to_string(litera);
            s.RadioGroup1.Choose(kw::WgSymbolu);
            s.ComboBox_PTU.SetItemIndex(litera);
            for (const bool lista : {false, true}) {
                s.CheckBox_PokazParagon.SetChecked(lista);
                plat::Application.Guard([&s] { s.BitBtn9.Click(); });
                w[co + (lista ? ": list" : ": table")] =
                    lista ? s.ListBox_Paragony.Items().Items() : kwrep::Linie(s.Memo1.Lines);
            }
            Komunikaty(w, co);
        }
    }

    // The whole device through the combined wizard, short and full, the
    // folders given as the user gives them.
    void Laczne(Wyniki& w) {
        for (const bool pelny : {false, true}) {
            kw::ZerujStanLacznych();
            kw::TRaportyLaczne o;
            o.Show();
            o.RadioGroup2.Choose(pelny ? 1 : 0);
            int karta = t.targetCard;
            for (int krok = 0; krok < 10; ++krok) {
                o.DirectoryListBox1.DoubleClick(t.cardFolder(karta));
                o.BitBtn1.Click();
                if (kw::StanLacznych().StanKreatora != 1) break;
                karta = kw::StanLacznych().NumerBiezacegoNosnika;
            }
            const std::string co = pelny ? "combined full" : "combined short";
            w[co] = kwrep::Linie(o.Memo1.Lines);
            Komunikaty(w, co);
            o.Hide();
        }
    }

    // The card check of the last card, as the main window runs it: the box it ends with.
    void Sprawdzenie(Wyniki& w) {
        kw::TTrwaSpr postep;
        kw::TWybierzFolder wybor;
        kw::TrwaSpr = &postep;
        kw::WybierzFolder = &wybor;
        h.dialogs.ExpectModal("TrwaSpr");   // closed by the worker's end
        new kw::WatekSprawdzaniaKarty(t.targetFolder(), true);
        postep.ShowModal();
        EXPECT_TRUE(kwtest::PumpUntil([] { return plat::TThread::LiveCount() == 0; })) << "the check did not end";
        kw::TrwaSpr = nullptr;
        kw::WybierzFolder = nullptr;
        Komunikaty(w, "card check");
    }

    // The device generated with the names changed; the tree proved unchanged by `czytaj`.
    cardgen::Truths Urzadzenie(const Odmiana* odmiana, bool faktury, const std::function<void()>& czytaj) {
        cardgen::Options o = cardgen::Preset("device");
        o.invoicesEnabled = faktury;
        t = cardgen::Generate(o, kwtest::TempDir() + "/out");
        if (odmiana) NazwyWielkimi(t.outputFolder, odmiana->wielkimi);
        if (odmiana && odmiana->dopisz) {
            std::vector<std::filesystem::path> pliki;
            for (const auto& e : std::filesystem::recursive_directory_iterator(plat::fs::Native(t.outputFolder)))
                if (e.is_regular_file() && odmiana->bliznieta(e.path().filename().string())) pliki.push_back(e.path());
            for (const auto& p : pliki) odmiana->dopisz(p);
        }
        const auto przed = kwtest::Drzewo(t.outputFolder);
        czytaj();
        EXPECT_EQ(kwtest::Drzewo(t.outputFolder), przed) << "the card tree changed";
        return t;
    }

    // Every window over the device, and the invoice-less periodic window over
    // one that writes no invoices.
    Wyniki Uruchom(const Odmiana* odmiana) {
        Wyniki w;
        Urzadzenie(odmiana, true, [&] {
            kw::FolderKopiiElektronicznej = plat::fs::IncludeTrailingSep(t.targetFolder());
            {
                kw::TRaportyOkresoweFV f;
                f.Show();
                Okresowe(w, "periodic FV", f);
            }
            Przegladanie(w);
            Szukanie(w);
            Laczne(w);
            Sprawdzenie(w);
        });
        Urzadzenie(odmiana, false, [&] {
            kw::FolderKopiiElektronicznej = plat::fs::IncludeTrailingSep(t.outputFolder);
            kw::TRaportyOkresowe f;
            f.Show();
            Okresowe(w, "periodic", f);
        });
        return w;
    }
};

TEST_F(NazwyWielkimiLiterami, EveryWindowReadsTheDeviceAsInSmallLetters) {
    const Wyniki male = Uruchom(nullptr);
    // The device is read whole: the card, its reports and the combined report.
    ASSERT_EQ(male.at("periodic FV: panel").at(2), "0017");
    ASSERT_EQ(male.at("periodic FV: panel").at(3), "0022");
    ASSERT_EQ(male.at("browsing: reports").size(), 6u);
    ASSERT_FALSE(male.at(plat::Format("browsing %d: report alone", Raport)).empty());
    ASSERT_GT(male.at("combined full").size(), 100u);
    ASSERT_EQ(male.at("combined full: boxes"), Linie{kwlacz::BrakEtykiety(3)});
    ASSERT_FALSE(male.at("search 0: table").empty());
    ASSERT_EQ(male.at("card check: boxes").size(), 1u);
    ASSERT_NE(male.at("card check: boxes")[0].find("Ilość poprawnych raportów: 6"), std::string::npos);
    for (const auto& [gdzie, linie] : male) {
        if (gdzie.find(": boxes") == std::string::npos || gdzie == "card check: boxes") continue;
        // Only the lost card 3 is ever said.
        for (const auto& k : linie) EXPECT_NE(k.find("numer 3 "), std::string::npos) << gdzie << ": " << k;
    }

    for (const Odmiana& o : Odmiany()) {
        SCOPED_TRACE(o.nazwa);
        const Wyniki w = Uruchom(&o);
        EXPECT_EQ(w.size(), male.size());
        for (const auto& [gdzie, linie] : male) {
            const auto it = w.find(gdzie);
            if (it == w.end()) {
                ADD_FAILURE() << gdzie << ": not seen";
                continue;
            }
            EXPECT_EQ(it->second, linie) << gdzie;
        }
        for (const auto& [gdzie, linie] : w)
            if (!male.count(gdzie)) ADD_FAILURE() << gdzie << ": seen only here, " << linie.size() << " lines";
    }
}

}  // namespace

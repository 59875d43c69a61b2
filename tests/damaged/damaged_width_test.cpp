// One damaged byte on the "KOPIA KONTROLNA" line of a range's last report (a
// stray byte or blank on it, its line end lost or changed) measures a width no
// device prints. The search over the range then reads its reports at the
// width the undamaged ones give, and the card-only edition says nothing of
// another paper.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../sales/search_fixture.h"
#include "reader/print_width.h"

namespace {

using Uszkodzenie = std::function<std::string(const std::string&)>;

// The first line of a file (its width line) changed by `zmien`, the rest kept.
Uszkodzenie PierwszaLinia(std::function<std::string(const std::string& linia)> zmien) {
    return [zmien](const std::string& bajty) {
        const std::size_t koniec = bajty.find("\r\n");
        return zmien(bajty.substr(0, koniec)) + bajty.substr(koniec + 2);
    };
}

struct Przypadek {
    const char* opis;
    Uszkodzenie uszkodz;
};

const Przypadek Przypadki[] = {
    {"NUL before the first line", PierwszaLinia([](const std::string& l) { return std::string(1, '\0') + l + "\r\n"; })},
    {"0xFF before the first line", PierwszaLinia([](const std::string& l) { return "\xFF" + l + "\r\n"; })},
    {"a blank before the first line", PierwszaLinia([](const std::string& l) { return " " + l + "\r\n"; })},
    {"trailing blanks", PierwszaLinia([](const std::string& l) { return l + "   \r\n"; })},
    {"its line end lost", PierwszaLinia([](const std::string& l) { return l; })},
    {"CR LF turned to LF", PierwszaLinia([](const std::string& l) { return l + "\n"; })},
};

struct SzerokoscUszkodzona : kwsearch::OknoWyszukiwania {
    // `standard` seed 1, 2014/03/05/0003.txt damaged by `uszkodz` (none: the
    // whole copy); the window opened on it in `edycja` and the table of letter
    // A from 03-03-2014 to 05-03-2014 searched. Its lines.
    std::vector<std::string> SzukajA(kw::Edycja edycja, const Uszkodzenie& uszkodz) {
        cardgen::Options o = cardgen::Preset("standard");
        o.seed = 1;
        t = cardgen::Generate(o, kwtest::TempDir() + "/out");
        const std::string plik = plat::fs::Join(t.targetFolder(), "2014/03/05/0003.txt");
        if (uszkodz) {
            std::string bajty;
            EXPECT_TRUE(plat::fs::ReadWholeFile(plik, bajty));
            EXPECT_TRUE(plat::fs::WriteWholeFile(plik, uszkodz(bajty)));
        }
        kw::BiezacaEdycja = edycja;
        kw::IloscZnakowWWierszu = 42;
        kw::FolderKopiiElektronicznej = plat::fs::IncludeTrailingSep(t.targetFolder());
        w = std::make_unique<kw::TWyszukiwanieSprzedazy>();
        w->Show();
        w->DateTimePicker1.SetDate(plat::EncodeDate(2014, 3, 3));
        w->DateTimePicker2.SetDate(plat::EncodeDate(2014, 3, 5));
        Szukaj(kw::WgSymbolu, "", 0, "", false);
        std::vector<std::string> linie;
        for (int i = 0; i < w->Memo1.Lines.Count(); ++i) linie.emplace_back(w->Memo1.Lines[i]);
        return linie;
    }
};

TEST_F(SzerokoscUszkodzona, TheUndamagedReportsWidthStandsAndTheRangeKeepsItsSales) {
    const std::vector<std::string> cala = SzukajA(kw::Edycja::LaczeSzeregowe, {});
    std::string tekst;
    for (const auto& l : cala) tekst += l + "\n";
    ASSERT_NE(tekst.find("313,72"), std::string::npos) << tekst;
    ASSERT_TRUE(h.dialogs.Log().empty());

    for (const Przypadek& p : Przypadki) {
        for (const kw::Edycja edycja : {kw::Edycja::LaczeSzeregowe, kw::Edycja::TylkoKarta}) {
            SCOPED_TRACE(std::string(p.opis) + (edycja == kw::Edycja::TylkoKarta ? ", card-only" : ", serial-link"));
            const std::size_t komunikaty = h.dialogs.Log().size();
            EXPECT_EQ(SzukajA(edycja, p.uszkodz), cala);
            EXPECT_EQ(kw::IloscZnakowWWierszu, 42);
            if (edycja == kw::Edycja::LaczeSzeregowe) {
                EXPECT_EQ(w->Label_szerokosc->Caption(), "2 cale");
            }
            // No word of reports printed on other paper.
            for (std::size_t i = komunikaty; i < h.dialogs.Log().size(); ++i) ADD_FAILURE() << h.dialogs.Log()[i].text;
        }
    }
}

}  // namespace

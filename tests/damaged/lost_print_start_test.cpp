// A receipt or invoice that lost both its first line and its title begins
// right below the print above it: below that print's last line, or below its
// closing line when the lines after that were lost too. Browsing and the
// search's document copy show it from its own first line, nothing of the
// print above.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../sales/browse_fixture.h"
#include "../sales/search_fixture.h"

namespace {

using namespace kwbrowse;

const std::string Sep(47, ' ');

Linie BezPoczatku(Linie p) {   // without its first line and title
    p.erase(p.begin(), p.begin() + 2);
    return p;
}
Linie BezOgona(Linie p) {   // ends with its closing line
    for (std::size_t i = 0; i < p.size(); ++i)
        if (p[i].size() == 44 && p[i].substr(42) == Z5) p.resize(i + 1);
    return p;
}
Linie Bez6(Linie p) {
    p.pop_back();
    return p;
}

struct Przypadek {
    const char* co;
    Linie powyzej;    // the print above the damaged document
    bool faktura;
    Linie dokument;   // the damaged document (number 5)
};

const std::vector<Przypadek>& Przypadki() {
    static const std::vector<Przypadek> p = {
        {"a receipt below a whole print", Paragon(4), false, BezPoczatku(Paragon(5))},
        {"a receipt below a closing line", BezOgona(Paragon(4)), false, BezPoczatku(Paragon(5))},
        {"a receipt below a non-fiscal print's closing line", BezOgona(Niefiskalny(4)), false, BezPoczatku(Paragon(5))},
        {"an invoice below a whole print", Paragon(4), true, BezPoczatku(Faktura(5))},
        {"an invoice below a closing line", BezOgona(Paragon(4)), true, BezPoczatku(Faktura(5))},
    };
    return p;
}

Linie Plik(const Przypadek& p) { return Naglowek() + p.powyzej + p.dokument + Paragon(6) + Dobowy(5, 7); }

struct PrzegladanieBezPoczatku : kwbrowse::Test {};

TEST_F(PrzegladanieBezPoczatku, TheDocumentIsShownFromItsOwnFirstLine) {
    for (const Przypadek& p : Przypadki()) {
        SCOPED_TRACE(p.co);
        ZapiszRaport(folder, 5, Plik(p));
        kw::TPrzegladanieSprzedazy w;
        Wybierz(w, folder, 5);
        if (p.faktura) {
            w.CheckBox_Faktury.SetChecked(true);
            w.ComboBox4.Choose(w.ComboBox4.IndexOf("5"));
            w.ComboBox5.Choose(w.ComboBox5.IndexOf("5"));
        } else {
            w.CheckBox_Paragony.SetChecked(true);
            w.ComboBox2.Choose(w.ComboBox2.IndexOf("5"));
            w.ComboBox3.Choose(w.ComboBox3.IndexOf("5"));
        }
        w.BitBtn9.Click();
        EXPECT_EQ(Memo(w), Naglowek() + Bez6(p.dokument) + Linie{Sep});
    }
    EXPECT_TRUE(h.dialogs.Log().empty());
}

// A cancelled receipt right below the header that lost all above its dash
// line: its tail (the dash line, its cancel word, its sum, its closing line)
// is a print's, no part of the header a shown document carries.
Linie OgonAnulowanego() {
    Linie n = Niefiskalny(4);
    return Linie{L(std::string(42, '-')), L("            A N U L O W A N Y"), L("S U M A    PLN                        2,00")} +
           Linie(n.end() - 3, n.end());
}

TEST_F(PrzegladanieBezPoczatku, ACancelledReceiptsTailIsNoPartOfTheHeader) {
    ZapiszRaport(folder, 5, Naglowek() + OgonAnulowanego() + Paragon(5) + Dobowy(5, 7));
    kw::TPrzegladanieSprzedazy w;
    Wybierz(w, folder, 5);
    w.ComboBox2.Choose(w.ComboBox2.IndexOf("5"));
    w.ComboBox3.Choose(w.ComboBox3.IndexOf("5"));
    w.BitBtn9.Click();
    EXPECT_EQ(Memo(w), Naglowek() + Bez6(Paragon(5)) + Linie{Sep});
    EXPECT_TRUE(h.dialogs.Log().empty());
}

struct SzukanieBezPoczatku : kwsearch::OknoWyszukiwania {};

TEST_F(SzukanieBezPoczatku, TheFoundDocumentIsCopiedFromItsOwnFirstLine) {
    for (const Przypadek& p : Przypadki()) {
        SCOPED_TRACE(p.co);
        // A generated card whose report 5 (07-03-2014) is the hand-made file.
        w.reset();
        cardgen::Options o = cardgen::Preset("tiny");
        o.days = 5;
        Otworz(o);
        const Linie plik = Plik(p);
        std::string bajty;
        for (const auto& l : plik) bajty += l + "\r\n";
        ASSERT_TRUE(plat::fs::WriteWholeFile(plat::fs::Join(t.outputFolder, t.report(5).path), bajty));
        w->DateTimePicker1.Choose(kw::TekstNaDate("07-03-2014"));
        w->DateTimePicker2.Choose(kw::TekstNaDate("07-03-2014"));
        Szukaj(kw::WgNazwy, p.faktura ? "Masło 5" : "Chleb 5", 0, "", true);
        ASSERT_EQ(w->ListBox_Paragony.Count(), 1);
        w->ListBox_Paragony.Choose(0);
        // An invoice's copy begins with a blank line and the line above its
        // print, unless that line is another print's closing line.
        const std::string& nad = p.powyzej.back();
        const bool zamkniecieNad = nad.size() == 44 && nad.substr(42) == Z5;
        const Linie przed = !p.faktura ? Linie{} : zamkniecieNad ? Linie{" "} : Linie{" ", nad};
        std::vector<std::string> memo;
        for (int i = 0; i < w->Memo1.Lines.Count(); ++i) memo.emplace_back(w->Memo1.Lines[i]);
        EXPECT_EQ(memo, Naglowek() + przed + Bez6(p.dokument) + Linie{Sep});
    }
    EXPECT_TRUE(h.dialogs.Log().empty());
}

TEST_F(SzukanieBezPoczatku, ACancelledReceiptsTailIsNoPartOfTheHeader) {
    cardgen::Options o = cardgen::Preset("tiny");
    o.days = 5;
    Otworz(o);
    std::string bajty;
    for (const auto& l : Naglowek() + OgonAnulowanego() + Paragon(5) + Dobowy(5, 7)) bajty += l + "\r\n";
    ASSERT_TRUE(plat::fs::WriteWholeFile(plat::fs::Join(t.outputFolder, t.report(5).path), bajty));
    w->DateTimePicker1.Choose(kw::TekstNaDate("07-03-2014"));
    w->DateTimePicker2.Choose(kw::TekstNaDate("07-03-2014"));
    Szukaj(kw::WgNazwy, "Chleb 5", 0, "", true);
    ASSERT_EQ(w->ListBox_Paragony.Count(), 1);
    w->ListBox_Paragony.Choose(0);
    std::vector<std::string> memo;
    for (int i = 0; i < w->Memo1.Lines.Count(); ++i) memo.emplace_back(w->Memo1.Lines[i]);
    EXPECT_EQ(memo, Naglowek() + Bez6(Paragon(5)) + Linie{Sep});
    EXPECT_TRUE(h.dialogs.Log().empty());
}

}  // namespace

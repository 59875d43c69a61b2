// One thing the user does reads the card once: every window with the card
// panel, as it opens, after "Odśwież" and after another card is chosen (and
// browsing's "Pokaż tylko raport") lists each day folder of the card once.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <string>

#include <QTest>

#include "cardgen/cardgen.h"
#include "cardgen/presets.h"
#include "cardview/card_panel.h"
#include "core/fs.h"
#include "reader/globals.h"
#include "reports/periodic_window.h"
#include "sales/browse_window.h"
#include "sales/search_window.h"
#include "scripted.h"

using namespace plat;

namespace {

// Checks that each user action in the windows with the card panel lists each day folder of the
// card exactly once. ListowaniaDni installs a filesystem access hook that counts every accessed
// path ending in a YYYY/MM/DD component while one action runs, then removes the hook. RazKazdy
// then requires at least one such folder and a count of one for each. Each Okno pairs a window
// factory with an accessor for its panel, and the loop drives opening, "Odśwież", the report
// button and a card switch through them. The card data is generated once per process and shared by
// the loop.
const cardgen::Truths& Urzadzenie() {   // cards 1, 2 and the open card 4
    static const cardgen::Truths t = cardgen::Generate(cardgen::Preset("device"), kwtest::TempDir() + "/device");
    return t;
}

// How often each day folder YYYY/MM/DD was listed while `praca` ran.
std::map<std::string, int> ListowaniaDni(const std::function<void()>& praca) {
    // regex_match must match the whole path, so ".../2014/03/05" counts but ".../2014/03" or a
    // file inside the day folder does not.
    static const std::regex dzien(".*/20[0-9][0-9]/[0-9][0-9]/[0-9][0-9]");
    std::map<std::string, int> ile;
    // The hook returns true so access goes on, and it captures ile by reference.
    fs::SetAccessHookForTests([&](const std::string& n) {
        if (std::regex_match(n, dzien)) ++ile[n];
        return true;
    });
    praca();
    // Clearing the hook here stops later filesystem calls from writing into the map after it is
    // destroyed.
    fs::SetAccessHookForTests({});
    return ile;
}

void RazKazdy(const std::map<std::string, int>& ile) {
    // Without this, an action that read no day folder would pass, because the loop would check
    // nothing.
    EXPECT_FALSE(ile.empty());
    for (const auto& [folder, n] : ile) EXPECT_EQ(n, 1) << folder;
}

struct Okno {
    const char* nazwa;
    std::string folder;   // FolderKopiiElektronicznej as the window opens
    std::function<std::unique_ptr<TForm>()> utworz;
    std::function<kw::TPanelNosnika&(TForm&)> panel;
};

template <class W>
Okno Utworz(const char* nazwa, const std::string& folder) {
    // The static_cast holds because the panel accessor only ever receives the form that the
    // factory beside it made as a W.
    return {nazwa, folder, [] { return std::make_unique<W>(); },
            [](TForm& f) -> kw::TPanelNosnika& { return static_cast<W&>(f).PanelNosnika; }};
}

TEST(JedenOdczyt, EachActionListsEachDayFolderOfItsCardOnce) {
    kwtest::Harness h;
    kw::BiezacaEdycja = kw::Edycja::LaczeSzeregowe;
    const cardgen::Truths& t = Urzadzenie();
    const std::string karta = fs::IncludeTrailingSep(t.targetFolder());
    const Okno okna[] = {
        Utworz<kw::TRaportyOkresoweFV>("periodic FV", karta),
        Utworz<kw::TRaportyOkresowe>("periodic", fs::IncludeTrailingSep(t.outputFolder)),
        Utworz<kw::TPrzegladanieSprzedazy>("browsing", karta),
        Utworz<kw::TWyszukiwanieSprzedazy>("search", karta),
    };
    for (const Okno& okno : okna) {
        SCOPED_TRACE(okno.nazwa);
        // This global is set before the window is made because the window reads it as it opens.
        kw::FolderKopiiElektronicznej = okno.folder;
        std::unique_ptr<TForm> f = okno.utworz();
        {
            SCOPED_TRACE("opened");
            RazKazdy(ListowaniaDni([&] { f->Show(); }));
        }
        kw::TPanelNosnika& p = okno.panel(*f);
        // A non-empty label shows the panel loaded a card, so the later actions have a card to
        // reread.
        ASSERT_FALSE(p.Label7.Caption().empty());
        {
            SCOPED_TRACE("Odswiez");
            QWidget* b = p.BitBtn7.Widget();
            RazKazdy(ListowaniaDni([&] { QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center()); }));
        }
        if (auto* w = dynamic_cast<kw::TPrzegladanieSprzedazy*>(f.get())) {
            SCOPED_TRACE("Pokaz tylko raport");
            w->CheckBox1.SetChecked(true);
            QWidget* b = w->BitBtn9.Widget();
            RazKazdy(ListowaniaDni([&] { QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center()); }));
            EXPECT_GT(w->Memo1.Lines.Count(), 1);
        }
        if (p.ComboBox_NumerNosnika.Count() > 1) {
            SCOPED_TRACE("another card");
            QWidget* c = p.ComboBox_NumerNosnika.Widget();
            const int przed = p.ComboBox_NumerNosnika.ItemIndex();
            c->setFocus();
            // The key is chosen so the index always moves: at index 0 Down goes to 1, and at index
            // 2 Up goes to 1.
            const auto ile = ListowaniaDni([&] { QTest::keyClick(c, przed > 0 ? Qt::Key_Up : Qt::Key_Down); });
            // The assert makes the counts below belong to a real change of card and not to a key
            // that did nothing.
            ASSERT_NE(p.ComboBox_NumerNosnika.ItemIndex(), przed);
            RazKazdy(ile);
        }
        f->Close();
    }
}

}  // namespace

// Shared set-up of the search-window tests: a generated card whose sales the
// generator knows, the window opened on it, and what the generator says a
// search must find.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QRect>

#include "cardgen/cardgen.h"
#include "cardgen/helpers.h"
#include "cardgen/presets.h"
#include "platform/app.h"
#include "core/datetime.h"
#include "core/fs.h"
#include "core/text.h"
#include "reader/globals.h"
#include "reader/text_routines.h"
#include "sales/search_window.h"
#include "../reports/fixture.h"
#include "scripted.h"

namespace kwsearch {

struct OknoWyszukiwania : ::testing::Test {
    kwtest::Harness h;
    cardgen::Truths t;
    std::unique_ptr<kw::TWyszukiwanieSprzedazy> w;

    void SetUp() override {
        plat::SetWorkArea(QRect(0, 0, 1280, 1000));
        kw::BiezacaEdycja = kw::Edycja::LaczeSzeregowe;
        kw::IloscZnakowWWierszu = 42;
        plat::ShortDateFormat = "dd-MM-yyyy";
    }
    void TearDown() override {
        w.reset();
        plat::SetWorkArea(QRect());
    }
    // The window on a generated card, shown (its card panel read).
    void Otworz(const cardgen::Options& o) {
        t = cardgen::Generate(o, kwtest::TempDir() + "/out");
        kw::FolderKopiiElektronicznej = plat::fs::IncludeTrailingSep(t.targetFolder());
        w = std::make_unique<kw::TWyszukiwanieSprzedazy>();
        w->Show();
    }
    // Mode, criteria, list or table; then "Szukaj" as the user presses it.
    void Szukaj(int tryb, const std::string& nazwa, int litera, const std::string& stawka, bool lista,
                bool czesc = true, bool wKasie = false) {
        w->RadioGroup1.Choose(tryb);
        w->Edit_Nazwa.SetText(nazwa);
        w->ComboBox_PTU.SetItemIndex(litera);
        w->Edit_Stawka.SetText(stawka);
        w->CheckBox_CzescNazwy.SetChecked(czesc);
        w->CheckBox_NazwaWKasie.SetChecked(wKasie);
        w->CheckBox_PokazParagon.SetChecked(lista);
        plat::Application.Guard([this] { w->BitBtn9.Click(); });
    }
    // Items of the card's present reports for which `pasuje` holds, in file order.
    std::vector<cardgen::Found> Znalezione(const std::function<bool(const cardgen::Found&)>& pasuje) const {
        std::vector<cardgen::Found> v;
        for (const cardgen::Found& f : cardgen::Items(t, cardgen::ReportsOf(t, t.targetCard)))
            if (pasuje(f)) v.push_back(f);
        return v;
    }
    // The table lines of Memo1 (the item lines, in order).
    std::vector<std::string> WierszeTabeli() const {
        std::vector<std::string> v;
        const plat::TLines& m = w->Memo1.Lines;
        for (int i = 3; i < m.Count(); ++i) {
            const std::string_view l = m[i];
            if (l.size() > 12 && l.substr(0, 2) == "  " && l[4] == ':' && l[7] == ':') v.emplace_back(l);
        }
        return v;
    }
};

inline bool Faktura(const cardgen::Found& f) { return f.document->kind == cardgen::DocKind::Invoice; }

}  // namespace kwsearch

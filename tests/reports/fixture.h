// Shared set-up of the periodic-window tests: generated cards, a fixed work
// area, and a snapshot of a card tree to show it was not written to.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include <QRect>

#include "cardgen/cardgen.h"
#include "platform/app.h"
#include "core/fs.h"
#include "reader/globals.h"
#include "scripted.h"

namespace kwtest {

// Every file below `folder` with its bytes, by relative path.
inline void Migawka(const std::string& folder, const std::string& rel, std::map<std::string, std::string>& out) {
    const auto lista = plat::fs::List(plat::fs::Join(folder, rel));
    if (!lista) return;
    for (const auto& e : *lista) {
        const std::string r = rel.empty() ? e.name : rel + "/" + e.name;
        if (e.directory) {
            out[r + "/"] = "";
            Migawka(folder, r, out);
        } else {
            out[r] = kwtest::FileBytes(plat::fs::Join(folder, r));
        }
    }
}
inline std::map<std::string, std::string> Migawka(const std::string& folder) {
    std::map<std::string, std::string> m;
    Migawka(folder, "", m);
    return m;
}

// Small documents: the panel reads labels and file names, not sums.
inline cardgen::Options MalaKarta() {
    cardgen::Options o;
    o.receipts = {1, 2};
    o.itemsPerReceipt = {1, 2};
    o.invoices = {0, 1};
    o.cancelled = {0, 0};
    o.nonFiscal = {0, 0};
    return o;
}

struct OknoTest : ::testing::Test {
    Harness h;
    void SetUp() override {
        plat::SetWorkArea(QRect(0, 0, 1280, 1000));
        kw::BiezacaEdycja = kw::Edycja::LaczeSzeregowe;
        kw::IloscZnakowWWierszu = 42;
    }
    void TearDown() override { plat::SetWorkArea(QRect()); }
    cardgen::Truths Generuj(const cardgen::Options& o) { return cardgen::Generate(o, TempDir()); }
    static std::string ZUkosnikiem(const std::string& f) { return plat::fs::IncludeTrailingSep(f); }
};

}  // namespace kwtest

// Shared set-up of the control-number window tests: the windows created once
// (they live for the whole run, as in the program), typing through real key
// events, and the figures of generated documents as a user reads them off the print.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cardgen/cardgen.h"
#include "platform/form.h"
#include "platform/grid.h"
#include "scripted.h"

namespace kwtest {

// Key events, as typed, to a control (to the grid's in-place editor once it is open).
void Wpisz(plat::TControl& c, std::string_view cp1250);
void Wpisz(plat::TStringGrid& g, int col, int row, std::string_view cp1250);
void Klawisz(plat::TControl& c, int qtKey, std::string_view text = {});

// An amount in hundredths as printed ("1234,56", "-6,38").
std::string Kwota(std::int64_t grosze);

// Generated cards: a few reports with invoices, receipts with stornos, cancelled receipts.
const cardgen::Truths& Karta();
const cardgen::Report& RaportZFakturami();
const cardgen::Document& Dokument(cardgen::DocKind kind, bool zeStornem = false);

struct NumerTest : ::testing::Test {
    Harness h;
    void SetUp() override;
    void TearDown() override;
    // Rendered messages other than the exception box.
    std::vector<std::string> Komunikaty() const;
};

}  // namespace kwtest

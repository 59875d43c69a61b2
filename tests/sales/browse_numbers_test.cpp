// The chosen daily report's receipt and invoice numbers as the two ranges.
#include <gtest/gtest.h>

#include "browse_fixture.h"
#include "core/text.h"

using namespace kwbrowse;
using plat::IntToStr;

namespace {

// Inclusive list of numbers as text: Od(12, 15) gives "12" to "15". a greater than b gives an
// empty list.
std::vector<std::string> Od(int a, int b) {
    std::vector<std::string> v;
    for (int k = a; k <= b; ++k) v.push_back(IntToStr(k));
    return v;
}

struct Numery : Test {};

}  // namespace

// Receipts 12, 13 and 15 sit around invoice 13 and non-fiscal print 14. The receipt list runs from
// the first to the last document, 12 to 15, gap included. The daily report's closing number 16 is
// left out, and the invoice list holds only 13.
TEST_F(Numery, ReceiptNumbersRunFromTheFirstToTheLastDocumentWithTheGaps) {
    ZapiszRaport(folder, 5, Naglowek() + Paragon(12) + Faktura(13) + Paragon(13) + Niefiskalny(14) + Paragon(15) +
                                Dobowy(5, 16));
    kw::TPrzegladanieSprzedazy w;
    Wybierz(w, folder, 5);
    EXPECT_EQ(Pozycje(w.ComboBox2), Od(12, 15));
    EXPECT_EQ(Pozycje(w.ComboBox3), Od(12, 15));
    EXPECT_EQ(w.ComboBox2.Text(), "12");
    EXPECT_EQ(w.ComboBox3.Text(), "15");
    EXPECT_TRUE(w.ComboBox2.Enabled());
    EXPECT_TRUE(w.ComboBox3.Enabled());
    EXPECT_EQ(Pozycje(w.ComboBox4), Od(13, 13));
    EXPECT_TRUE(w.ComboBox4.Enabled());
    EXPECT_TRUE(h.dialogs.Log().empty());
}

// Each case: the file's prints and the receipt list it gives (empty: the
// lists empty and disabled).
TEST_F(Numery, WhatCountsAsAReceiptNumber) {
    struct Przypadek {
        const char* co;
        Linie druki;
        std::vector<std::string> lista;
    };
    // Replaces every closing line (44 characters ending in Z5) with the given text, keeping the
    // marker.
    auto zUkosnikiem = [](Linie p, const std::string& zamkniecie) {
        for (auto& s : p)
            if (s.size() == 44 && s.substr(42) == Z5) s = L(zamkniecie, Z5);
        return p;
    };
    Linie bezZamkniecia = Paragon(9);
    // Keeps the opening line, title, item, dash and sum lines; the whole closing block is gone.
    bezZamkniecia.erase(bezZamkniecia.begin() + 5, bezZamkniecia.end());   // cut after the item-end line
    // Receipt 5 from its item-end line on: the lines above it are lost.
    Linie bezPierwszej = Paragon(5, 0);
    // With no items the dash line is at index 2, so the file starts at that dash line.
    bezPierwszej.erase(bezPierwszej.begin(), bezPierwszej.begin() + 2);
    const Przypadek przypadki[] = {
        {"no receipt", Naglowek() + Niefiskalny(3) + Dobowy(5, 4), {}},
        {"slash at 9 counts", zUkosnikiem(Paragon(1), "00000007/0005"), Od(7, 7)},
        {"slash at 10 does not", zUkosnikiem(Paragon(1), "000000007/0005") + Paragon(8), Od(8, 8)},
        {"no slash", zUkosnikiem(Paragon(1), "00007 0005") + Paragon(8), Od(8, 8)},
        {"first number 0 is no first", Paragon(0) + Paragon(4) + Paragon(6), Od(4, 6)},
        {"last document without a closing line", Paragon(2) + Paragon(3) + bezZamkniecia, Od(2, 3)},
        {"only a document without its closing line", Naglowek() + bezZamkniecia, {}},
        // The walk down from receipt 9 ends at receipt 5's item-end line, which still counts.
        {"the next receipt lost its lines above its item-end line", Paragon(2) + bezZamkniecia + bezPierwszej, Od(2, 5)},
        {"an absurd range from a damaged closing line", Paragon(1) + zUkosnikiem(Paragon(2), "99999999/0005"), {}},
        {"a range of 100000 is listed", Paragon(1) + Paragon(100001), Od(1, 100001)},
    };
    // Each case rewrites the same day-5 file number 5 and opens a fresh window on it.
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.co);
        ZapiszRaport(folder, 5, p.druki);
        kw::TPrzegladanieSprzedazy w;
        Wybierz(w, folder, 5);
        EXPECT_EQ(Pozycje(w.ComboBox2), p.lista);
        EXPECT_EQ(Pozycje(w.ComboBox3), p.lista);
        EXPECT_EQ(w.ComboBox2.Enabled(), !p.lista.empty());
        EXPECT_EQ(w.ComboBox3.Enabled(), !p.lista.empty());
        if (!p.lista.empty()) {
            // The first list starts at its first entry and the second at its last.
            EXPECT_EQ(w.ComboBox2.ItemIndex(), 0);
            EXPECT_EQ(w.ComboBox3.ItemIndex(), static_cast<int>(p.lista.size()) - 1);
        }
        // None of these files has an invoice, so both invoice lists stay disabled.
        EXPECT_TRUE(Pozycje(w.ComboBox4).empty());
        EXPECT_FALSE(w.ComboBox4.Enabled());
        EXPECT_FALSE(w.ComboBox5.Enabled());
    }
}

// Invoice 9 loses its closing block, so the invoice list ends at 5. Receipt 4 lies inside the
// range and is listed too.
TEST_F(Numery, InvoicesWithoutClosingLineAndAReportOnlyTicked) {
    Linie bezZamkniecia = Faktura(9);
    bezZamkniecia.erase(bezZamkniecia.begin() + 6, bezZamkniecia.end());
    ZapiszRaport(folder, 5, Naglowek() + Faktura(3) + Paragon(4) + Faktura(5) + bezZamkniecia);
    kw::TPrzegladanieSprzedazy w;
    // Ticked before the report is chosen, so the lists are filled while already held disabled.
    w.CheckBox1.SetChecked(true);
    Wybierz(w, folder, 5);
    EXPECT_EQ(Pozycje(w.ComboBox4), Od(3, 5));
    EXPECT_EQ(w.ComboBox4.Text(), "3");
    EXPECT_EQ(w.ComboBox5.Text(), "5");
    // Filled, but held disabled while only the report is to be shown.
    for (const plat::TComboBox* c : {&w.ComboBox2, &w.ComboBox3, &w.ComboBox4, &w.ComboBox5}) EXPECT_FALSE(c->Enabled());
    w.CheckBox1.SetChecked(false);
    for (const plat::TComboBox* c : {&w.ComboBox2, &w.ComboBox3, &w.ComboBox4, &w.ComboBox5}) EXPECT_TRUE(c->Enabled());
}

// Two day folders hold file 5. Choosing number 6, which has no file, loads nothing: the hidden
// memo and the lists are empty and no dialog appears.
TEST_F(Numery, AReportNotAmongTheFilesAndTwoFilesOfOneNumber) {
    ZapiszRaport(folder, 5, Naglowek() + Paragon(1), 5);
    ZapiszRaport(folder, 5, Naglowek() + Paragon(7) + Paragon(8), 6);   // sorted last: this one is loaded
    kw::TPrzegladanieSprzedazy w;
    Wybierz(w, folder, 5);
    EXPECT_EQ(Pozycje(w.ComboBox2), Od(7, 8));
    Wybierz(w, folder, 6);
    EXPECT_TRUE(w.UkryteMemo.Empty());
    EXPECT_TRUE(Pozycje(w.ComboBox2).empty());
    EXPECT_FALSE(w.ComboBox2.Enabled());
    EXPECT_TRUE(h.dialogs.Log().empty());
}

TEST_F(Numery, AFileNameOrClosingLineThatIsNoNumberEndsWithTheConversionError) {
    Linie zly = Paragon(1);
    // Overwrites the closing line with a number that does not convert; the window reports the
    // conversion error as one dialog.
    zly[5] = L("0000A/0005", Z5);
    ZapiszRaport(folder, 5, Naglowek() + zly);
    kw::TPrzegladanieSprzedazy w;
    Wybierz(w, folder, 5);
    EXPECT_EQ(h.dialogs.Texts(), std::vector<std::string>{"'0000A' is not a valid integer value."});
    // The busy look ended with the error.
    EXPECT_FALSE(w.Busy());
}

// On a generated card: the panel chooses the card's last report; choosing
// another loads it and lists its documents.
TEST_F(Numery, GeneratedCardListsTheChosenReportsDocuments) {
    // The generator's first and last receipt and invoice numbers bound each report's lists. The
    // hidden memo must hold as many lines as the report's file.
    Karta k(MalaKartaSprzedazy());
    auto& w = k.w();
    EXPECT_EQ(Pozycje(w.ComboBox1), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(w.ComboBox1.Text(), "2");
    for (int nr : {2, 1}) {
        SCOPED_TRACE(nr);
        k.WybierzRaport(nr);
        const cardgen::Report& r = k.t().report(nr);
        ASSERT_FALSE(r.receiptNumbers.empty());
        ASSERT_FALSE(r.invoiceNumbers.empty());
        EXPECT_EQ(Pozycje(w.ComboBox2), Od(r.receiptNumbers.front(), r.receiptNumbers.back()));
        EXPECT_EQ(Pozycje(w.ComboBox5), Od(r.invoiceNumbers.front(), r.invoiceNumbers.back()));
        EXPECT_EQ(w.UkryteMemo.Count(), static_cast<int>(k.Plik(nr).size()));
    }
    EXPECT_TRUE(h.dialogs.Log().empty());
}

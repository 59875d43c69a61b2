// "Pokaż": the daily report alone, or the receipts or invoices of a range,
// with or without the prints between them, copied line for line.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <QMetaObject>
#include <QWidget>

#include "browse_fixture.h"
#include "core/fs.h"
#include "core/text.h"
#include "sales/documents.h"

using namespace kwbrowse;
using plat::IntToStr;

namespace {

const std::string Sep(47, ' ');

// A print without its marker-6 line, as a document display copies it.
Linie Bez6(Linie p) {
    p.pop_back();
    return p;
}
// A print without its closing line (the other kind's documents in a stretch).
Linie BezZamkniecia(Linie p) {
    for (auto it = p.begin(); it != p.end(); ++it)
        if (it->size() == 44 && it->substr(42) == Z5) {
            p.erase(it);
            break;
        }
    return p;
}

struct Wybor {
    bool faktury = false;
    int od = 0, doNr = 0;
    bool pomiedzy = false;
    bool tylkoRaport = false;
};

void Ustaw(kw::TPrzegladanieSprzedazy& w, const Wybor& x) {
    if (x.faktury) w.CheckBox_Faktury.SetChecked(true);
    else w.CheckBox_Paragony.SetChecked(true);
    w.CheckBox1.SetChecked(x.tylkoRaport);
    w.CheckBox3.SetChecked(x.pomiedzy);
    plat::TComboBox& a = x.faktury ? w.ComboBox4 : w.ComboBox2;
    plat::TComboBox& b = x.faktury ? w.ComboBox5 : w.ComboBox3;
    if (x.od) a.Choose(a.IndexOf(IntToStr(x.od)));
    if (x.doNr) b.Choose(b.IndexOf(IntToStr(x.doNr)));
}

struct Pokaz : Test {};

}  // namespace

// Receipts 4, 5, 7 and 9, a non-fiscal print 6, invoices 8 and 10, and the
// daily report (print 11).
TEST_F(Pokaz, EachDisplayOnAHandMadeFile) {
    const Linie plik = Naglowek() + Paragon(4) + Paragon(5, 2) + Niefiskalny(6) + Paragon(7) + Faktura(8) + Paragon(9) +
                       Faktura(10) + Dobowy(5, 11);
    ZapiszRaport(folder, 5, plik);
    const Linie dobowy = Dobowy(5, 11);
    struct Przypadek {
        const char* co;
        Wybor wybor;
        Linie oczekiwane;
    };
    const Przypadek przypadki[] = {
        {"receipts 5..8", {false, 5, 8}, Naglowek() + Bez6(Paragon(5, 2)) + Linie{Sep} + Bez6(Paragon(7)) + Linie{Sep}},
        {"invoices 8..8", {true, 8, 8}, Naglowek() + Bez6(Faktura(8)) + Linie{Sep}},
        {"receipts 9..9, the last", {false, 9, 9}, Naglowek() + Bez6(Paragon(9)) + Linie{Sep}},
        {"the report alone", {false, 0, 0, false, true}, Naglowek() + Bez6(dobowy)},
        {"receipts 5..9 with the prints between",
         {false, 5, 9, true},
         Naglowek() + Paragon(5, 2) + Niefiskalny(6) + Paragon(7) + BezZamkniecia(Faktura(8)) + Bez6(Paragon(9))},
        // The stretch ends three lines below the closing line of 6, inside the next print.
        {"receipts 5..6 with the prints between",
         {false, 5, 6, true},
         Naglowek() + Paragon(5, 2) + Niefiskalny(6) + Linie{Paragon(7)[0]}},
        {"receipt 7 alone with the prints between", {false, 7, 7, true}, Naglowek() + Bez6(Paragon(7))},
        {"invoice 8 alone with the prints between", {true, 8, 8, true}, Naglowek() + Bez6(Faktura(8))},
        {"invoices 8..10 with the prints between",
         {true, 8, 10, true},
         Naglowek() + Faktura(8) + BezZamkniecia(Paragon(9)) + Faktura(10)},
        // 9 is a receipt's number: its closing line is passed over, so the stretch runs to the end.
        {"invoices 8..9 with the prints between",
         {true, 8, 9, true},
         Naglowek() + Faktura(8) + BezZamkniecia(Paragon(9)) + Faktura(10) + dobowy},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.co);
        kw::TPrzegladanieSprzedazy w;
        Wybierz(w, folder, 5);
        ASSERT_EQ(w.ComboBox2.Count(), 6);
        ASSERT_EQ(w.ComboBox4.Count(), 3);
        Ustaw(w, p.wybor);
        w.BitBtn9.Click();
        EXPECT_EQ(Memo(w), p.oczekiwane);
        EXPECT_TRUE(w.Memo1.Visible());
        EXPECT_FALSE(w.ProgressBar1.Visible());
        EXPECT_FALSE(w.Label14.Visible());
        EXPECT_FALSE(w.Label15.Visible());
        EXPECT_FALSE(w.Busy());
    }
    EXPECT_TRUE(h.dialogs.Log().empty());
}

TEST_F(Pokaz, RangeMessagesAndNothingChosen) {
    ZapiszRaport(folder, 5, Naglowek() + Paragon(5) + Faktura(6) + Paragon(7) + Faktura(8));
    struct Przypadek {
        const char* co;
        std::function<void(kw::TPrzegladanieSprzedazy&)> ustaw;
        std::vector<std::string> komunikaty;
    };
    const Przypadek przypadki[] = {
        {"receipts 7..5", [](auto& w) { Ustaw(w, {false, 7, 5}); },
         {"Numer paragonu początkowego musi być mniejszy lub równy numerowi paragonu końcowego"}},
        {"invoices 8..6", [](auto& w) { Ustaw(w, {true, 8, 6}); },
         {"Numer faktury początkowej musi być mniejszy lub równy numerowi faktury końcowej"}},
        {"an invoice range that cannot be read",
         [](auto& w) {
             Ustaw(w, {true});
             w.ComboBox4.Add("x");
             w.ComboBox4.Choose(w.ComboBox4.Count() - 1);
         },
         {"Brak wybranego zakresu"}},
        // Kept as the system had it: the receipt range raises the conversion error.
        {"a receipt range that cannot be read",
         [](auto& w) {
             w.ComboBox3.Add("x");
             w.ComboBox3.Choose(w.ComboBox3.Count() - 1);
         },
         {"'x' is not a valid integer value."}},
        {"no report chosen", [](auto& w) { w.ComboBox1.Clear(); }, {}},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.co);
        kw::TPrzegladanieSprzedazy w;
        Wybierz(w, folder, 5);
        w.Memo1.Lines.Add("z poprzedniego pokazu");
        p.ustaw(w);
        const std::size_t przed = h.dialogs.Log().size();
        // The button itself is pressed: an error reaches the exception box.
        QMetaObject::invokeMethod(w.BitBtn9.Widget(), "click");
        std::vector<std::string> teraz;
        for (std::size_t i = przed; i < h.dialogs.Log().size(); ++i) teraz.push_back(h.dialogs.Log()[i].text);
        EXPECT_EQ(teraz, p.komunikaty);
        EXPECT_TRUE(w.Memo1.Lines.Empty());
        EXPECT_TRUE(w.Memo1.Visible());
        EXPECT_FALSE(w.Busy());
    }
}

TEST_F(Pokaz, TheReportAloneWhenTheKindHasNoDocuments) {
    ZapiszRaport(folder, 5, Naglowek() + Faktura(1) + Dobowy(5, 2));
    kw::TPrzegladanieSprzedazy w;
    Wybierz(w, folder, 5);
    w.BitBtn9.Click();
    EXPECT_EQ(Memo(w), Naglowek() + Bez6(Dobowy(5, 2)));
    // A file without a daily report: nothing at all, not even the header.
    ZapiszRaport(folder, 5, Naglowek() + Faktura(1));
    w.CheckBox1.SetChecked(true);
    w.BitBtn9.Click();
    EXPECT_TRUE(w.Memo1.Lines.Empty());
    EXPECT_TRUE(h.dialogs.Log().empty());
}

// Damaged files: every walk ends inside the file, nothing hangs, and what
// can be shown is shown.
TEST_F(Pokaz, DamagedFilesEndEveryWalkInsideTheFile) {
    Linie bezPoczatku = Paragon(5);
    bezPoczatku.erase(bezPoczatku.begin());
    Linie bezZamkniecia = Paragon(7);
    bezZamkniecia.erase(bezZamkniecia.begin() + 5, bezZamkniecia.end());
    Linie dobowyBezZamkniecia = Dobowy(5, 9);
    dobowyBezZamkniecia.resize(4);
    Linie uciety = Paragon(5);
    uciety.resize(6);   // ends with its closing line
    struct Przypadek {
        const char* co;
        Linie plik;
        Wybor wybor;
        Linie oczekiwane;
    };
    const Przypadek przypadki[] = {
        {"a receipt that lost its first line starts after the print above",
         Naglowek() + Paragon(4) + bezPoczatku + Paragon(6),
         {false, 5, 5},
         Naglowek() + Bez6(bezPoczatku) + Linie{Sep}},
        {"with the prints between too", Naglowek() + Paragon(4) + bezPoczatku + Paragon(6), {false, 5, 6, true},
         Naglowek() + bezPoczatku + Bez6(Paragon(6))},
        // Without a first line above it, the header ends where the receipt's
        // marked lines begin, and the receipt starts there: shown once.
        {"no first line anywhere: the header ends at its sale line", bezPoczatku + Paragon(6), {false, 5, 5},
         Bez6(bezPoczatku) + Linie{Sep}},
        {"the last receipt without its end line runs to the last line", Naglowek() + Paragon(4) + Bez6(Paragon(5)),
         {false, 4, 5},
         Naglowek() + Bez6(Paragon(4)) + Linie{Sep} + Bez6(Paragon(5)) + Linie{Sep}},
        {"a receipt without its closing line shows nothing, and says so", Naglowek() + Paragon(4) + Paragon(6) + bezZamkniecia,
         {false, 4, 6},
         Naglowek() + Bez6(Paragon(4)) + Linie{Sep} + Bez6(Paragon(6)) + Linie{Sep} +
             Linie{" --- Paragony bez linii zamknięcia (bez numeru), których nie można pokazać: 1 --- "}},
        {"the three lines after the last closing line stop at the file's end", Naglowek() + Paragon(4) + uciety,
         {false, 4, 5, true}, Naglowek() + Paragon(4) + uciety},
        {"a daily report without its closing line runs to the last line",
         Naglowek() + Paragon(4) + dobowyBezZamkniecia,
         {false, 0, 0, false, true},
         Naglowek() + dobowyBezZamkniecia},
        // Every walk keeps to its own print.
        {"a receipt without its end line stops where the next print starts",
         Naglowek() + Bez6(Paragon(4)) + Paragon(5), {false, 4, 5},
         Naglowek() + Bez6(Paragon(4)) + Linie{Sep} + Bez6(Paragon(5)) + Linie{Sep}},
        // The lines below the closing line above are that print's tail.
        {"without the end line above either, a receipt starts at its title",
         Naglowek() + Bez6(Paragon(4)) + bezPoczatku + Paragon(6), {false, 5, 5},
         Naglowek() + Bez6(bezPoczatku) + Linie{Sep}},
        {"a daily report without its closing line stops where the next print starts",
         Naglowek() + dobowyBezZamkniecia + Paragon(6), {false, 0, 0, false, true},
         Naglowek() + dobowyBezZamkniecia},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.co);
        ZapiszRaport(folder, 5, p.plik);
        kw::TPrzegladanieSprzedazy w;
        Wybierz(w, folder, 5);
        Ustaw(w, p.wybor);
        w.BitBtn9.Click();
        EXPECT_EQ(Memo(w), p.oczekiwane);
    }
    EXPECT_TRUE(h.dialogs.Log().empty());
}

TEST_F(Pokaz, AReportGoneFromTheListShowsNothingAFileGoneFromTheDiskSaysSo) {
    const std::string plik = ZapiszRaport(folder, 5, Naglowek() + Paragon(4) + Dobowy(5, 5));
    kw::TPrzegladanieSprzedazy w;
    Wybierz(w, folder, 5);
    std::filesystem::remove(plat::fs::Native(plik));
    // Still listed: loading it fails with the file error, and the window is usable again.
    QMetaObject::invokeMethod(w.BitBtn9.Widget(), "click");
    EXPECT_TRUE(w.Memo1.Lines.Empty());
    EXPECT_EQ(h.dialogs.Texts(), std::vector<std::string>{"Nie można otworzyć pliku \"" + plik + "\""});
    EXPECT_TRUE(w.Memo1.Visible());
    EXPECT_FALSE(w.ProgressBar1.Visible());
    EXPECT_FALSE(w.Busy());
    // The report alone searches the card again: not found, nothing shown.
    w.CheckBox1.SetChecked(true);
    w.BitBtn9.Click();
    EXPECT_TRUE(w.Memo1.Lines.Empty());
    // Then no longer listed for the receipts either: nothing shown, no message.
    w.CheckBox1.SetChecked(false);
    w.BitBtn9.Click();
    EXPECT_TRUE(w.Memo1.Lines.Empty());
    EXPECT_EQ(h.dialogs.Texts().size(), 1u);
}

// On a generated card, each display against the lines the generator says it printed.
TEST_F(Pokaz, GeneratedCardAgainstTheGeneratorsRecord) {
    Karta k(MalaKartaSprzedazy());
    const auto przed = kwtest::Migawka(k.t().outputFolder);
    auto& w = k.w();
    for (int nr : {1, 2}) {
        SCOPED_TRACE(nr);
        k.WybierzRaport(nr);
        const cardgen::Report& r = k.t().report(nr);
        const Linie plik = k.Plik(nr);
        const auto& docs = r.documents;
        ASSERT_FALSE(docs.empty());
        const auto zakres = [&](int od, int doWyl) { return Linie(plik.begin() + od, plik.begin() + doWyl); };
        const Linie naglowek = zakres(0, docs.front().firstLine);

        for (const bool faktury : {false, true}) {
            const auto& numery = faktury ? r.invoiceNumbers : r.receiptNumbers;
            const auto rodzaj = faktury ? cardgen::DocKind::Invoice : cardgen::DocKind::Receipt;
            const auto inny = faktury ? cardgen::DocKind::Receipt : cardgen::DocKind::Invoice;
            const int od = numery.front(), doNr = numery.back();
            Linie oczekiwane = naglowek;
            for (const auto& d : docs)
                if (d.kind == rodzaj) oczekiwane = oczekiwane + zakres(d.firstLine, d.lastLine + 1) + Linie{Sep};
            Ustaw(w, {faktury, od, doNr});
            w.BitBtn9.Click();
            EXPECT_EQ(Memo(w), oczekiwane) << (faktury ? "invoices" : "receipts");

            // With the prints between: from the first print numbered in the range
            // (not of the other kind) to three lines below the closing line of doNr.
            oczekiwane = naglowek;
            const cardgen::Document* start = nullptr;
            for (const auto& d : docs) {
                if (!start && d.kind != inny && d.printNumber >= od && d.printNumber <= doNr) start = &d;
                if (!start) continue;
                if (d.printNumber == doNr && start == &d) {
                    oczekiwane = oczekiwane + zakres(d.firstLine, faktury ? d.closingLine + 3 : d.lastLine + 1);
                    break;
                }
                if (d.printNumber == doNr) {
                    oczekiwane = oczekiwane + zakres(d.firstLine, d.closingLine + 4);
                    break;
                }
                for (int i = d.firstLine; i <= d.lastLine + 1; ++i)
                    if (!(d.kind == inny && i == d.closingLine)) oczekiwane.push_back(plik[static_cast<std::size_t>(i)]);
            }
            Ustaw(w, {faktury, od, doNr, true});
            w.BitBtn9.Click();
            EXPECT_EQ(Memo(w), oczekiwane) << (faktury ? "invoices" : "receipts") << " with the prints between";
            w.CheckBox3.SetChecked(false);
        }

        // The daily report alone: its print after the last document's end line,
        // through its closing line and one line more.
        Ustaw(w, {false, 0, 0, false, true});
        w.BitBtn9.Click();
        EXPECT_EQ(Memo(w), naglowek + zakres(docs.back().lastLine + 2, r.closingLine + 2));
        w.CheckBox1.SetChecked(false);
    }
    EXPECT_TRUE(h.dialogs.Log().empty());
    EXPECT_TRUE(kwtest::Migawka(k.t().outputFolder) == przed);
}

// While "Pokaż" runs, input is held off; a box shown meanwhile sees the busy window.
TEST_F(Pokaz, InputIsHeldOffWhileTheFileIsWalked) {
    ZapiszRaport(folder, 5, Naglowek() + Paragon(5) + Paragon(7));
    kw::TPrzegladanieSprzedazy w;
    Wybierz(w, folder, 5);
    bool zajete = false, przyciskWlaczony = true, memoWidoczne = true;
    h.dialogs.OnMessage("Numer paragonu", [&] {
        zajete = w.Busy();
        przyciskWlaczony = w.BitBtn9.Widget()->isEnabled();
        memoWidoczne = w.Memo1.Visible();
    });
    Ustaw(w, {false, 7, 5});
    w.BitBtn9.Click();
    EXPECT_TRUE(zajete);
    EXPECT_FALSE(przyciskWlaczony);
    EXPECT_FALSE(memoWidoczne);
    EXPECT_FALSE(w.Busy());
    EXPECT_TRUE(w.BitBtn9.Widget()->isEnabled());
    EXPECT_TRUE(w.Memo1.Visible());
}

// What "Pokaż" showed is shown and printed as it was read, whatever becomes
// of the report's file afterwards, and the file is not held open or mapped.
TEST_F(Pokaz, ShownAndPrintedAsRead) {
    for (const auto& z : kwtest::FileChanges()) {
        SCOPED_TRACE(z.name);
        const std::string plik = ZapiszRaport(folder, 5, Naglowek() + Paragon(5) + Faktura(6) + Paragon(7, 3));
        kw::TPrzegladanieSprzedazy w;
        Wybierz(w, folder, 5);
        Ustaw(w, {false, 5, 7, true});
        w.BitBtn9.Click();
        const auto drukuj = [&] {
            h.printer.ops.clear();
            h.dialogs.PrintAnswer(true);
            w.BitBtn10.Click();
            return h.printer.Texts();
        };
        const std::vector<std::string> pokazane = Memo(w), wydruk = drukuj();
        ASSERT_GT(pokazane.size(), 10u);
        ASSERT_FALSE(wydruk.empty());
        EXPECT_EQ(kwtest::HeldFiles(plat::fs::Native(folder)), std::vector<std::string>{});
        z.apply(plat::fs::Native(plik));
        EXPECT_EQ(Memo(w), pokazane);
        EXPECT_EQ(drukuj(), wydruk);
    }
}

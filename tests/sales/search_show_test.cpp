// A found receipt or invoice shown with its file's header, and "Drukuj": the
// memo printer for a document, one column per page for a result table.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/print.h"

#include "search_fixture.h"

namespace {

using kwsearch::OknoWyszukiwania;
using namespace plat;

struct Pokazanie : OknoWyszukiwania {
    // The documents of reports 1 to 3 that sell `nazwa`, on the standard card.
    void Lista(const std::string& nazwa, bool wKasie = false) {
        if (!w) Otworz(cardgen::Preset("standard"));
        w->DateTimePicker1.Choose(kw::TekstNaDate(t.report(1).date));
        w->DateTimePicker2.Choose(kw::TekstNaDate(t.report(3).date));
        Szukaj(kw::WgNazwy, nazwa, 0, "", true, wKasie, wKasie);
    }
    // The expected copy: the file's header, the document's lines, the block end.
    std::vector<std::string> Kopia(const cardgen::Report& r, const cardgen::Document& d) {
        TLines plik;
        plik.LoadFromFile(fs::Join(t.outputFolder, r.path));
        std::vector<std::string> v;
        for (int i = 0; i < 4; ++i) v.push_back(plik.Strings(i));
        const bool faktura = d.kind == cardgen::DocKind::Invoice;
        if (faktura) v.push_back(" ");
        for (int i = d.firstLine - (faktura ? 1 : 0); i <= d.lastLine; ++i) v.push_back(plik.Strings(i));
        v.push_back(std::string(47, ' '));
        return v;
    }
    std::vector<std::string> Memo() const {
        std::vector<std::string> v;
        for (int i = 0; i < w->Memo1.Lines.Count(); ++i) v.push_back(w->Memo1.Lines.Strings(i));
        return v;
    }
    int Pozycja(const std::string& tekst) const { return w->ListBox_Paragony.Items().IndexOf(tekst); }
};

TEST_F(Pokazanie, ReceiptAndInvoiceShownWithTheirHeader) {
    Otworz(cardgen::Preset("standard"));
    const cardgen::Report& r = t.report(2);
    const cardgen::Document* paragon = nullptr;
    const cardgen::Document* faktura = nullptr;
    for (const auto& d : r.documents) {
        if (d.kind == cardgen::DocKind::Receipt && !paragon) paragon = &d;
        if (d.kind == cardgen::DocKind::Invoice && !faktura) faktura = &d;
    }
    ASSERT_TRUE(paragon && faktura);
    Lista(paragon->items.front().name);
    const int ip = Pozycja("   " + paragon->nrDokumentu + "/" + paragon->numerRaportu);
    ASSERT_GE(ip, 0);
    w->ListBox_Paragony.Choose(ip);
    EXPECT_EQ(Memo(), Kopia(r, *paragon));
    EXPECT_TRUE(w->Memo1.Visible());
    Lista(faktura->items.front().name);
    const int ifv = Pozycja(faktura->nrDokumentu + "/" + faktura->numerRaportu);
    ASSERT_GE(ifv, 0);
    w->ListBox_Paragony.Choose(ifv);
    EXPECT_EQ(Memo(), Kopia(r, *faktura));
    EXPECT_TRUE(h.dialogs.Log().empty());

    // A number without leading zeros is found too: the number is read from
    // right after the prefix.
    Lista(paragon->items.front().name);
    w->ListBox_Paragony.Add("   " + std::to_string(paragon->printNumber) + "/" + paragon->numerRaportu);
    w->ListBox_Paragony.Choose(w->ListBox_Paragony.Count() - 1);
    EXPECT_EQ(Memo(), Kopia(r, *paragon));
    // A report not among the loaded files.
    w->ListBox_Paragony.Add("   00001/0999");
    w->ListBox_Paragony.Choose(w->ListBox_Paragony.Count() - 1);
    EXPECT_EQ(h.dialogs.Log().back().text, "Błąd podczas odczytu paragonu!");
    EXPECT_TRUE(w->Memo1.Lines.Empty());
    EXPECT_TRUE(w->Memo1.Visible());
}

TEST_F(Pokazanie, DrukujChoosesThePrinter) {
    // A three-line title: its third line is the long card line, so the title
    // goes to the one-column printer.
    Lista("Mleko 2%");
    h.dialogs.PrintAnswer(true);
    w->BitBtn10.Click();
    ASSERT_EQ(h.printer.Pages().size(), 1u);
    EXPECT_EQ(h.printer.Pages()[0][0].text, "Sprzedaż towaru wg nazwy \"Mleko 2%\"");
    h.printer.ops.clear();
    // A four-line title (the normalised name): choose a document first.
    Lista("mleko2", true);
    ASSERT_GT(w->ListBox_Paragony.Count(), 0);
    ASSERT_EQ(w->Memo1.Lines.Count(), 4);
    w->BitBtn10.Click();
    ASSERT_FALSE(h.dialogs.Log().empty());
    EXPECT_EQ(h.dialogs.Log().back().text, "Wybierz paragon do wydruku");
    EXPECT_TRUE(h.printer.ops.empty());
    // A document copy: the three-column memo printer, Courier New 6.
    w->ListBox_Paragony.Choose(0);
    h.dialogs.PrintAnswer(true);
    w->BitBtn10.Click();
    ASSERT_GE(h.printer.ops.size(), 2u);
    EXPECT_EQ(h.printer.ops[1].kind, kwtest::RecordingPrinter::Op::Font);
    EXPECT_EQ(h.printer.ops[1].x, 6);
    // Fewer than 3 lines.
    w->Memo1.Lines.SetText("a\r\nb");
    w->BitBtn10.Click();
    EXPECT_EQ(h.dialogs.Log().back().text, "Brak danych do wydrukowania");
}

TEST_F(OknoWyszukiwania, TableOneColumnPerPage) {
    Otworz(cardgen::Preset("standard"));
    // R = (6851 - 400) div 57 - 2 = 111: 112 lines to a page.
    const std::string szeroka(116, 'x');
    auto drukuj = [this, &szeroka](int linii) {
        w->Memo1.Clear();
        w->Memo1.Lines.Add("tytul");
        w->Memo1.Lines.Add(" ");
        for (int i = 2; i < linii; ++i) w->Memo1.Lines.Add(i == 5 ? "a\tb\tc" : szeroka);
        h.printer.ops.clear();
        h.dialogs.PrintAnswer(true);
        w->BitBtn10.Click();
        return h.printer.Pages();
    };
    auto strony = drukuj(111);
    ASSERT_EQ(strony.size(), 1u);
    EXPECT_EQ(strony[0].size(), 112u);
    EXPECT_EQ(strony[0].back().text, "STRONA 1/1");
    EXPECT_EQ(strony[0][5].text, "ab\tc");
    EXPECT_EQ(strony[0][3].x, 200);
    EXPECT_EQ(strony[0][3].y, 200 + 3 * 57);
    EXPECT_EQ(strony[0][2].text, szeroka);   // never cut
    EXPECT_EQ(strony[0].back().y, 200 + 113 * 57);
    EXPECT_EQ(strony[0].back().x, (4792 - 30 * 13) / 2);
    // Fonts: Courier New 7 for the job, 8 after it.
    std::vector<int> czcionki;
    for (const auto& op : h.printer.ops)
        if (op.kind == kwtest::RecordingPrinter::Op::Font) czcionki.push_back(op.x);
    EXPECT_EQ(czcionki, (std::vector<int>{7, 8}));

    // Exactly R + 1 lines: a second page holding only its footer.
    strony = drukuj(112);
    ASSERT_EQ(strony.size(), 2u);
    EXPECT_EQ(strony[0].size(), 113u);
    EXPECT_EQ(strony[0].back().text, "STRONA 1/2");
    ASSERT_EQ(strony[1].size(), 1u);
    EXPECT_EQ(strony[1][0].text, "STRONA 2/2");

    // A cancelled print dialog prints nothing.
    h.printer.ops.clear();
    w->BitBtn10.Click();
    EXPECT_TRUE(h.printer.ops.empty());
}

}  // namespace

namespace {

// A result table on a real printer (a PDF file): every line whole, one column.
TEST_F(OknoWyszukiwania, TablePrintedToPdf) {
    Otworz(cardgen::Preset("standard"));
    Szukaj(kw::WgNazwy, "mleko", 0, "", false);
    const std::string pdf = fs::Join(kwtest::TempDir(), "tabela.pdf");
    TQtPrinter drukarka;
    drukarka.PrintToPdf(pdf);
    SetPrinter(&drukarka);
    ScopeGuard przywroc([this] { SetPrinter(&h.printer); });
    h.dialogs.PrintAnswer(true);
    w->BitBtn10.Click();
    ASSERT_TRUE(fs::FileExists(pdf));
    if (const char* kopia = std::getenv("KW_KEEP_PDF")) std::system(("cp '" + pdf + "' '" + kopia + "'").c_str());
    FILE* p = popen(("pdftotext -layout '" + fs::Native(pdf) + "' -").c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string tekst;
    char buf[4096];
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) tekst.append(buf, n);
    ASSERT_EQ(pclose(p), 0);
    // The text layout of the PDF reader may move blanks: compared with every run of blanks as one.
    auto jedna = [](std::string_view s) {
        std::string o;
        for (char c : s)
            if (c != ' ' || o.empty() || o.back() != ' ') o.push_back(c);
        return o;
    };
    const std::string t = jedna(fromUtf8(tekst));
    const TLines& m = w->Memo1.Lines;
    EXPECT_TRUE(Holds(t, jedna(m[0])));
    EXPECT_TRUE(Holds(t, jedna(m.Last()))) << "the sum line, whole";
    EXPECT_TRUE(Holds(t, jedna(m[5])));
    EXPECT_TRUE(Holds(t, "STRONA 1/"));
}

}  // namespace

namespace {

// The clicked document is shown and printed as the click read it, whatever
// becomes of its report's file afterwards; no file of the card stays open or mapped.
TEST_F(Pokazanie, AClickedDocumentIsWhatTheClickRead) {
    for (const auto& z : kwtest::FileChanges()) {
        SCOPED_TRACE(z.name);
        w.reset();
        Otworz(cardgen::Preset("standard"));
        const cardgen::Report& r = t.report(2);
        const auto paragon = std::find_if(r.documents.begin(), r.documents.end(),
                                          [](const auto& d) { return d.kind == cardgen::DocKind::Receipt; });
        ASSERT_NE(paragon, r.documents.end());
        const cardgen::Document& d = *paragon;
        Lista(d.items.front().name);
        const int i = Pozycja("   " + d.nrDokumentu + "/" + d.numerRaportu);
        ASSERT_GE(i, 0);
        const std::vector<std::string> kopia = Kopia(r, d);
        w->ListBox_Paragony.Choose(i);
        ASSERT_EQ(Memo(), kopia);
        const auto drukuj = [&] {
            h.printer.ops.clear();
            h.dialogs.PrintAnswer(true);
            w->BitBtn10.Click();
            return h.printer.Texts();
        };
        const std::vector<std::string> wydruk = drukuj();
        ASSERT_FALSE(wydruk.empty());
        EXPECT_EQ(kwtest::HeldFiles(fs::Native(t.outputFolder)), std::vector<std::string>{});
        z.apply(fs::Native(fs::Join(t.outputFolder, r.path)));
        EXPECT_EQ(Memo(), kopia);
        EXPECT_EQ(drukuj(), wydruk);
    }
}

}  // namespace

// A periodic report is what "Pokaż" read: the card's files changed or gone
// afterwards change neither the text shown nor the one printed, and none of
// them stays open or mapped. A file changed as it is read is named.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "core/fs.h"
#include "reader/report_files.h"
#include "report_fixture.h"

namespace {

std::vector<std::string> Wydruk(kwrep::Okno& o) {
    o.h.printer.ops.clear();
    o.h.dialogs.PrintAnswer(true);
    o.w().BitBtn10.Click();
    return o.h.printer.Texts();
}

bool BezNul(const std::vector<std::string>& teksty) {
    return std::none_of(teksty.begin(), teksty.end(), [](const std::string& t) { return t.find('\0') != std::string::npos; });
}

TEST(PlikiPrzeczytane, TheReportIsWhatPokazRead) {
    for (const auto& z : kwtest::FileChanges()) {
        SCOPED_TRACE(z.name);
        kwrep::Okno o(kwrep::KartaZdarzen(42, true));
        o.WgNumerow(1, 6, true);
        const std::vector<std::string> linie = o.Linie(), wydruk = Wydruk(o);
        ASSERT_GT(linie.size(), 20u);
        ASSERT_FALSE(wydruk.empty());
        const std::string karta = plat::fs::Native(o.t().targetFolder());
        EXPECT_EQ(kwtest::HeldFiles(karta), std::vector<std::string>{});
        for (const auto& p : kwtest::ReportFiles(karta)) z.apply(p);
        EXPECT_EQ(o.Linie(), linie);
        EXPECT_EQ(Wydruk(o), wydruk);
    }
}

// Cut between its opening and its reading: the report stops on a message
// naming that file, and no NUL byte reaches a message or the memo.
TEST(PlikiPrzeczytane, AFileCutAsItIsReadIsNamed) {
    kwrep::Okno o(kwrep::KartaZdarzen(42, true));
    const std::string karta = plat::fs::Native(o.t().targetFolder());
    const std::vector<std::string> pliki = kwtest::ReportFiles(karta);
    ASSERT_GE(pliki.size(), 3u);
    const std::string ofiara = pliki[1];
    bool uciety = false;
    plat::fs::SetOpenedHookForTests([&](const std::string& p) {
        if (p != ofiara || uciety) return;
        uciety = true;
        struct stat st {};
        ASSERT_EQ(::stat(p.c_str(), &st), 0);
        ASSERT_EQ(::truncate(p.c_str(), st.st_size / 3), 0);
    });
    o.WgNumerow(1, 6, true);
    plat::fs::SetOpenedHookForTests({});
    ASSERT_TRUE(uciety);
    const std::vector<std::string> k = o.Komunikaty();
    ASSERT_EQ(k.size(), 1u);
    EXPECT_EQ(k[0].rfind(kw::TekstBleduOdczytuRaportu, 0), 0u) << k[0];
    EXPECT_NE(k[0].find(ofiara), std::string::npos) << k[0];
    EXPECT_TRUE(BezNul(k));
    EXPECT_TRUE(BezNul(o.Linie()));
    EXPECT_EQ(kwtest::HeldFiles(karta), std::vector<std::string>{});
}

// Grown after the sizes were taken and before it is read: it is read as it
// was opened, and the files after it, no longer in the room made, are read
// all the same; the report is the one of a card grown before "Pokaż".
TEST(PlikiPrzeczytane, AFileGrownBeforeItIsReadIsReadWhole) {
    const auto dopisz = [](const std::string& p) {
        const std::string b = kwtest::FileBytes(p);
        ASSERT_FALSE(b.empty());
        ASSERT_TRUE(plat::fs::WriteWholeFile(p, b + "\r\n\r\n"));
    };
    kwrep::Okno wczesniej(kwrep::KartaZdarzen(42, true));
    const std::vector<std::string> tamte = kwtest::ReportFiles(plat::fs::Native(wczesniej.t().targetFolder()));
    ASSERT_GE(tamte.size(), 3u);
    dopisz(tamte[1]);
    wczesniej.WgNumerow(1, 6, true);

    kwrep::Okno o(kwrep::KartaZdarzen(42, true));
    const std::string karta = plat::fs::Native(o.t().targetFolder());
    const std::string ofiara = kwtest::ReportFiles(karta)[1];
    bool dopisany = false;
    plat::fs::SetAccessHookForTests([&](const std::string& p) {
        if (p == ofiara && !dopisany) {
            dopisany = true;
            dopisz(p);
        }
        return true;
    });
    o.WgNumerow(1, 6, true);
    plat::fs::SetAccessHookForTests({});
    ASSERT_TRUE(dopisany);
    EXPECT_EQ(o.Komunikaty(), wczesniej.Komunikaty());
    EXPECT_EQ(o.Linie(), wczesniej.Linie());
    EXPECT_EQ(kwtest::HeldFiles(karta), std::vector<std::string>{});
}

}  // namespace

// The card walk on small hand-made cards: the names it visits, gaps and
// duplicates, digest files that are short or unreadable, reads that fail, and
// folders it cannot enter. Each expectation is the whole result text.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <vector>

#include "check_support.h"
#include "mini_card.h"
#include "core/fs.h"
#include "core/text.h"

namespace {

using kwtest::Lines;
using kwtest::MiniCard;
using kwtest::Sha;

struct Walk : kwtest::CheckTest {};

const Sha kZeros{};

TEST_F(Walk, VisitsOnlyTheNamesItsTestsTakeInAscendingOrder) {
    MiniCard k(base);
    k.Report("2014/03/03", 1);
    k.Report("2014/03/03", 2);
    k.Report("2014/03/04", 3);
    // A ".txt.bak" name stands for report 4, whose file is not there: the first
    // report of its day, so the whole-card digest gets zeros for it.
    k.Write("2014/03/05/0004.txt.bak", "kopia");
    k.Feed(kZeros);
    // Never visited: month and day 00, 13 and 32, a year 2050 or 1999, report
    // 0000, names of other shapes, a day folder's sub-folder.
    k.Write("2014/00/05/0005.txt", "x");
    k.Write("2014/03/00/0005.txt", "x");
    k.Write("2014/13/01/0005.txt", "x");
    k.Write("2014/03/32/0005.txt", "x");
    k.Write("2050/01/01/0005.txt", "x");
    k.Write("1999/01/01/0005.txt", "x");
    k.Write("2014/03/04/0000.txt", "x");
    k.Write("2014/03/04/0009.TX", "x");
    k.Write("2014/03/04/ab.txt12", "x");
    k.Write("2014/03/04/notes.txt", "x");
    k.Write("2014/03/04/x/0008.txt", "x");
    k.Label(1, 1, 4, true);
    k.CardDigest();

    EXPECT_EQ(Check(k.folder), Lines({"Zakończono sprawdzanie karty.", "Numer unikatowy drukarki: ABC 12345678",
                                      "Numer karty: 1", "Jest poprawna etykieta karty.",
                                      "Jest poprawny skrót całej karty.", "Zakres raportów na karcie: 1-4",
                                      "Błąd odczytu raportu nr: 4", "Ilość badanych raportów: 4",
                                      "Ilość poprawnych raportów: 3", "Karta została zamknięta."}));
}

TEST_F(Walk, GapsInsideADayAndADuplicateNumberOnAnOpenCard) {
    MiniCard k(base);
    k.Report("2014/03/03", 5);
    // 6 to 8 are missing inside the day: unreadable, each feeding report 5's digest again.
    for (int i = 0; i < 3; ++i) k.Feed(k.Walked().back());
    k.Report("2014/03/03", 9);
    k.Report("2014/03/04", 10);
    // The same number in the next day: verified again and counted again.
    k.Report("2014/03/05", 10);
    k.Label(1, 5, 0, false);
    k.CardDigest();

    EXPECT_EQ(Check(k.folder),
              Lines({"Zakończono sprawdzanie karty.", "Numer unikatowy drukarki: ABC 12345678", "Numer karty: 1",
                     "Jest poprawna etykieta karty.", "Jest poprawny skrót całej karty.",
                     "Zakres raportów na karcie: 5-10", "Błąd odczytu raportu nr: 6", "Błąd odczytu raportu nr: 7",
                     "Błąd odczytu raportu nr: 8", "Ilość badanych raportów: 6", "Ilość poprawnych raportów: 4",
                     "Karta nie została zamknięta."}));
}

// A card whose names a file system shows in capitals is checked like the same
// card in small letters: every report, its digest, the label and the whole-card digest.
TEST_F(Walk, NamesInCapitalsAreCheckedAsInSmallLetters) {
    MiniCard k(base);
    k.Report("2014/03/03", 1);
    k.Report("2014/03/03", 2);
    k.Report("2014/03/04", 3);
    k.Label(1, 1, 3, true);
    k.CardDigest();
    const auto male = Check(k.folder);
    ASSERT_EQ(male, Lines({"Zakończono sprawdzanie karty.", "Numer unikatowy drukarki: ABC 12345678", "Numer karty: 1",
                           "Jest poprawna etykieta karty.", "Jest poprawny skrót całej karty.",
                           "Zakres raportów na karcie: 1-3", "Ilość badanych raportów: 3",
                           "Ilość poprawnych raportów: 3", "Karta została zamknięta."}));
    std::vector<std::filesystem::path> pliki;
    for (const auto& e : std::filesystem::recursive_directory_iterator(plat::fs::Native(k.folder)))
        if (e.is_regular_file()) pliki.push_back(e.path());
    for (const auto& p : pliki) {
        std::string duze = p.filename().string();
        for (char& c : duze) c = plat::UpCase(c);
        std::filesystem::rename(p, p.parent_path() / duze);
    }
    EXPECT_EQ(Check(k.folder), male);
}

TEST_F(Walk, ShortOrUnreadableDigestFilesAndFailedReads) {
    MiniCard k(base);
    k.Report("2014/03/03", 1);
    // A report digest file one byte short of its block: the digests differ.
    k.Report("2014/03/03", 2);
    k.Write("2014/03/03/0002.skt", kwtest::SktOf(kwtest::Sha1Of(MiniCard::ReportText(2))).substr(0, 47));
    // A digest file that cannot be opened: unreadable.
    k.Report("2014/03/03", 3);
    ASSERT_EQ(::unlink(plat::fs::Native(k.Path("2014/03/03/0003.skt")).c_str()), 0);
    k.MakeDir("2014/03/03/0003.skt");
    // A file of no bytes when opened (whatever a read would give later): its
    // digest is that of nothing, and differs.
    k.Write("2014/03/03/0004.skt", kwtest::SktOf(kwtest::Sha1Of("x")));
    ASSERT_EQ(::symlink("/proc/self/mem", plat::fs::Native(k.Path("2014/03/03/0004.txt")).c_str()), 0);
    k.Feed(kwtest::Sha1Of(""));
    k.Report("2014/03/03", 5);
    k.Label(1, 1, 5, true);
    k.CardDigest();
    // The whole-card digest file cut short: it differs too.
    const std::string whole = kwtest::FileBytes(k.CardDigestPath());
    ASSERT_FALSE(whole.empty());
    const std::string good = Lines({"Zakończono sprawdzanie karty.", "Numer unikatowy drukarki: ABC 12345678",
                                    "Numer karty: 1", "Jest poprawna etykieta karty.",
                                    "Jest poprawny skrót całej karty.", "Zakres raportów na karcie: 1-5",
                                    "Błędne dane raportu nr: 2", "Błąd odczytu raportu nr: 3",
                                    "Błędne dane raportu nr: 4", "Ilość badanych raportów: 5",
                                    "Ilość poprawnych raportów: 2", "Karta została zamknięta."});
    EXPECT_EQ(Check(k.folder), good);

    plat::fs::WriteWholeFile(k.CardDigestPath(), whole.substr(0, 47));
    std::string bad = good;
    const std::string jest = "Jest poprawny skrót całej karty.";
    bad.replace(bad.find(jest), jest.size(), "Brak poprawnego skrótu całej karty.");
    EXPECT_EQ(Check(k.folder), bad);
}

TEST_F(Walk, AFolderThatCannotBeEnteredIsReportedWithItsPath) {
    MiniCard k(base);
    k.Report("2014/03/03", 1);
    k.Label(1, 1, 1, true);
    // "2015x" passes the year test, but the folder rebuilt from it, 2015, is not there.
    k.MakeDir("2015x");
    k.CardDigest();
    EXPECT_EQ(Check(k.folder), Lines({"Nie można odczytać folderu karty.", plat::fs::Join(k.folder, "2015")}));

    const std::string gone = plat::fs::Join(base, "XYZ_00000001.001");
    EXPECT_EQ(Check(gone), Lines({"Nie można odczytać folderu karty.", gone}));
}

TEST_F(Walk, ACardWithoutReportsOrLabel) {
    MiniCard k(base);
    EXPECT_EQ(Check(k.folder),
              Lines({"Zakończono sprawdzanie karty.", "Numer unikatowy drukarki: ABC 12345678", "Numer karty: 1",
                     "Brak poprawnej etykiety karty.", "Brak poprawnego skrótu całej karty.",
                     "Brak raportów na karcie.", ""}));
}

}  // namespace

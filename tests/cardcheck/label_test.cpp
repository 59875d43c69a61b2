// Labels in the card check: this card's label (digest, fields, open or closed)
// and the labels of the earlier cards, looked for in this card's folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include "check_support.h"
#include "mini_card.h"
#include "core/fs.h"
#include "core/text.h"

namespace {

using kwtest::Lines;
using kwtest::MiniCard;

// The fixture adds nothing; Check and base come from CheckTest.
struct Labels : kwtest::CheckTest {};

// The head stops before the card number line, which each test appends itself.
const std::string kHead = Lines({"Zakończono sprawdzanie karty.", "Numer unikatowy drukarki: ABC 12345678", ""});

TEST_F(Labels, ThisCardsLabelDecidesTheRangeAndTheClosingLine) {
    const std::string unique = "ABC 12345678";
    const std::string closed = kwtest::LabelText(unique, 1, 1, 3, true);
    const std::string opened = kwtest::LabelText(unique, 1, 1, 0, false);
    // An open label is exactly 163 bytes; the 164-byte case below depends on this length.
    ASSERT_EQ(opened.size(), 163u);
    std::string cut = closed;   // "ABC 1234" then CR
    // The 12-character unique number is replaced by 8 characters, so the label no longer matches
    // the card and is reported as bad.
    cut.replace(cut.find("ABC 12345678"), 12, "ABC 1234");
    // With a bad label the range comes from the walk (reports 2 and 3), and no closing line
    // follows the counts.
    const std::string visited = Lines({"Zakres raportów na karcie: 2-3", "Ilość badanych raportów: 2",
                                       "Ilość poprawnych raportów: 2", ""});
    const std::string good = "Jest poprawna etykieta karty.\r\nJest poprawny skrót całej karty.\r\n";
    const std::string bad = "Brak poprawnej etykiety karty.\r\nJest poprawny skrót całej karty.\r\n";
    struct Case {
        const char* what;
        std::string label;     // text of etykieta_001.txt
        int skt;               // 0 matching digest file, 1 one byte short, 2 the label's read fails
        std::string expected;  // after "Numer karty: 1"
    };
    // In the 164-byte case the label counts as closed but its last number reads as 0, giving the
    // range 1-0 and 0 - 1 + 1 = 0 examined reports, while the 2 good reports are still counted.
    const Case cases[] = {
        {"closed", closed, 0,
         good + Lines({"Zakres raportów na karcie: 1-3", "Brak raportu o nr: 1", "Ilość badanych raportów: 3",
                       "Ilość poprawnych raportów: 2", "Karta została zamknięta."})},
        {"open, 163 bytes", opened, 0, good + visited + "Karta nie została zamknięta."},
        {"164 bytes: closed, the last number beyond its end", opened + "X", 0,
         good + Lines({"Zakres raportów na karcie: 1-0", "Ilość badanych raportów: 0",
                       "Ilość poprawnych raportów: 2", "Karta została zamknięta."})},
        {"longer than 2048 bytes", kwtest::LabelText(unique, 1, 1, 3, true, 30), 0,
         good + Lines({"Zakres raportów na karcie: 1-3", "Brak raportu o nr: 1", "Ilość badanych raportów: 3",
                       "Ilość poprawnych raportów: 2", "Karta została zamknięta."})},
        {"unique number of 8 characters", cut, 0, bad + visited},
        {"another card's number", kwtest::LabelText(unique, 2, 1, 3, true), 0, bad + visited},
        {"digest file too short", closed, 1, bad + visited},
        {"label read fails", closed, 2, bad + visited},
    };
    // Guards that 30 turnover pairs really push the label past 2048 bytes.
    ASSERT_GT(cases[3].label.size(), 2048u);
    int i = 0;
    for (const Case& c : cases) {
        // Each case gets its own folder (base/0, base/1, ...), so no files carry over between
        // cases.
        MiniCard k(plat::fs::Join(base, std::to_string(i++)));
        k.Report("2014/03/03", 2);
        k.Report("2014/03/04", 3);
        // The whole-card digest covers only the two reports, so it stays good whatever is done to
        // the label.
        k.CardDigest();
        k.LabelBytes(1, c.label);
        // The label's digest file keeps 47 of its 48 bytes.
        if (c.skt == 1) k.Write("etykieta_001.skt", kwtest::SktOf(kwtest::Sha1Of(c.label)).substr(0, 47));
        if (c.skt == 2) {
            ::unlink(plat::fs::Native(k.Path("etykieta_001.txt")).c_str());
            // The label file is replaced by a link to /proc/self/mem, so reading the label fails.
            ASSERT_EQ(::symlink("/proc/self/mem", plat::fs::Native(k.Path("etykieta_001.txt")).c_str()), 0);
        }
        EXPECT_EQ(Check(k.folder), kHead + "Numer karty: 1\r\n" + c.expected) << c.what;
    }
}

// Card 4 holds the labels of cards 1, 2 and 4 in its own folder. Card 2's digest file does not
// match its label, and card 3's label is absent.
TEST_F(Labels, EarlierCardsLabelsInThisCardsFolder) {
    MiniCard k(base, "ABC 12345678", 4);
    k.Report("2014/03/03", 61);
    k.CardDigest();
    k.Label(1, 1, 20, true);
    k.Label(2, 21, 40, true);
    // This overwrites the matching digest file that Label(2, ...) wrote just before.
    k.Write("etykieta_002.skt", kwtest::SktOf(kwtest::Sha1Of("something else")));
    // etykieta_003 is missing; this card's own label is good.
    k.Label(4, 61, 61, true);
    const std::string tail = Lines({"Jest poprawna etykieta karty.", "Jest poprawny skrót całej karty.",
                                    "Zakres raportów na karcie: 61-61", "Brak poprawnej etykiety dla nośnika 2",
                                    "Brak poprawnej etykiety dla nośnika 3", "Ilość badanych raportów: 1",
                                    "Ilość poprawnych raportów: 1", "Karta została zamknięta."});
    EXPECT_EQ(Check(k.folder), kHead + "Numer karty: 4\r\n" + tail);

    // The earlier cards' own folders are not looked at.
    MiniCard earlier(base, "ABC 12345678", 3);
    earlier.Label(3, 41, 60, true);
    EXPECT_EQ(Check(k.folder), kHead + "Numer karty: 4\r\n" + tail);

    // Rewriting label 2 and adding label 3 in card 4's folder clears both earlier-label lines.
    k.Label(2, 21, 40, true);
    k.Label(3, 41, 60, true);
    EXPECT_EQ(Check(k.folder),
              kHead + "Numer karty: 4\r\n" +
                  Lines({"Jest poprawna etykieta karty.", "Jest poprawny skrót całej karty.",
                         "Zakres raportów na karcie: 61-61", "Etykiety poprzednich nośników są poprawne.",
                         "Ilość badanych raportów: 1", "Ilość poprawnych raportów: 1", "Karta została zamknięta."}));
}

// The range 2198-2203 comes from the label. Three reports exist, so 2201 to 2203 are missing: 6
// examined, 3 correct. Card 300 looks for the labels of 299 earlier cards, and none of them exist.
TEST_F(Labels, CardNumbersBeyondEightBitsAndRangesBeyondTheTable) {
    // Card 300: its own label and the 299 earlier ones are looked for.
    MiniCard k(base, "ABC 12345678", 300);
    k.Report("2014/03/03", 2198);
    k.Report("2014/03/04", 2199);
    k.Report("2014/03/04", 2200);
    k.CardDigest();
    k.Label(300, 2198, 2203, true);
    std::string expected = kHead + "Numer karty: 300\r\n" +
                           Lines({"Jest poprawna etykieta karty.", "Jest poprawny skrót całej karty.",
                                  "Zakres raportów na karcie: 2198-2203", ""});
    // One missing-label line for each of cards 1 to 299.
    for (int i = 1; i < 300; ++i) expected += "Brak poprawnej etykiety dla nośnika " + std::to_string(i) + "\r\n";
    expected += Lines({"Brak raportu o nr: 2201", "Brak raportu o nr: 2202", "Brak raportu o nr: 2203",
                       "Ilość badanych raportów: 6", "Ilość poprawnych raportów: 3", "Karta została zamknięta."});
    EXPECT_EQ(Check(k.folder), expected);
}

}  // namespace

// Generated cards against the whole result text: literal texts for the cases
// that matter, and the generator's own expectation for the presets.
#include <gtest/gtest.h>

#include <functional>

#include "cardgen/cardgen.h"
#include "cardgen/presets.h"
#include "check_support.h"
#include "mini_card.h"
#include "core/fs.h"

namespace {

using cardgen::Damage;
using kwtest::Lines;

// Fixture for generated cards: each Make call writes into its own numbered folder below base, so
// the cases of one test never share a card.
struct Generated : kwtest::CheckTest {
    int runs = 0;
    cardgen::Truths Make(const cardgen::Options& o) {
        // The counter is bumped before use, so the first call writes to run1, the second to run2,
        // and so on.
        return cardgen::Generate(o, plat::fs::Join(base, "run" + std::to_string(++runs)));
    }
};

// The text the generator's figures call for.
std::string FromTruths(const cardgen::Truths& t, const cardgen::CardCheck& k) {
    // Rebuilds the expected result from the generator's own figures, in the order the check prints
    // them: head, this card's label, the whole-card digest, the range, earlier labels, one line
    // per flagged report, the counts, and the closing line.
    std::string s = "Zakończono sprawdzanie karty.\r\nNumer unikatowy drukarki: " + t.unique + "\r\n";
    s += "Numer karty: " + std::to_string(k.card) + "\r\n";
    // A nonzero labelResult means the label is bad; zero means good. The same reading holds for
    // cardDigestResult.
    s += k.labelResult ? "Brak poprawnej etykiety karty.\r\n" : "Jest poprawna etykieta karty.\r\n";
    s += k.cardDigestResult ? "Brak poprawnego skrótu całej karty.\r\n" : "Jest poprawny skrót całej karty.\r\n";
    // The range line appears only when first is set, and last is then read without a check.
    if (k.first) s += "Zakres raportów na karcie: " + std::to_string(*k.first) + "-" + std::to_string(*k.last) + "\r\n";
    bool bad = false;
    // Entry i stands for card i + 1. For example, card 3 with earlierCardSizes {5, 5} has entries
    // for cards 1 and 2.
    for (std::size_t i = 0; i < k.earlierLabelResults.size(); ++i)
        if (k.earlierLabelResults[i]) {
            s += "Brak poprawnej etykiety dla nośnika " + std::to_string(i + 1) + "\r\n";
            bad = true;
        }
    // The all-good line is written only for cards after the first and only when no earlier label
    // failed, so card 1 gets neither kind of line.
    if (!bad && k.card > 1) s += "Etykiety poprzednich nośników są poprawne.\r\n";
    // Status 1 is a read error, 2 is wrong data and 0xFF is a missing report; any other value adds
    // no line. Lines follow the order in which statuses holds the reports.
    for (const auto& [n, status] : k.statuses) {
        if (status == 1) s += "Błąd odczytu raportu nr: " + std::to_string(n) + "\r\n";
        if (status == 2) s += "Błędne dane raportu nr: " + std::to_string(n) + "\r\n";
        if (status == 0xFF) s += "Brak raportu o nr: " + std::to_string(n) + "\r\n";
    }
    if (k.first) {
        // The count of examined reports is the whole range, last - first + 1 (11-20 gives 10),
        // however many of them are missing.
        s += "Ilość badanych raportów: " + std::to_string(*k.last - *k.first + 1) + "\r\n";
        s += "Ilość poprawnych raportów: " + std::to_string(k.correctVisits) + "\r\n";
    } else {
        s += "Brak raportów na karcie.\r\n";
    }
    // The closing line comes only with a good label, and it has no trailing line break; a bad
    // label leaves the text ending after the counts.
    if (k.labelResult == 0) s += k.labelClosed ? "Karta została zamknięta." : "Karta nie została zamknięta.";
    return s;
}

// The empty last element makes the head end with a line break, so the label line can be appended
// directly.
std::string Head(int card) {
    return Lines({"Zakończono sprawdzanie karty.", "Numer unikatowy drukarki: ABC 12345678",
                  "Numer karty: " + std::to_string(card), ""});
}

// Each case is checked three ways: against a literal text, against FromTruths, and for leaving the
// output folder exactly as it was.
TEST_F(Generated, TheWholeTextForEachKindOfFinding) {
    const std::string labelOk = "Jest poprawna etykieta karty.\r\n";
    const std::string cardOk = "Jest poprawny skrót całej karty.\r\n";
    const std::string cardBad = "Brak poprawnego skrótu całej karty.\r\n";
    struct Case {
        const char* what;
        std::function<void(cardgen::Options&)> options;
        std::string expected;
    };
    const Case cases[] = {
        {"a good closed card 1", [](cardgen::Options&) {},
         Head(1) + labelOk + cardOk +
             Lines({"Zakres raportów na karcie: 1-10", "Ilość badanych raportów: 10", "Ilość poprawnych raportów: 10",
                    "Karta została zamknięta."})},
        {"an open card", [](cardgen::Options& o) { o.closed = false; },
         Head(1) + labelOk + cardOk +
             Lines({"Zakres raportów na karcie: 1-10", "Ilość badanych raportów: 10", "Ilość poprawnych raportów: 10",
                    "Karta nie została zamknięta."})},
        {"reports missing inside the range and after the last one",
         [](cardgen::Options& o) { o.deleteReports = {4, 10}; },
         Head(1) + labelOk + cardBad +
             Lines({"Zakres raportów na karcie: 1-10", "Brak raportu o nr: 4", "Brak raportu o nr: 10",
                    "Ilość badanych raportów: 10", "Ilość poprawnych raportów: 8", "Karta została zamknięta."})},
        {"the same on an open card: only the visited range",
         [](cardgen::Options& o) {
             // On an open card the range ends at the last report visited, so deleting report 10
             // shrinks it to 1-9 instead of listing 10 as missing.
             o.deleteReports = {4, 10};
             o.closed = false;
         },
         Head(1) + labelOk + cardBad +
             Lines({"Zakres raportów na karcie: 1-9", "Brak raportu o nr: 4", "Ilość badanych raportów: 9",
                    "Ilość poprawnych raportów: 8", "Karta nie została zamknięta."})},
        {"an altered report and a missing .skt",
         [](cardgen::Options& o) { o.damage = {{Damage::ReportText, 6}, {Damage::ReportSktMissing, 8}}; },
         Head(1) + labelOk + cardBad +
             Lines({"Zakres raportów na karcie: 1-10", "Błędne dane raportu nr: 6", "Błąd odczytu raportu nr: 8",
                    "Ilość badanych raportów: 10", "Ilość poprawnych raportów: 8", "Karta została zamknięta."})},
        {"a missing .skt alone leaves the whole-card digest good",
         [](cardgen::Options& o) { o.damage = {{Damage::ReportSktMissing, 8}}; },
         Head(1) + labelOk + cardOk +
             Lines({"Zakres raportów na karcie: 1-10", "Błąd odczytu raportu nr: 8", "Ilość badanych raportów: 10",
                    "Ilość poprawnych raportów: 9", "Karta została zamknięta."})},
        {"a missing whole-card digest", [](cardgen::Options& o) { o.cardDigest = cardgen::CardDigest::Absent; },
         Head(1) + labelOk + cardBad +
             Lines({"Zakres raportów na karcie: 1-10", "Ilość badanych raportów: 10", "Ilość poprawnych raportów: 10",
                    "Karta została zamknięta."})},
        {"an altered whole-card digest", [](cardgen::Options& o) { o.damage = {{Damage::CardSktByte}}; },
         Head(1) + labelOk + cardBad +
             Lines({"Zakres raportów na karcie: 1-10", "Ilość badanych raportów: 10", "Ilość poprawnych raportów: 10",
                    "Karta została zamknięta."})},
        {"card 3 with good earlier labels",
         [](cardgen::Options& o) {
             // Two earlier cards of 5 reports each put this card's range at 5 + 5 + 1 = 11 up to
             // 20.
             o.card = 3;
             o.earlierCardSizes = {5, 5};
         },
         Head(3) + labelOk + cardOk +
             Lines({"Zakres raportów na karcie: 11-20", "Etykiety poprzednich nośników są poprawne.",
                    "Ilość badanych raportów: 10", "Ilość poprawnych raportów: 10", "Karta została zamknięta."})},
        {"a bad label of an earlier card",
         [](cardgen::Options& o) {
             o.card = 3;
             o.earlierCardSizes = {5, 5};
             // The damage target 1 is card 1's label digest, reported as "nośnika 1", while this
             // card's own results stay good.
             o.damage = {{Damage::LabelSktByte, 1}};
         },
         Head(3) + labelOk + cardOk +
             Lines({"Zakres raportów na karcie: 11-20", "Brak poprawnej etykiety dla nośnika 1",
                    "Ilość badanych raportów: 10", "Ilość poprawnych raportów: 10", "Karta została zamknięta."})},
        {"this card's label altered: the visited range, no closing line",
         [](cardgen::Options& o) { o.damage = {{Damage::LabelText, 1}, {Damage::ReportSktMissing, 10}}; },
         Head(1) + "Brak poprawnej etykiety karty.\r\n" + cardOk +
             Lines({"Zakres raportów na karcie: 1-10", "Błąd odczytu raportu nr: 10", "Ilość badanych raportów: 10",
                    "Ilość poprawnych raportów: 9", ""})},
    };
    for (const Case& c : cases) {
        cardgen::Options o;
        c.options(o);
        const cardgen::Truths t = Make(o);
        // Snapshot records every entry's mode, mtime and bytes, so the comparison after the check
        // catches any file the check writes or touches.
        const auto before = kwtest::Snapshot(t.outputFolder);
        const std::string text = Check(t.targetFolder());
        EXPECT_EQ(text, c.expected) << c.what;
        // t.check(t.targetCard) is dereferenced without a test, so the generator must know the
        // target card.
        EXPECT_EQ(text, FromTruths(t, *t.check(t.targetCard))) << c.what;
        EXPECT_EQ(kwtest::Snapshot(t.outputFolder), before) << c.what;
    }
}

// Every card folder of each preset is checked, the earlier cards' included, each against
// FromTruths for that card.
TEST_F(Generated, PresetsAgreeWithTheGeneratorsExpectation) {
    for (const char* preset : {"standard", "damaged", "decoys", "multicard", "wide", "month"}) {
        const cardgen::Truths t = Make(cardgen::Preset(preset));
        const auto before = kwtest::Snapshot(t.outputFolder);
        // Every card folder written, the earlier cards' too.
        for (const cardgen::CardCheck& k : t.checks)
            EXPECT_EQ(Check(t.cardFolder(k.card)), FromTruths(t, k)) << preset << " card " << k.card;
        EXPECT_EQ(kwtest::Snapshot(t.outputFolder), before) << preset;
    }
}

}  // namespace

// The bytes of generated cards against the rules the readers rely on, checked
// with our own copies of those rules.
#include <gtest/gtest.h>

#include <algorithm>

#include "cardgen/cardgen.h"
#include "cardgen/presets.h"
#include "reader/digest.h"
#include "tree.h"

using namespace cardgen;

namespace {

// The line-marker rule: TABs before column W expand to 8-column stops; the
// expanded length and the last one to three characters give the code.
int Marker(std::string s, int w) {
    // Each TAB whose 1-based column p is below w is replaced by spaces up to the next 8-column
    // stop: a TAB at index 3 (p = 4) becomes 8 - 3 % 8 = 5 spaces. The first TAB at or past column
    // w ends the expansion, so the trailing marker TABs stay as they are.
    for (std::size_t t; (t = s.find('\t')) != std::string::npos;) {
        const int p = static_cast<int>(t) + 1;
        if (p >= w) break;
        s.replace(t, 1, static_cast<std::size_t>(8 - (p - 1) % 8), ' ');
    }
    // The expanded length decides how many tail characters form the code: with w = 40, a
    // 42-character line ending in a space then a TAB gives code 5. Any other length, including
    // exactly w, or an unlisted tail gives 0.
    const int L = static_cast<int>(s.size());
    const auto tail = [&](int k) { return s.substr(s.size() - static_cast<std::size_t>(k)); };
    if (L == w + 1) return tail(1) == "\t" ? 1 : tail(1) == " " ? 2 : 0;
    if (L == w + 2) {
        const std::string t = tail(2);
        return t == "\t\t" ? 3 : t == "  " ? 4 : t == " \t" ? 5 : t == "\t " ? 6 : 0;
    }
    if (L == w + 3) {
        const std::string t = tail(3);
        return t == "   " ? 7 : t == "\t\t\t" ? 11 : t == "\t\t " ? 12 : t == "  \t" ? 8 : t == " \t " ? 9 : t == " \t\t" ? 10 : 0;
    }
    return 0;
}

// Splits text into lines at each CR LF. Bytes after the last CR LF are flagged as a failure and
// dropped, and a lone CR or LF inside a line also fails.
std::vector<std::string> CrLfLines(const std::string& bytes) {
    std::vector<std::string> v;
    std::size_t from = 0;
    while (from < bytes.size()) {
        const auto cr = bytes.find("\r\n", from);
        EXPECT_NE(cr, std::string::npos) << "text does not end with CR LF";
        if (cr == std::string::npos) break;
        v.push_back(bytes.substr(from, cr - from));
        EXPECT_EQ(v.back().find_first_of("\r\n"), std::string::npos);
        from = cr + 2;
    }
    return v;
}

// Counts the lines that contain the word at least once, not its occurrences.
int Holding(const std::vector<std::string>& lines, const std::string& word) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& l) { return l.find(word) != std::string::npos; }));
}

// Left-pads with zeros to the width but never cuts: (7, 4) gives "0007" and (12345, 4) gives
// "12345".
std::string Digits(long long n, int width) {
    std::string s = std::to_string(n);
    return std::string(static_cast<std::size_t>(std::max(0, width - static_cast<int>(s.size()))), '0') + s;
}

// The expected tail of a .skt file: the SHA-1 of the text passed through SzyfrujSkrot with the
// default key, taken as 24 bytes.
std::string SktOf(const std::string& text) {
    const std::string d = cgtest::Sha1(text);
    unsigned char b[24];
    kw::SzyfrujSkrot(b, reinterpret_cast<const unsigned char*>(d.data()), kw::DomyslnyKluczSkrotu);
    return std::string(reinterpret_cast<const char*>(b), 24);
}

struct Generated {
    Truths t;
    MemorySink files;
};

Generated Make(const Options& o) {
    Generated g;
    g.t = Generate(o, g.files);
    return g;
}

}  // namespace

// For every present report of each preset, the file is split into lines, each line's marker code
// is derived from its bytes, and the codes must form the sequence and sit at the positions the
// truths record.
TEST(Format, ReportFilesKeepWidthsMarkersAndPrintStructure) {
    for (const char* preset : {"tiny", "standard", "wide", "invoiceless", "multicard"}) {
        SCOPED_TRACE(preset);
        const Generated g = Make(Preset(preset));
        const int w = g.t.width;
        // Starting far below zero lets the first report pass the 53-line spacing check below.
        int lastStart = -1000;   // of the previous report, in the text gathered in path order
        int gathered = 0;
        for (const Report& r : g.t.reports) {
            if (!r.present) continue;
            SCOPED_TRACE(r.path);
            const std::vector<std::string> lines = CrLfLines(g.files.files.at(r.path));
            ASSERT_EQ(static_cast<int>(lines.size()), r.lineCount);
            std::vector<int> code;
            for (const std::string& l : lines) {
                const int c = Marker(l, w);
                code.push_back(c);
                // A line's length is w plus its marker's length: one character for codes 1 and 2,
                // two for 3 to 6, three for 7 and above.
                EXPECT_EQ(static_cast<int>(l.size()), w + (c == 0 ? 0 : c <= 2 ? 1 : c <= 6 ? 2 : 3)) << l;
                // No TAB may appear before column w, so a TAB can only be part of the marker.
                EXPECT_EQ(l.find('\t'), l.size() > static_cast<std::size_t>(w) ? l.find('\t', static_cast<std::size_t>(w)) : std::string::npos);
                // The three-character markers 8, 9 and 10 must not appear in generated reports.
                EXPECT_NE(c, 8);
                EXPECT_NE(c, 9);
                EXPECT_NE(c, 10);
            }
            // Width line first, then the header, then prints: 1 ... 5 ... 6 each.
            EXPECT_EQ(lines[0].find("K O P I A   K O N T R O L N A"), (static_cast<std::size_t>(w) - 29) / 2);
            EXPECT_EQ(std::find(code.begin(), code.end(), 1) - code.begin(), 4);
            // Walks the codes as a state machine: 0 outside a print, 1 after its opening 1, 2
            // after its closing 5, and a 6 returns to 0. A run 1, 5, 6 counts one print; 1 then 1,
            // or a 5 with no 1 before it, fails.
            int state = 0, prints = 0;
            for (std::size_t i = 4; i < code.size(); ++i) {
                if (code[i] == 1) {
                    EXPECT_EQ(state, 0) << i;
                    state = 1;
                    ++prints;
                } else if (code[i] == 5) {
                    EXPECT_EQ(state, 1) << i;
                    state = 2;
                } else if (code[i] == 6) {
                    EXPECT_EQ(state, 2) << i;
                    state = 0;
                }
            }
            EXPECT_EQ(state, 0);
            EXPECT_EQ(prints, r.prints);
            EXPECT_EQ(code.back(), 6);

            // The daily report, where its readers look.
            const int S = r.startLine, E = r.closingLine;
            // Exactly one code-3 line exists in the file, and it is the recorded start line.
            EXPECT_EQ(std::count(code.begin(), code.end(), 3), 1);
            EXPECT_EQ(code[static_cast<std::size_t>(S)], 3);
            EXPECT_EQ(code[static_cast<std::size_t>(E)], 5);
            EXPECT_EQ(lines[static_cast<std::size_t>(S + 1)].substr(0, 10), r.date);
            // "Nr rap" and "rap." each appear on one line only, the one after the start, so a
            // search for either lands on the daily report.
            EXPECT_EQ(Holding(lines, "Nr rap"), 1);
            EXPECT_EQ(Holding(lines, "rap."), 1);
            EXPECT_NE(lines[static_cast<std::size_t>(S + 1)].find("Nr rap."), std::string::npos);
            EXPECT_EQ(Holding(lines, "WALUTA"), 1);
            // The WALUTA line sits at S + 10, after the seven rate lines at S + 2 to S + 8.
            EXPECT_EQ(lines[static_cast<std::size_t>(S + 10)], r.walutaLine);
            EXPECT_EQ(Holding(lines, "KWOTY ŁĄCZNE"), 1);
            EXPECT_EQ(Holding(lines, "POZYCJI"), 1);
            // With a ZAPIS event its line is four above the start and the date line four further
            // up; without one the date line is at S - 4.
            EXPECT_EQ(lines[static_cast<std::size_t>(S - 4)].find("ZAPIS") != std::string::npos, r.zapis);
            EXPECT_EQ(lines[static_cast<std::size_t>(r.zapis ? S - 8 : S - 4)].substr(0, 10), r.date);
            for (int k = 0; k < 7; ++k) EXPECT_EQ(lines[static_cast<std::size_t>(S + 2 + k)], r.rateLines[static_cast<std::size_t>(k)]);
            // gathered counts the lines of the earlier present files, so gathered + S is the start
            // in the joined text; consecutive starts must be at least 53 lines apart there.
            EXPECT_GE(gathered + S - lastStart, 53) << "starts too close";
            lastStart = gathered + S;
            gathered += static_cast<int>(lines.size());

            for (const Document& d : r.documents) {
                EXPECT_EQ(code[static_cast<std::size_t>(d.firstLine)], 1);
                EXPECT_EQ(code[static_cast<std::size_t>(d.closingLine)], 5);
                EXPECT_EQ(code[static_cast<std::size_t>(d.lastLine + 1)], 6);
                const std::string& closing = lines[static_cast<std::size_t>(d.closingLine)];
                // The closing line begins with the five-digit print number, a slash and the
                // four-digit report number, such as "00012/0003" for print 12 in report 3.
                EXPECT_EQ(closing.substr(0, 10), Digits(d.printNumber, 5) + "/" + Digits(r.number, 4));
                if (d.kind == DocKind::Receipt || d.kind == DocKind::Invoice) {
                    // Receipts end with code 4 and invoices with code 12; other kinds have no end
                    // line checked.
                    EXPECT_EQ(code[static_cast<std::size_t>(d.endLine)], d.kind == DocKind::Receipt ? 4 : 12);
                }
                if (d.kind != DocKind::NonFiscal) {
                    // Every document other than a non-fiscal one carries its 40-character control
                    // number two lines below the closing line.
                    EXPECT_EQ(lines[static_cast<std::size_t>(d.closingLine + 2)].substr(0, 40), d.controlNumber);
                }
                for (const Item& it : d.items) {
                    const std::string& l = lines[static_cast<std::size_t>(it.line)];
                    // Invoice items carry code 11 and get no letter or discount check.
                    if (d.kind == DocKind::Invoice) {
                        EXPECT_EQ(code[static_cast<std::size_t>(it.line)], 11);
                        continue;
                    }
                    EXPECT_EQ(code[static_cast<std::size_t>(it.line)], 2);
                    // A sale line ends with its rate letter in the last column and is followed by
                    // a code-7 line exactly when it has a discount.
                    EXPECT_EQ(l[static_cast<std::size_t>(w - 1)], it.letter);
                    EXPECT_EQ(code[static_cast<std::size_t>(it.line + 1)] == 7, it.discount != 0);
                }
            }
        }
    }
}

// Each card's label, read from card 3's folder, must hold its fields at fixed byte offsets: card
// number, unique number, first report and date, and for closed cards the last report, the dates
// and the turnover.
TEST(Format, LabelsHoldTheirFieldsAtTheCardChecksOffsets) {
    const Generated g = Make(Preset("multicard"));
    for (const Card& c : g.t.cards) {
        SCOPED_TRACE(c.number);
        const std::string& l = g.files.files.at(g.t.card(3).folder + "/etykieta_00" + std::to_string(c.number) + ".txt");
        EXPECT_EQ(l, c.label);
        EXPECT_EQ(l.substr(15, 3), "00" + std::to_string(c.number));
        EXPECT_EQ(l.substr(58, 13), "ABC 12345678\r");
        EXPECT_EQ(l.substr(139, 4), Digits(c.firstReport, 4));
        EXPECT_EQ(l.substr(151, 10), c.firstDate);
        EXPECT_EQ(l.substr(161, 2), "\r\n");
        if (!c.closed) {
            // An open card's label ends after the first date and its CR LF, at 163 bytes.
            EXPECT_EQ(l.size(), 163u);
            continue;
        }
        EXPECT_GE(l.size(), 273u);
        EXPECT_LT(l.size(), 2048u);
        EXPECT_EQ(l.substr(179, 4), Digits(c.lastReport, 4));
        EXPECT_EQ(l.substr(191, 10), c.lastDate);
        EXPECT_EQ(l.substr(229, 10), c.closingDate);
        EXPECT_EQ(l.substr(251, 21), "Zarejestrowany obrót:");
        // The first turnover is in hundredths: 12345 gives "123,45", right-aligned in 19 columns
        // with " PLN", here after nine spaces.
        const std::string money = std::to_string(c.turnovers[0].amount / 100) + "," + Digits(c.turnovers[0].amount % 100, 2);
        EXPECT_EQ(l.substr(251 + 21, 19), std::string(19 - money.size() - 4, ' ') + money + " PLN");
        EXPECT_NE(l.find("\r\nZerowań RAM        0\r\n"), std::string::npos);
    }
    // Card 1's label is the same file in every later card's folder.
    EXPECT_EQ(g.files.files.at(g.t.card(2).folder + "/etykieta_001.txt"), g.t.card(1).label);
}

// Every report and label digest is 48 bytes: 24 NUL bytes followed by the encrypted SHA-1 of the
// .txt beside it.
TEST(Format, DigestFilesHoldTheEncryptedShaOfTheirText) {
    const Generated g = Make(Preset("multicard"));
    int checked = 0;
    for (const auto& [path, bytes] : g.files.files) {
        // A digest one folder deep that is not a label is the whole-card digest, checked
        // separately below.
        const bool wholeCard = std::count(path.begin(), path.end(), '/') == 1 && path.find("etykieta_") == std::string::npos;
        if (!cgtest::EndsWith(path, ".skt") || wholeCard) continue;
        SCOPED_TRACE(path);
        ASSERT_EQ(bytes.size(), 48u);
        EXPECT_EQ(bytes.substr(0, 24), std::string(24, '\0'));
        // The digest's text file has the same path with "skt" replaced by "txt".
        EXPECT_EQ(bytes.substr(24), SktOf(g.files.files.at(path.substr(0, path.size() - 3) + "txt")));
        ++checked;
    }
    EXPECT_EQ(checked, 44 + 6);   // reports but the deleted 41; labels 1, 1-2 and 1-3 in the three folders

    // Whole-card digest: SHA-1 over the report digests in walk order (the
    // deleted report 41 included, as the device wrote it).
    for (int c = 1; c <= 3; ++c) {
        std::string fed;
        // Reports are taken in walk order; each of card c's reports adds its 20 SHA-1 bytes,
        // present or not.
        for (const Report& r : g.t.reports)
            if (r.card == c) fed.append(reinterpret_cast<const char*>(r.sha1.data()), 20);
        const std::string skt = g.files.files.at(g.t.card(c).folder + "/ABC_12345678_00" + std::to_string(c) + ".skt");
        EXPECT_EQ(skt.substr(24), SktOf(fed)) << c;
    }
    for (const Report& r : g.t.reports) {
        if (!r.present) continue;
        // The recorded SHA-1 of each present report must match the bytes actually written.
        EXPECT_EQ(cgtest::Sha1(g.files.files.at(r.path)), std::string(r.sha1.begin(), r.sha1.end()));
    }
}

TEST(Format, PlantedFaultsGiveTheCardCheckExpectedResults) {
    const Generated damaged = Make(Preset("damaged"));
    const CardCheck& d = *damaged.t.check(1);
    // operator[] yields 0 for a report absent from statuses, so the checks that expect 0 also hold
    // when a report has no entry.
    std::map<int, int> st(d.statuses.begin(), d.statuses.end());
    EXPECT_EQ(st[5], 2);      // digest byte
    EXPECT_EQ(st[6], 2);      // text changed
    EXPECT_EQ(st[7], 1);      // digest file missing
    EXPECT_EQ(st[8], 0);      // bytes 0..23 are never read
    EXPECT_EQ(st[9], 2);      // short digest file
    EXPECT_EQ(st[17], 0xFF);  // deleted, alone in its day: never visited
    EXPECT_EQ(d.labelResult, 2);
    EXPECT_EQ(d.cardDigestResult, 2);
    EXPECT_FALSE(d.rangeFromLabel);
    EXPECT_EQ(*d.first, 1);
    EXPECT_EQ(*d.last, 40);
    // Four fewer correct visits than the 39 of the undamaged standard card.
    EXPECT_EQ(d.correctVisits, 39 - 4);

    const Generated standard = Make(Preset("standard"));
    const CardCheck& s = *standard.t.check(1);
    EXPECT_EQ(s.labelResult, 0);
    EXPECT_EQ(s.cardDigestResult, 2);   // the device's digest still counts the deleted report
    EXPECT_TRUE(s.rangeFromLabel && s.labelClosed);
    EXPECT_EQ(s.correctVisits, 39);
    EXPECT_EQ(s.statuses.size(), 40u);

    Options walked = Preset("standard");
    // A whole-card digest written as the check walks the reports verifies with 0; with no digest
    // file the result is 3.
    walked.cardDigest = CardDigest::AsWalked;
    EXPECT_EQ(Make(walked).t.check(1)->cardDigestResult, 0);
    walked.cardDigest = CardDigest::Absent;
    EXPECT_EQ(Make(walked).t.check(1)->cardDigestResult, 3);

    const Generated multi = Make(Preset("multicard"));
    const CardCheck& m = *multi.t.check(3);
    // The labels of cards 1 and 2, as found in card 3's folder, both check out.
    EXPECT_EQ(m.earlierLabelResults, (std::vector<int>{0, 0}));
    EXPECT_FALSE(m.labelClosed);
    EXPECT_FALSE(m.rangeFromLabel);
    EXPECT_EQ(*m.first, 31);
    EXPECT_EQ(*m.last, 45);
    std::map<int, int> ms(m.statuses.begin(), m.statuses.end());
    EXPECT_EQ(ms[41], 1);     // missing between two reports of its day
    EXPECT_EQ(multi.t.check(1)->cardDigestResult, 0);

    const Generated decoys = Make(Preset("decoys"));
    const CardCheck& k = *decoys.t.check(1);
    EXPECT_EQ(k.correctVisits, 40);     // report 6 is verified again in report 7's day
    EXPECT_EQ(k.cardDigestResult, 2);   // and fed twice into the whole-card digest
    EXPECT_EQ(decoys.t.card(1).digestAsWalked, k.walked);
    // The decoy tree holds a folder with another unique number and a report file under a 2050 date
    // path.
    EXPECT_TRUE(decoys.files.dirs.count("XYZ_00000001.001"));
    EXPECT_TRUE(decoys.files.files.count(decoys.t.card(1).folder + "/2050/01/01/0005.txt"));
}

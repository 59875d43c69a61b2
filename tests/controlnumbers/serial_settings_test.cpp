// The settings file "ustaw.txt": written, read back, and read safely when damaged.
#include <gtest/gtest.h>

#include <cstdio>

#include "controlnumbers/serial_settings.h"
#include "core/fs.h"

using namespace kw;

namespace {

// Checks the text form of the port settings: TekstUstawien writes it, CzytajTekstUstawien reads it
// onto a struct that already holds the defaults, and WczytajUstawienia and ZapiszUstawienia carry
// it through the file at PlikUstawien. Czytaj and Domyslne both start from
// UstawDomyslneUstawienia, so each expectation reads as "the defaults plus whatever the text set".
// The cases expect reading to keep every line before the first bad one, stop there, and ignore
// bytes past the first 200.
TUstawieniaPortu Czytaj(std::string_view tekst) {
    TUstawieniaPortu u;
    UstawDomyslneUstawienia(u);
    CzytajTekstUstawien(tekst, u);
    return u;
}

TUstawieniaPortu Domyslne() {
    TUstawieniaPortu u;
    UstawDomyslneUstawienia(u);
    return u;
}

// Field-by-field comparison for EXPECT_TRUE. A field left out here would go unchecked in every
// test below.
bool operator==(const TUstawieniaPortu& a, const TUstawieniaPortu& b) {
    return a.NumerPortu == b.NumerPortu && a.Szybkosc == b.Szybkosc && a.BityDanych == b.BityDanych &&
           a.Parzystosc == b.Parzystosc && a.BityStopu == b.BityStopu && a.XonXoff == b.XonXoff &&
           a.RtsCts == b.RtsCts && a.KodowaniePolskichLiter == b.KodowaniePolskichLiter && a.Model == b.Model &&
           a.TrybBus == b.TrybBus && a.RodzajKopii == b.RodzajKopii;
}

// Nine CRLF-ended lines and a closing blank line. This is the defaults with port 3, speed 19200,
// parity 2 (written "Parzyste"), RTS/CTS 1 and letter coding 1 (written "LATIN"). The last line is
// the word for the default model, 2.
const std::string kPrzyklad =
    "COM 3\r\nSzybkość 19200\r\nBityDanch 8\r\nParzystość Parzyste\r\nBityStopu 1\r\nXon/Xoff 0\r\nRTS/CTS "
    "1\r\nKodowaniePolskichLiter LATIN\r\nVorlan_Ferix zwykła VF\r\n\r\n";

}  // namespace

// Writing must give these exact bytes, and reading them back must give the same struct.
TEST(SettingsFile, TheExampleFileBothWays) {
    TUstawieniaPortu u = Domyslne();
    u.NumerPortu = 3;
    u.Szybkosc = 19200;
    u.Parzystosc = 2;
    u.RtsCts = 1;
    u.KodowaniePolskichLiter = 1;
    EXPECT_EQ(TekstUstawien(u), kPrzyklad);
    EXPECT_TRUE(Czytaj(kPrzyklad) == u);
}

TEST(SettingsFile, EverythingTheWindowCanSetReadsBack) {
    // 3 ports × 5 parities × 3 stop-bit values × 4 letter codings gives 180 round trips. Model =
    // page % 3 cycles 0, 1, 2, 0.
    for (std::int8_t port : {std::int8_t(-1), std::int8_t(1), std::int8_t(64)})
        for (std::uint8_t parity = 0; parity < 5; ++parity)
            for (std::uint8_t stop = 0; stop < 3; ++stop)
                for (std::uint8_t page = 0; page < 4; ++page) {
                    TUstawieniaPortu u = Domyslne();
                    u.NumerPortu = port;
                    u.Szybkosc = 512000;
                    u.BityDanych = 5;
                    u.Parzystosc = parity;
                    u.BityStopu = stop;
                    u.XonXoff = 1;
                    u.KodowaniePolskichLiter = page;
                    u.Model = page % 3;
                    EXPECT_TRUE(Czytaj(TekstUstawien(u)) == u)
                        << int(port) << " " << int(parity) << " " << int(stop) << " " << int(page);
                }
}

TEST(SettingsFile, WordsAndDamagedFiles) {
    struct Case {
        const char* what;
        std::string text;
        std::function<void(TUstawieniaPortu&)> expect;   // applied to the defaults
    };
    // Replaces the text of the 1-based line n of kPrzyklad and keeps its CRLF. For n = 4, three
    // CRLFs are skipped, so p lands on "Parzystość …".
    auto line = [](int n, const std::string& with) {
        std::string t = kPrzyklad;
        std::size_t p = 0;
        // find returns the position of the CR, and +2 steps past the LF.
        for (int i = 1; i < n; ++i) p = t.find("\r\n", p) + 2;
        t.replace(p, t.find("\r\n", p) - p, with);
        return t;
    };
    auto example = [](TUstawieniaPortu& u) {
        u.NumerPortu = 3;
        u.Szybkosc = 19200;
        u.Parzystosc = 2;
        u.RtsCts = 1;
        u.KodowaniePolskichLiter = 1;
    };
    // Each expect edits a copy of the defaults. Cases that stop early therefore list only the
    // fields read before the bad line. "COM 259" keeps 259 − 256 = 3, and speed 0 falls back to
    // 9600. A NUL ends the text after "COM 6".
    const Case cases[] = {
        {"lower-case parity", line(4, "Parzystość parzyste"), [&](auto& u) { example(u), u.Parzystosc = 0; }},
        {"unknown model", line(9, "Kasa_X zwykła VF"), [&](auto& u) { example(u); }},
        {"keys are not compared", line(1, "PORT 7"), [&](auto& u) { example(u), u.NumerPortu = 7; }},
        {"cut after line 3", "COM 5\r\nSzybkość 2400\r\nBityDanch 7\r\n",
         [](auto& u) { u.NumerPortu = 5, u.Szybkosc = 2400, u.BityDanych = 7; }},
        {"no port", line(1, "COM -1"), [&](auto& u) { example(u), u.NumerPortu = -1; }},
        {"speed 0", line(2, "Szybkość 0"), [&](auto& u) { example(u), u.Szybkosc = 9600; }},
        {"port keeps the low byte", line(1, "COM 259"), [&](auto& u) { example(u), u.NumerPortu = 3; }},
        {"a number that is not one stops the reading", line(3, "BityDanch osiem"),
         [](auto& u) { u.NumerPortu = 3, u.Szybkosc = 19200; }},
        {"a missing value stops the reading", line(6, "Xon/Xoff"),
         [](auto& u) { u.NumerPortu = 3, u.Szybkosc = 19200, u.Parzystosc = 2; }},
        {"an overlong stop-bits word", line(5, "BityStopu " + std::string(5000, '1')),
         [](auto& u) { u.NumerPortu = 3, u.Szybkosc = 19200, u.Parzystosc = 2; }},
        {"stop-bits word cut at 10", line(5, "BityStopu 1.5xxxxxxxx"), [&](auto& u) { example(u); }},
        // The long key pushes line 8 past byte 200.
        {"overlong keys", line(1, std::string(100, 'K') + " 4"),
         [](auto& u) { u.NumerPortu = 4, u.Szybkosc = 19200, u.Parzystosc = 2, u.RtsCts = 1; }},
        {"NUL bytes end the text", std::string("COM 6\r\nSzyb\0kość 300\r\n", 22), [](auto& u) { u.NumerPortu = 6; }},
        {"binary garbage", std::string("\xff\xfe\x00\x01\r\n\r\n\x1b\x1b", 10), [](auto&) {}},
        {"empty", "", [](auto&) {}},
        {"LF line ends", "COM 2\nSzybkość 4800\n", [](auto& u) { u.NumerPortu = 2, u.Szybkosc = 4800; }},
    };
    // A struct that matches the example on every field but one shows that only that line was
    // handled differently.
    for (const auto& c : cases) {
        TUstawieniaPortu want = Domyslne();
        c.expect(want);
        EXPECT_TRUE(Czytaj(c.text) == want) << c.what;
    }
}

TEST(SettingsFile, OnlyTheFirst200BytesCount) {
    // Long blanks push line 9 past byte 200: the model stays at its default.
    std::string t = "COM 3" + std::string(100, ' ') + "\r\nSzybkość 19200\r\nBityDanch 8\r\nParzystość Parzyste\r\nBityStopu 1\r\n"
        "Xon/Xoff 0\r\nRTS/CTS 1\r\nKodowaniePolskichLiter LATIN\r\nBivel_Pro zwykła VF\r\n\r\n";
    const TUstawieniaPortu cut = Czytaj(t);
    // 2 is the default model, the one the cut-off line would have replaced.
    EXPECT_EQ(cut.Model, 2);
    EXPECT_EQ(cut.Parzystosc, 2);
    EXPECT_EQ(cut.RtsCts, 1);
    EXPECT_EQ(cut.KodowaniePolskichLiter, 0);
    // Without the blanks the same model word is read.
    t.erase(5, 100);
    // The same model word, now inside the first 200 bytes, reads as model 1.
    EXPECT_EQ(Czytaj(t).Model, 1);
}

TEST(SettingsFile, ReadFromTheSettingsFolderAndDefaultsWithoutIt) {
    EXPECT_EQ(FolderUstawien() + "ustaw.txt", PlikUstawien());
    // The file may not exist; the result of remove is not checked.
    std::remove(plat::fs::Native(PlikUstawien()).c_str());
    // Zeroing the struct first proves the defaults come from WczytajUstawienia itself when no file
    // is found.
    UstawieniaPortu = TUstawieniaPortu{};
    WczytajUstawienia();
    EXPECT_TRUE(UstawieniaPortu == Domyslne());
    ZapiszUstawienia();   // makes the folder when it is not there yet
    ASSERT_TRUE(plat::fs::FileExists(PlikUstawien()));
    // 100000 leading 'x' bytes fill the 200-byte window, so none of the example is seen and the
    // defaults stay.
    ASSERT_TRUE(plat::fs::WriteWholeFile(PlikUstawien(), std::string(100000, 'x') + kPrzyklad));
    WczytajUstawienia();
    EXPECT_TRUE(UstawieniaPortu == Domyslne());
    ASSERT_TRUE(plat::fs::WriteWholeFile(PlikUstawien(), kPrzyklad));
    WczytajUstawienia();
    EXPECT_EQ(UstawieniaPortu.Szybkosc, 19200u);
    std::remove(plat::fs::Native(PlikUstawien()).c_str());
}

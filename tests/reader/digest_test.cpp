/*
 * Tests for the SHA-1 routines, the Blowfish cipher and the digest-file routines built on them.
 * The sha1 helper feeds data in pieces through SHA1Reset, SHA1Input, SHA1Result and ZapiszSkrot.
 * The sha1sum helper gets the system tool's answer for the same file to compare against.
 * LiczSkrotPliku hashes a file, and SzyfrujSkrot turns the 20-byte digest into a 24-byte block
 * under the key from KluczSkrotu. A digest file holds that block at bytes 24 to 47, which
 * PorownajSkrotZPlikiem and CzyPoprawnaEtykieta compare against. The tests expect 0 for a match, 1
 * for a file that cannot be read, and 2 for one that differs.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/app.h"
#include "core/fs.h"
#include "core/settings.h"
#include "core/text.h"
#include "reader/digest.h"
#include "reader/sha1_detail.h"
#include "scripted.h"

using namespace kw;

namespace {

// Two lowercase hex digits per byte. b has room for two digits and the terminator.
std::string hex(const unsigned char* p, std::size_t n) {
    std::string s;
    char b[3];
    for (std::size_t i = 0; i < n; ++i) {
        std::snprintf(b, sizeof b, "%02x", p[i]);
        s += b;
    }
    return s;
}

// Reads two digits at a time. A trailing odd digit is skipped, and std::stoi throws on a pair that
// is not hex.
std::vector<unsigned char> unhex(const std::string& h) {
    std::vector<unsigned char> v;
    for (std::size_t i = 0; i + 1 < h.size(); i += 2) v.push_back(static_cast<unsigned char>(std::stoi(h.substr(i, 2), nullptr, 16)));
    return v;
}

// Each repeat feeds the whole of data again, so 1000 copies of 1000 'a' hash a million bytes.
// std::min shortens the last piece of each pass.
std::string sha1(const std::string& data, std::size_t piece, int repeat = 1) {
    SHA1Context c;
    SHA1Reset(c);
    for (int r = 0; r < repeat; ++r)
        for (std::size_t i = 0; i < data.size(); i += piece)
            SHA1Input(c, data.data() + i, static_cast<std::uint32_t>(std::min(piece, data.size() - i)));
    // 1 is success; a corrupted context gives 0 (see InputAfterResultCorruptsTheContext).
    EXPECT_EQ(SHA1Result(c), 1);
    unsigned char d[20];
    ZapiszSkrot(d, c);
    return hex(d, 20);
}

// The path is single-quoted for the shell. Only the first 40 characters of the output, the hex
// digest, are kept. An empty string is returned if the command cannot start or prints nothing.
std::string sha1sum(const std::string& path) {
    std::string cmd = "sha1sum '" + plat::fs::Native(path) + "'";
    FILE* p = popen(cmd.c_str(), "r");
    char buf[128] = {0};
    if (!p || !fgets(buf, sizeof buf, p)) return {};
    pclose(p);
    return std::string(buf, 40);
}

// 24 zero bytes, then the block: 48 bytes, the layout the comparison reads.
void writeSkt(const std::string& path, const unsigned char block[24]) {
    std::string bytes(24, '\0');
    bytes.append(reinterpret_cast<const char*>(block), 24);
    ASSERT_TRUE(plat::fs::WriteWholeFile(path, bytes));
}

}  // namespace

// Pieces of 1, 7, 64, 512 and 4000 bytes split the data inside and across 64-byte blocks, so
// carrying a partial block over between calls is checked under both block steps.
TEST(Sha1, Rfc3174TestVectorsInAnyPieceSize) {
    struct Case { std::string data; int repeat; const char* digest; };
    const Case cases[] = {
        {"abc", 1, "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", 1, "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {std::string(1000, 'a'), 1000, "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
        {"0123456701234567012345670123456701234567012345670123456701234567", 10, "dea356a2cddd90c7a7ecedc5ebb563934f460452"},
        {"", 1, "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
    };
    // Both block steps: the processor's SHA instructions (where present) and the portable one.
    for (bool processor : {true, false}) {
        detail::SHA1UzyjInstrukcjiProcesora(processor);
        for (const auto& c : cases) {
            for (std::size_t piece : {std::size_t(1), std::size_t(7), std::size_t(64), std::size_t(512), std::size_t(4000)}) {
                EXPECT_EQ(sha1(c.data, piece, c.repeat), c.digest) << "piece " << piece << " processor " << processor;
            }
        }
    }
    // Puts back the processor setting so that later tests run with it.
    detail::SHA1UzyjInstrukcjiProcesora(true);
}

// 55 bytes is the most that fits with the 0x80 byte and the 8-byte length in one block (55 + 1 + 8
// = 64). At 56 the padding needs a second block. The file digest and the in-memory one must both
// match sha1sum.
TEST(Sha1, PaddingAtEveryBlockBoundaryMatchesSha1sum) {
    const std::string dir = kwtest::TempDir();
    // Lengths around the 56-byte padding edge and the block edge.
    for (int len : {55, 56, 57, 63, 64, 65, 119, 120, 128, 100000}) {
        std::string data;
        // Varied bytes, so no length shares a prefix pattern that could hide a padding error.
        for (int i = 0; i < len; ++i) data.push_back(static_cast<char>((i * 131 + 7) & 0xFF));
        const std::string path = plat::fs::Join(dir, plat::Format("f%d", len));
        ASSERT_TRUE(plat::fs::WriteWholeFile(path, data));
        unsigned char d[20];
        ASSERT_EQ(LiczSkrotPliku(path, d), 0);
        EXPECT_EQ(hex(d, 20), sha1sum(path)) << len;
        EXPECT_EQ(sha1(data, 512), sha1sum(path)) << len;
    }
}

TEST(Sha1, InputAfterResultCorruptsTheContext) {
    SHA1Context c;
    SHA1Reset(c);
    SHA1Input(c, "abc", 3);
    ASSERT_EQ(SHA1Result(c), 1);
    EXPECT_EQ(SHA1Result(c), 1);   // padding happens once
    unsigned char d[20];
    ZapiszSkrot(d, c);
    EXPECT_EQ(hex(d, 20), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // Input after the result marks the context corrupted, and every later result is 0.
    SHA1Input(c, "d", 1);
    EXPECT_EQ(c.Corrupted, 1);
    EXPECT_EQ(SHA1Result(c), 0);
    SHA1Input(c, "", 0);   // an empty input is no input
}

// The context is a plain struct, so a copy hashes on by itself; both finish with the digest of
// "abc".
TEST(Sha1, ACopiedContextFinishesWhileTheOriginalGoesOn) {
    SHA1Context c;
    SHA1Reset(c);
    SHA1Input(c, "ab", 2);
    SHA1Context copy = c;
    SHA1Input(copy, "c", 1);
    SHA1Result(copy);
    SHA1Input(c, "c", 1);
    SHA1Result(c);
    EXPECT_EQ(std::memcmp(c.Message_Digest, copy.Message_Digest, 20), 0);
}

// The length is counted in bits, eight per byte. 0xFFFFFFF0 + 8 gives 0xFFFFFFF8, and the next
// byte wraps the low word and carries into a high word already at 0xFFFFFFFF. Two bytes were
// stored before that.
TEST(Sha1, LengthOverflowCorrupts) {
    SHA1Context c;
    SHA1Reset(c);
    c.Length_High = 0xFFFFFFFFu;
    c.Length_Low = 0xFFFFFFF0u;
    SHA1Input(c, "abcdef", 6);
    EXPECT_EQ(c.Corrupted, 1);
    EXPECT_EQ(c.Message_Block_Index, 2);   // stopped at the byte that overflowed
    EXPECT_EQ(SHA1Result(c), 0);
}

TEST(Blowfish, LittleEndianWordsAgainstTheStandardVectors) {
    // LE(k, x) = swap32(STD(swap32(k), swap32(x))) for keys of whole words.
    const auto swap32 = [](std::vector<unsigned char> v) {
        for (std::size_t i = 0; i + 3 < v.size(); i += 4) {
            std::swap(v[i], v[i + 3]);
            std::swap(v[i + 1], v[i + 2]);
        }
        return v;
    };
    struct Case { const char* key; const char* plain; const char* cipher; };
    const Case standard[] = {
        {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
        {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
        {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
        {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
    };
    for (const auto& c : standard) {
        // Keys and plaintext are word-swapped going in, and the expected cipher is swapped too, as
        // in the identity above.
        auto key = swap32(unhex(c.key));
        auto block = swap32(unhex(c.plain));
        // With a count of 1, one 8-byte block is encrypted in place.
        Blowfish_InitEncrypt(block.data(), 1, key.data(), static_cast<std::uint16_t>(key.size()));
        std::string expect = hex(swap32(unhex(c.cipher)).data(), 8);
        EXPECT_EQ(hex(block.data(), 8), expect) << c.key;
    }
    // The device answers with 16-byte keys.
    unsigned char k0[16] = {0}, b0[8] = {0};
    Blowfish_InitEncrypt(b0, 1, k0, 16);
    EXPECT_EQ(hex(b0, 8), "4597f94e78dd9861");
    unsigned char k1[16], b1[8];
    std::memset(k1, 0xFF, 16);
    std::memset(b1, 0xFF, 8);
    Blowfish_InitEncrypt(b1, 1, k1, 16);
    EXPECT_EQ(hex(b1, 8), "d56f86518acb5eb8");
}

TEST(Blowfish, InitialTablesArePi) {
    EXPECT_EQ(Blowfish_P0[0], 0x243F6A88u);
    EXPECT_EQ(Blowfish_P0[17], 0x8979FB1Bu);
    EXPECT_EQ(Blowfish_S0[0][0], 0xD1310BA6u);
    EXPECT_EQ(Blowfish_S0[3][255], 0x3AC372E6u);
}

TEST(Digest, SzyfrujSkrotKnownAnswers) {
    const auto d0 = unhex("da39a3ee5e6b4b0d3255bfef95601890afd80709");
    const auto d1 = unhex("a9993e364706816aba3e25717850c26c9cd0d89d");
    unsigned char out[24];
    // One call with an explicit key and one with the key from KluczSkrotu.
    SzyfrujSkrot(out, d0.data(), "0123456789ABCDEF");
    EXPECT_EQ(hex(out, 24), "66c8b862996b4c7f93dd508c1bb42ac78baf9ef5dc69c2b9");
    SzyfrujSkrot(out, d1.data());
    EXPECT_EQ(hex(out, 24), "272cea40c59304cbfb23a13b20b9140120b51afa660b665f");
    unsigned char again[24];
    SzyfrujSkrot(again, d1.data());
    // The same digest encrypts to the same block each time.
    EXPECT_EQ(std::memcmp(out, again, 24), 0);
}

TEST(Digest, KeyComesFromTheSettingWithTheBuiltInDefault) {
    plat::TRegistryIniFile ini("Vorlan_Raporty");
    EXPECT_EQ(KluczSkrotu(), DomyslnyKluczSkrotu);
    EXPECT_FALSE(ini.ValueExists("Digest", "Key"));   // reading writes nothing
    const auto d0 = unhex("da39a3ee5e6b4b0d3255bfef95601890afd80709");
    unsigned char byDefault[24], bySetting[24];
    SzyfrujSkrot(byDefault, d0.data());
    ini.WriteString("Digest", "Key", "FEDCBA9876543210");
    // Writing an empty key back restores the default, as the next test shows.
    plat::ScopeGuard restore([&] { ini.WriteString("Digest", "Key", ""); });
    EXPECT_EQ(KluczSkrotu(), "FEDCBA9876543210");
    SzyfrujSkrot(bySetting, d0.data());
    // Changing the setting changes the block, so the key is read on each call.
    EXPECT_NE(std::memcmp(byDefault, bySetting, 24), 0);
}

TEST(Digest, AnEmptyKeySettingMeansTheDefault) {
    plat::TRegistryIniFile ini("Vorlan_Raporty");
    ini.WriteString("Digest", "Key", "");
    EXPECT_EQ(KluczSkrotu(), DomyslnyKluczSkrotu);
}

TEST(Digest, SktComparisonReadsOnlyBytes24To47) {
    const std::string dir = kwtest::TempDir();
    const std::string txt = plat::fs::Join(dir, "0001.txt");
    ASSERT_TRUE(plat::fs::WriteWholeFile(txt, "KOPIA\r\n"));
    unsigned char d[20], block[24];
    ASSERT_EQ(LiczSkrotPliku(txt, d), 0);
    SzyfrujSkrot(block, d);
    const std::string skt = plat::fs::Join(dir, "0001.skt");
    writeSkt(skt, block);
    EXPECT_EQ(PorownajSkrotZPlikiem(skt, d), 0);

    const std::string bytes = kwtest::FileBytes(skt);
    ASSERT_EQ(bytes.size(), 48u);
    const auto variant = [&](int index, bool append) {
        std::string b = bytes;
        // Flipping a byte with XOR 0x5A changes it whatever its value.
        if (index >= 0) b[static_cast<std::size_t>(index)] ^= 0x5A;
        if (append) b += "tail";
        const std::string p = plat::fs::Join(dir, "v.skt");
        EXPECT_TRUE(plat::fs::WriteWholeFile(p, b));
        return PorownajSkrotZPlikiem(p, d);
    };
    // Bytes 0 to 23 and anything after byte 47 are ignored.
    EXPECT_EQ(variant(0, false), 0);
    EXPECT_EQ(variant(23, true), 0);
    // A changed byte inside 24 to 47 gives 2.
    EXPECT_EQ(variant(24, false), 2);
    EXPECT_EQ(variant(47, false), 2);
    ASSERT_TRUE(plat::fs::WriteWholeFile(plat::fs::Join(dir, "short.skt"), bytes.substr(0, 47)));
    // A 47-byte file counts as differing (2), not as unreadable.
    EXPECT_EQ(PorownajSkrotZPlikiem(plat::fs::Join(dir, "short.skt"), d), 2);
    EXPECT_EQ(PorownajSkrotZPlikiem(plat::fs::Join(dir, "missing.skt"), d), 1);
    EXPECT_EQ(LiczSkrotPliku(plat::fs::Join(dir, "missing.txt"), d), 1);
    EXPECT_EQ(LiczSkrotPliku(dir, d), 1);   // a folder is no file
}

TEST(Digest, LabelNamesAndTheLabelCheck) {
    // The number is padded to three digits with zeros.
    EXPECT_EQ(NazwaPlikuEtykiety(7), "etykieta_007.txt");
    EXPECT_EQ(NazwaSkrotuEtykiety(7), "etykieta_007.skt");
    EXPECT_EQ(NazwaPlikuEtykiety(123), "etykieta_123.txt");

    const std::string dir = kwtest::TempDir();
    const std::string label = "Nośnik numer:  002\r\n";
    ASSERT_TRUE(plat::fs::WriteWholeFile(plat::fs::Join(dir, "etykieta_002.txt"), label));
    // Without its digest file the label does not pass.
    EXPECT_FALSE(CzyPoprawnaEtykieta(dir, 2));   // no digest file
    unsigned char d[20], block[24];
    ASSERT_EQ(LiczSkrotPliku(plat::fs::Join(dir, "etykieta_002.txt"), d), 0);
    SzyfrujSkrot(block, d);
    writeSkt(plat::fs::Join(dir, "etykieta_002.skt"), block);
    EXPECT_TRUE(CzyPoprawnaEtykieta(dir, 2));
    // Another number, or a folder that does not exist, also fails.
    EXPECT_FALSE(CzyPoprawnaEtykieta(dir, 3));
    EXPECT_FALSE(CzyPoprawnaEtykieta(plat::fs::Join(dir, "nowhere"), 2));
    // One extra byte in the text changes its digest, and the check fails.
    ASSERT_TRUE(plat::fs::WriteWholeFile(plat::fs::Join(dir, "etykieta_002.txt"), label + "x"));
    EXPECT_FALSE(CzyPoprawnaEtykieta(dir, 2));
}

#include "reader/sha1.h"

#include <cstring>

namespace kw {

namespace {

inline std::uint32_t rol(std::uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

inline std::uint32_t loadBE(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]);
}

// One 64-byte block into the chaining words; the schedule is kept in a ring of 16.
void compress(std::uint32_t h[5], const unsigned char* block) {
    std::uint32_t w[16];
    for (int t = 0; t < 16; ++t) w[t] = loadBE(block + 4 * t);
    std::uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4];

#define KW_W(t) (w[(t) & 15] = rol(w[((t) + 13) & 15] ^ w[((t) + 8) & 15] ^ w[((t) + 2) & 15] ^ w[(t) & 15], 1))
#define KW_F1(b, c, d) (d ^ (b & (c ^ d)))
#define KW_F2(b, c, d) (b ^ c ^ d)
#define KW_F3(b, c, d) ((b & c) | (d & (b | c)))
#define KW_STEP(t, F, K)                                                                  \
    do {                                                                                 \
        const std::uint32_t x = (t) < 16 ? w[t] : KW_W(t);                               \
        const std::uint32_t tmp = rol(a, 5) + F(b, c, d) + e + (K) + x;                  \
        e = d;                                                                           \
        d = c;                                                                           \
        c = rol(b, 30);                                                                  \
        b = a;                                                                           \
        a = tmp;                                                                         \
    } while (0)

    for (int t = 0; t < 20; ++t) KW_STEP(t, KW_F1, 0x5A827999u);
    for (int t = 20; t < 40; ++t) KW_STEP(t, KW_F2, 0x6ED9EBA1u);
    for (int t = 40; t < 60; ++t) KW_STEP(t, KW_F3, 0x8F1BBCDCu);
    for (int t = 60; t < 80; ++t) KW_STEP(t, KW_F2, 0xCA62C1D6u);

#undef KW_STEP
#undef KW_F1
#undef KW_F2
#undef KW_F3
#undef KW_W

    h[0] += a;
    h[1] += b;
    h[2] += c;
    h[3] += d;
    h[4] += e;
}

// Adds bits to the 64-bit length; false when it overflows.
inline bool addLength(SHA1Context& c, std::uint64_t bits) {
    const std::uint64_t before = (std::uint64_t(c.Length_High) << 32) | c.Length_Low;
    const std::uint64_t after = before + bits;
    c.Length_Low = static_cast<std::uint32_t>(after);
    c.Length_High = static_cast<std::uint32_t>(after >> 32);
    return after >= before;
}

}  // namespace

void SHA1Reset(SHA1Context& c) noexcept {
    c.Length_Low = 0;
    c.Length_High = 0;
    c.Message_Block_Index = 0;
    c.Message_Digest[0] = 0x67452301u;
    c.Message_Digest[1] = 0xEFCDAB89u;
    c.Message_Digest[2] = 0x98BADCFEu;
    c.Message_Digest[3] = 0x10325476u;
    c.Message_Digest[4] = 0xC3D2E1F0u;
    c.Computed = 0;
    c.Corrupted = 0;
}

void SHA1ProcessMessageBlock(SHA1Context& c) noexcept {
    compress(c.Message_Digest, c.Message_Block);
    c.Message_Block_Index = 0;
}

void SHA1Input(SHA1Context& c, const void* bytes, std::uint32_t length) noexcept {
    if (length == 0) return;
    if (c.Computed || c.Corrupted) {
        c.Corrupted = 1;
        return;
    }
    const auto* p = static_cast<const unsigned char*>(bytes);
    while (length > 0 && !c.Corrupted) {
        if (c.Length_High == 0xFFFFFFFFu) {
            // Near the 2^64-bit end: byte by byte, so the overflow stops at the right byte.
            c.Message_Block[c.Message_Block_Index++] = *p++;
            --length;
            c.Length_Low += 8;
            if (c.Length_Low == 0) {
                ++c.Length_High;
                if (c.Length_High == 0) c.Corrupted = 1;
            }
            if (c.Message_Block_Index == 64) SHA1ProcessMessageBlock(c);
            continue;
        }
        // Below that a piece of at most 64 bytes cannot overflow the length.
        if (c.Message_Block_Index == 0 && length >= 64) {
            addLength(c, 512);
            compress(c.Message_Digest, p);
            p += 64;
            length -= 64;
            continue;
        }
        const std::uint32_t room = 64u - static_cast<std::uint32_t>(c.Message_Block_Index);
        const std::uint32_t n = length < room ? length : room;
        std::memcpy(c.Message_Block + c.Message_Block_Index, p, n);
        c.Message_Block_Index += static_cast<int>(n);
        p += n;
        length -= n;
        addLength(c, std::uint64_t(n) * 8);
        if (c.Message_Block_Index == 64) SHA1ProcessMessageBlock(c);
    }
}

void SHA1PadMessage(SHA1Context& c) noexcept {
    if (c.Message_Block_Index > 55) {
        c.Message_Block[c.Message_Block_Index++] = 0x80;
        while (c.Message_Block_Index < 64) c.Message_Block[c.Message_Block_Index++] = 0;
        SHA1ProcessMessageBlock(c);
        while (c.Message_Block_Index < 56) c.Message_Block[c.Message_Block_Index++] = 0;
    } else {
        c.Message_Block[c.Message_Block_Index++] = 0x80;
        while (c.Message_Block_Index < 56) c.Message_Block[c.Message_Block_Index++] = 0;
    }
    ZapiszUInt32BE(c.Message_Block + 56, c.Length_High);
    ZapiszUInt32BE(c.Message_Block + 60, c.Length_Low);
    SHA1ProcessMessageBlock(c);
}

int SHA1Result(SHA1Context& c) noexcept {
    if (c.Corrupted) return 0;
    if (!c.Computed) {
        SHA1PadMessage(c);
        c.Computed = 1;
    }
    return 1;
}

void ZapiszUInt32BE(unsigned char out[4], std::uint32_t v) noexcept {
    out[0] = static_cast<unsigned char>(v >> 24);
    out[1] = static_cast<unsigned char>(v >> 16);
    out[2] = static_cast<unsigned char>(v >> 8);
    out[3] = static_cast<unsigned char>(v);
}

void ZapiszSkrot(unsigned char out[20], const std::uint32_t words[5]) noexcept {
    for (int i = 0; i < 5; ++i) ZapiszUInt32BE(out + 4 * i, words[i]);
}

}  // namespace kw

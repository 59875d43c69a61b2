/*
 * Computes SHA-1 over a caller-owned context. SHA1Input buffers bytes into a 64-byte block and
 * feeds whole blocks to a shared block step, SHA1Result pads once and leaves the digest in
 * Message_Digest, and ZapiszSkrot writes it out big-endian. The block step is a function pointer
 * chosen at start-up: the processor's SHA instructions when present, else a portable unrolled
 * form, both giving the same chaining words. Calls go SHA1Reset, any number of SHA1Input, then
 * SHA1Result.
 */
#include "reader/sha1.h"

#include <atomic>
#include <cstddef>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "reader/sha1_detail.h"

namespace kw {

namespace {

// Callers pass only 1, 5 or 30, so neither shift reaches 32.
inline std::uint32_t rol(std::uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

inline std::uint32_t loadBE(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]);
}

// Blocks into the chaining words, portable form: fully unrolled, the five
// working variables renamed instead of shuffled, the schedule in a ring of 16.
void compressPortable(std::uint32_t h[5], const unsigned char* data, std::size_t blocks) {
    // Each pass consumes 64 bytes, so the caller must supply 64*blocks readable bytes.
    for (; blocks > 0; --blocks, data += 64) {
        std::uint32_t w[16];
        for (int t = 0; t < 16; ++t) w[t] = loadBE(data + 4 * t);
        std::uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4];
// Schedule word i (16 and above) kept in slot i mod 16: offsets +13, +8, +2 and 0 hold words i-3,
// i-8, i-14 and i-16, so word 20 overwrites slot 4 from slots 1, 12, 6 and 4.
#define KW_BLK(i) (w[(i) & 15] = rol(w[((i) + 13) & 15] ^ w[((i) + 8) & 15] ^ w[((i) + 2) & 15] ^ w[(i) & 15], 1))
// The new value lands in u and x is rotated by 30, so passing the variables shifted one place per
// round stands in for moving them; (x & (y ^ z)) ^ z picks y or z bit by bit, and the R3 form is
// the majority of x, y and z.
#define KW_R0(v, x, y, z, u, i) u += ((x & (y ^ z)) ^ z) + w[i] + 0x5A827999u + rol(v, 5), x = rol(x, 30)
#define KW_R1(v, x, y, z, u, i) u += ((x & (y ^ z)) ^ z) + KW_BLK(i) + 0x5A827999u + rol(v, 5), x = rol(x, 30)
#define KW_R2(v, x, y, z, u, i) u += (x ^ y ^ z) + KW_BLK(i) + 0x6ED9EBA1u + rol(v, 5), x = rol(x, 30)
#define KW_R3(v, x, y, z, u, i) u += (((x | y) & z) | (x & y)) + KW_BLK(i) + 0x8F1BBCDCu + rol(v, 5), x = rol(x, 30)
#define KW_R4(v, x, y, z, u, i) u += (x ^ y ^ z) + KW_BLK(i) + 0xCA62C1D6u + rol(v, 5), x = rol(x, 30)
// Five rounds bring the names back to their starting roles, so the next five can begin again with
// a.
#define KW_FIVE(R, i) R(a, b, c, d, e, i); R(e, a, b, c, d, i + 1); R(d, e, a, b, c, i + 2); R(c, d, e, a, b, i + 3); R(b, c, d, e, a, i + 4)
        KW_FIVE(KW_R0, 0); KW_FIVE(KW_R0, 5); KW_FIVE(KW_R0, 10);
        // Round 15 still reads a loaded word while 16 to 19 compute theirs, so this group is
        // written one round at a time.
        KW_R0(a, b, c, d, e, 15); KW_R1(e, a, b, c, d, 16); KW_R1(d, e, a, b, c, 17); KW_R1(c, d, e, a, b, 18); KW_R1(b, c, d, e, a, 19);
        KW_FIVE(KW_R2, 20); KW_FIVE(KW_R2, 25); KW_FIVE(KW_R2, 30); KW_FIVE(KW_R2, 35);
        KW_FIVE(KW_R3, 40); KW_FIVE(KW_R3, 45); KW_FIVE(KW_R3, 50); KW_FIVE(KW_R3, 55);
        KW_FIVE(KW_R4, 60); KW_FIVE(KW_R4, 65); KW_FIVE(KW_R4, 70); KW_FIVE(KW_R4, 75);
#undef KW_FIVE
#undef KW_R4
#undef KW_R3
#undef KW_R2
#undef KW_R1
#undef KW_R0
#undef KW_BLK
        h[0] += a;
        h[1] += b;
        h[2] += c;
        h[3] += d;
        h[4] += e;
    }
}

#if defined(__x86_64__) || defined(__i386__)
// The same with the processor's SHA instructions, where it has them.
__attribute__((target("sha,sse4.1,ssse3"))) void compressShaNi(std::uint32_t h[5], const unsigned char* data,
                                                                std::size_t blocks) {
    // Reverses all 16 bytes of each load, making every word big-endian with the first word in the
    // top lane.
    const __m128i maska = _mm_set_epi64x(0x0001020304050607LL, 0x08090A0B0C0D0E0FLL);
    // The SHA instructions hold A in the top lane, so h[0..3] is reversed here and again on store;
    // E sits alone in the top lane of e0.
    __m128i abcd = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(h)), 0x1B);
    __m128i e0 = _mm_set_epi32(static_cast<int>(h[4]), 0, 0, 0);
    for (; blocks > 0; --blocks, data += 64) {
        const __m128i abcdPrzed = abcd, e0Przed = e0;
        __m128i e1;
        __m128i m[4];
        for (int i = 0; i < 4; ++i)
            m[i] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * i)), maska);
        // Group k: rounds 4k..4k+3. It finishes message group k+1 (msg2), starts
        // k+3 (msg1) and adds k into k+2 (xor), where those groups exist.
#define KW_GRUPA(k, E, F)                                                                         \
    if ((k) == 0) E = _mm_add_epi32(E, m[0]);                                                     \
    else E = _mm_sha1nexte_epu32(E, m[(k) % 4]);                                                  \
    F = abcd;                                                                                     \
    if ((k) >= 3 && (k) <= 18) m[((k) + 1) % 4] = _mm_sha1msg2_epu32(m[((k) + 1) % 4], m[(k) % 4]); \
    abcd = _mm_sha1rnds4_epu32(abcd, E, (k) / 5);                                                 \
    if ((k) >= 1 && (k) <= 16) m[((k) + 3) % 4] = _mm_sha1msg1_epu32(m[((k) + 3) % 4], m[(k) % 4]); \
    if ((k) >= 2 && (k) <= 17) m[((k) + 2) % 4] = _mm_xor_si128(m[((k) + 2) % 4], m[(k) % 4]);
        // Twenty groups of four rounds; k/5 selects the round function and constant, and e0 and e1
        // alternate between feeding E to a group and saving abcd from which the next group's E is
        // derived.
        KW_GRUPA(0, e0, e1) KW_GRUPA(1, e1, e0) KW_GRUPA(2, e0, e1) KW_GRUPA(3, e1, e0)
        KW_GRUPA(4, e0, e1) KW_GRUPA(5, e1, e0) KW_GRUPA(6, e0, e1) KW_GRUPA(7, e1, e0)
        KW_GRUPA(8, e0, e1) KW_GRUPA(9, e1, e0) KW_GRUPA(10, e0, e1) KW_GRUPA(11, e1, e0)
        KW_GRUPA(12, e0, e1) KW_GRUPA(13, e1, e0) KW_GRUPA(14, e0, e1) KW_GRUPA(15, e1, e0)
        KW_GRUPA(16, e0, e1) KW_GRUPA(17, e1, e0) KW_GRUPA(18, e0, e1) KW_GRUPA(19, e1, e0)
#undef KW_GRUPA
        e0 = _mm_sha1nexte_epu32(e0, e0Przed);
        // E needs the rotation sha1nexte applies, so it was added on the line above; A to D add
        // directly.
        abcd = _mm_add_epi32(abcd, abcdPrzed);
    }
    // Written back once after all blocks: the state stays in registers throughout.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(h), _mm_shuffle_epi32(abcd, 0x1B));
    h[4] = static_cast<std::uint32_t>(_mm_extract_epi32(e0, 3));
}
#endif

using Kompresja = void (*)(std::uint32_t*, const unsigned char*, std::size_t);

Kompresja wybierz(bool sprzetowo) {
#if defined(__x86_64__) || defined(__i386__)
    // Both features are checked because the step also uses SSE4.1 instructions such as the lane
    // extract.
    if (sprzetowo && __builtin_cpu_supports("sha") && __builtin_cpu_supports("sse4.1")) return compressShaNi;
#endif
    return compressPortable;
}

// Chosen at static start-up; relaxed loads suffice since only the pointer is shared and either
// step gives the same digest.
std::atomic<Kompresja> compress{wybierz(true)};

// Adds bits to the 64-bit length; false when it overflows.
inline bool addLength(SHA1Context& c, std::uint64_t bits) {
    // Joining the halves lets a carry from Length_Low reach Length_High; a wrap past 2^64 makes
    // after smaller than before.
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
    // SHA-1's starting chaining words; a reset context can be reused for a new message.
    c.Message_Digest[0] = 0x67452301u;
    c.Message_Digest[1] = 0xEFCDAB89u;
    c.Message_Digest[2] = 0x98BADCFEu;
    c.Message_Digest[3] = 0x10325476u;
    c.Message_Digest[4] = 0xC3D2E1F0u;
    c.Computed = 0;
    c.Corrupted = 0;
}

// Callers call this only when Message_Block holds 64 bytes; emptying the buffer lets input
// continue at slot 0.
void SHA1ProcessMessageBlock(SHA1Context& c) noexcept {
    compress.load(std::memory_order_relaxed)(c.Message_Digest, c.Message_Block, 1);
    c.Message_Block_Index = 0;
}

namespace {

// One piece of at most 2^28 bytes, so its length in bits fits 32 bits.
void inputPiece(SHA1Context& c, const unsigned char* p, std::uint32_t length) noexcept {
    // Far below 2^64 bits one call cannot overflow the length: whole blocks go
    // straight from the caller's bytes. Near the end, byte by byte, so the
    // overflow stops at the right byte.
    if (c.Length_High < 0xFFFFFFF0u) {
        // The result is ignored: with Length_High below 0xFFFFFFF0 and at most 2^31 bits added,
        // the sum cannot wrap.
        addLength(c, std::uint64_t(length) * 8);
        // A partly filled buffer is topped up first so blocks stay in message order; input that
        // does not fill it ends the call.
        if (c.Message_Block_Index > 0) {
            const std::uint32_t room = 64u - static_cast<std::uint32_t>(c.Message_Block_Index);
            const std::uint32_t n = length < room ? length : room;
            std::memcpy(c.Message_Block + c.Message_Block_Index, p, n);
            c.Message_Block_Index += static_cast<int>(n);
            p += n;
            length -= n;
            if (c.Message_Block_Index < 64) return;
            SHA1ProcessMessageBlock(c);
        }
        // For example, 150 bytes into an empty buffer make two blocks hashed in place, and 22
        // bytes are kept.
        const std::size_t blocks = length / 64;
        if (blocks > 0) compress.load(std::memory_order_relaxed)(c.Message_Digest, p, blocks);
        p += blocks * 64;
        length -= static_cast<std::uint32_t>(blocks * 64);
        std::memcpy(c.Message_Block, p, length);
        c.Message_Block_Index = static_cast<int>(length);
        return;
    }
    // Counting eight bits per byte, a wrap of Length_High marks the context corrupted and stops at
    // that byte.
    while (length > 0 && !c.Corrupted) {
        c.Message_Block[c.Message_Block_Index++] = *p++;
        --length;
        c.Length_Low += 8;
        if (c.Length_Low == 0) {
            ++c.Length_High;
            if (c.Length_High == 0) c.Corrupted = 1;
        }
        if (c.Message_Block_Index == 64) SHA1ProcessMessageBlock(c);
    }
}

}  // namespace

// For example, 2^32+1 bytes go in as sixteen 2^28-byte pieces and one byte; the loop stops once a
// piece corrupts the context.
void SHA1Input(SHA1Context& c, const void* bytes, std::uint64_t length) noexcept {
    if (length == 0) return;
    // This makes SHA1Result report 0 from then on.
    if (c.Computed || c.Corrupted) {
        c.Corrupted = 1;
        return;
    }
    const auto* p = static_cast<const unsigned char*>(bytes);
    constexpr std::uint64_t piece = std::uint64_t{1} << 28;
    while (length > 0 && !c.Corrupted) {
        const auto n = static_cast<std::uint32_t>(length < piece ? length : piece);
        inputPiece(c, p, n);
        p += n;
        length -= n;
    }
}

void SHA1PadMessage(SHA1Context& c) noexcept {
    // Above 55 the 0x80 byte and the 8-byte length do not both fit: index 60 puts 0x80 at 60 and
    // zeros to 63, compresses, then zeros 0 to 55 of a fresh block.
    if (c.Message_Block_Index > 55) {
        c.Message_Block[c.Message_Block_Index++] = 0x80;
        while (c.Message_Block_Index < 64) c.Message_Block[c.Message_Block_Index++] = 0;
        SHA1ProcessMessageBlock(c);
        while (c.Message_Block_Index < 56) c.Message_Block[c.Message_Block_Index++] = 0;
    } else {
        c.Message_Block[c.Message_Block_Index++] = 0x80;
        while (c.Message_Block_Index < 56) c.Message_Block[c.Message_Block_Index++] = 0;
    }
    // The bit length goes last, high word first.
    ZapiszUInt32BE(c.Message_Block + 56, c.Length_High);
    ZapiszUInt32BE(c.Message_Block + 60, c.Length_Low);
    SHA1ProcessMessageBlock(c);
}

int SHA1Result(SHA1Context& c) noexcept {
    if (c.Corrupted) return 0;
    // Padding runs at most once, so repeated calls return 1 with the digest unchanged.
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

namespace detail {
// Later block steps use the chosen form; both produce the same digest.
void SHA1UzyjInstrukcjiProcesora(bool tak) noexcept { compress.store(wybierz(tak)); }
}  // namespace detail

}  // namespace kw

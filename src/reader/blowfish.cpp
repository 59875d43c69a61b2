/*
 * Encrypts 8-byte blocks with Blowfish, reading and writing key words and block halves
 * little-endian. Blowfish_Init copies the initial tables into the caller's state and XORs key
 * words into P. It then replaces P and every S entry with successive encryptions of one running
 * block that starts at zero. Blowfish_EncryptBlocks runs the 16-round network over each block in
 * place, and Blowfish_InitEncrypt does both on a state local to the call.
 */
#include "reader/blowfish.h"

#include <cstring>

namespace kw {

namespace {

// Byte 0 is the least significant, so the bytes 01 02 03 04 give 0x04030201; storeLE writes them
// back in the same order.
inline std::uint32_t loadLE(const unsigned char* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}

inline void storeLE(unsigned char* p, std::uint32_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
    p[2] = static_cast<unsigned char>(v >> 16);
    p[3] = static_cast<unsigned char>(v >> 24);
}

}  // namespace

std::uint32_t Blowfish_F(const BlowfishState& st, std::uint32_t x) noexcept {
    // The high byte indexes S[0], so x = 0x11223344 reads S[0][0x11], S[1][0x22], S[2][0x33] and
    // S[3][0x44].
    const unsigned a = x >> 24, b = (x >> 16) & 0xFF, c = (x >> 8) & 0xFF, d = x & 0xFF;
    return ((st.S[0][a] + st.S[1][b]) ^ st.S[2][c]) + st.S[3][d];
}

void Blowfish_Encrypt(const BlowfishState& st, std::uint32_t& left, std::uint32_t& right) noexcept {
    std::uint32_t l = left, r = right;
    // The loop uses P[0] to P[15]; P[16] and P[17] whiten the halves after it.
    for (int i = 0; i < 16; ++i) {
        l ^= st.P[i];
        r ^= Blowfish_F(st, l);
        const std::uint32_t t = l;
        l = r;
        r = t;
    }
    // Undo the last swap.
    const std::uint32_t t = l;
    l = r;
    r = t;
    r ^= st.P[16];
    l ^= st.P[17];
    left = l;
    right = r;
}

void Blowfish_Init(BlowfishState& st, const unsigned char* key, std::uint16_t keyLength) noexcept {
    std::memcpy(st.P, Blowfish_P0, sizeof st.P);
    std::memcpy(st.S, Blowfish_S0, sizeof st.S);
    if (keyLength > 0) {
        // Bytes past the key's end wrap to its start, which only matters for
        // lengths that are not a multiple of 4 (the devices use 16).
        unsigned j = 0;
        for (int i = 0; i < 18; ++i) {
            std::uint32_t word = 0;
            // The word is assembled with the key byte at j as its low byte. With keyLength 6, the
            // second word takes bytes 4, 5, 0, 1; j then becomes 8 and is reset to 0, so the third
            // word starts again at byte 0.
            for (unsigned b = 0; b < 4; ++b) word |= std::uint32_t(key[(j + b) % keyLength]) << (8 * b);
            st.P[i] ^= word;
            j += 4;
            if (j >= keyLength) j = 0;
        }
    }
    // l and r carry over from P into the S boxes. Each encryption uses the tables as updated so
    // far, so the fill order fixes the result.
    std::uint32_t l = 0, r = 0;
    for (int i = 0; i < 18; i += 2) {
        Blowfish_Encrypt(st, l, r);
        st.P[i] = l;
        st.P[i + 1] = r;
    }
    for (auto& box : st.S) {
        for (int i = 0; i < 256; i += 2) {
            Blowfish_Encrypt(st, l, r);
            box[i] = l;
            box[i + 1] = r;
        }
    }
}

void Blowfish_EncryptBlocks(const BlowfishState& st, unsigned char* blocks, std::uint32_t count) noexcept {
    for (std::uint32_t k = 0; k < count; ++k, blocks += 8) {
        // The first four bytes of each block are the left half.
        std::uint32_t l = loadLE(blocks), r = loadLE(blocks + 4);
        Blowfish_Encrypt(st, l, r);
        storeLE(blocks, l);
        storeLE(blocks + 4, r);
    }
}

void Blowfish_InitEncrypt(unsigned char* blocks, std::uint32_t count, const unsigned char* key,
                          std::uint16_t keyLength) noexcept {
    // The state is about 4 KB (18 + 1024 words) on the stack of each call.
    BlowfishState st;
    Blowfish_Init(st, key, keyLength);
    Blowfish_EncryptBlocks(st, blocks, count);
}

}  // namespace kw

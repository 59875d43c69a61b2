// Blowfish, 16 rounds, the published initial tables, with key words and block
// halves read and written little-endian, as the devices do it. The state is
// the caller's (per call: the card check runs on its own thread).
#pragma once

#include <cstdint>

namespace kw {

struct BlowfishState {
    std::uint32_t P[18];
    std::uint32_t S[4][256];
};

// The initial tables: the hexadecimal digits of pi's fractional part.
extern const std::uint32_t Blowfish_P0[18];
extern const std::uint32_t Blowfish_S0[4][256];

std::uint32_t Blowfish_F(const BlowfishState& st, std::uint32_t x) noexcept;
void Blowfish_Encrypt(const BlowfishState& st, std::uint32_t& left, std::uint32_t& right) noexcept;
// The key schedule; key bytes are taken as little-endian words from offsets 0, 4, 8, ...
void Blowfish_Init(BlowfishState& st, const unsigned char* key, std::uint16_t keyLength) noexcept;
// count consecutive 8-byte blocks encrypted in place (ECB).
void Blowfish_EncryptBlocks(const BlowfishState& st, unsigned char* blocks, std::uint32_t count) noexcept;
// Key schedule on a local state, then the blocks.
void Blowfish_InitEncrypt(unsigned char* blocks, std::uint32_t count, const unsigned char* key,
                          std::uint16_t keyLength) noexcept;

}  // namespace kw

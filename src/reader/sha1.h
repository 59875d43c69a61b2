// SHA-1 as published in RFC 3174, with the program's interface: the caller owns
// the context (a local of each computation; a copy may be finished while the
// original goes on).
#pragma once

#include <cstdint>

namespace kw {

struct SHA1Context {
    std::uint32_t Message_Digest[5];   // H0..H4; the digest after SHA1Result
    std::uint32_t Length_Low;          // message length in bits
    std::uint32_t Length_High;
    unsigned char Message_Block[64];
    int Message_Block_Index;
    int Computed;                      // 1 once padded
    int Corrupted;                     // 1 once unusable
};

void SHA1Reset(SHA1Context& c) noexcept;
// Adds bytes. Input after SHA1Result, or past 2^64 bits, marks the context corrupted.
void SHA1Input(SHA1Context& c, const void* bytes, std::uint64_t length) noexcept;
// 0 for a corrupted context; otherwise pads once and gives 1.
int SHA1Result(SHA1Context& c) noexcept;
void SHA1ProcessMessageBlock(SHA1Context& c) noexcept;
void SHA1PadMessage(SHA1Context& c) noexcept;

// The five chaining words as the 20-byte digest, each word big-endian.
void ZapiszSkrot(unsigned char out[20], const std::uint32_t words[5]) noexcept;
inline void ZapiszSkrot(unsigned char out[20], const SHA1Context& c) noexcept { ZapiszSkrot(out, c.Message_Digest); }
void ZapiszUInt32BE(unsigned char out[4], std::uint32_t value) noexcept;

}  // namespace kw

// Digests of the card files: SHA-1 of each file, and the encrypted block that
// the .skt files carry in bytes 24..47.
#pragma once

#include <string>
#include <string_view>

#include "cardgen/truths.h"

namespace cardgen {

Digest Sha1(std::string_view bytes);
Block SktBlock(const Digest& d);                  // with the devices' default key
std::string SktFile(const Block& b);              // 48 bytes: 24 zero bytes, then the block

// The running digest of a whole card: SHA-1 over the 20-byte report digests.
class CardDigestBuilder {
public:
    void Add(const Digest& d) { fed_.append(reinterpret_cast<const char*>(d.data()), d.size()); }
    Block Result() const { return SktBlock(Sha1(fed_)); }

private:
    std::string fed_;
};

}  // namespace cardgen

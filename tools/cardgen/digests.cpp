/*
 * Computes a file's SHA-1 with Qt and encrypts it into a block with kw::SzyfrujSkrot and
 * kw::DomyslnyKluczSkrotu. SktFile lays the block after 24 zero bytes to form .skt content.
 */
#include "cardgen/digests.h"

#include <cstring>

#include <QCryptographicHash>

#include "reader/digest.h"

namespace cardgen {

Digest Sha1(std::string_view bytes) {
    const QByteArray r = QCryptographicHash::hash(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
                                                  QCryptographicHash::Sha1);
    Digest d{};
    // Copies as many bytes as Digest holds from the SHA-1 result.
    std::memcpy(d.data(), r.constData(), d.size());
    return d;
}

Block SktBlock(const Digest& d) {
    Block b{};
    kw::SzyfrujSkrot(b.data(), d.data(), kw::DomyslnyKluczSkrotu);
    return b;
}

std::string SktFile(const Block& b) {
    std::string s(24, '\0');
    s.append(reinterpret_cast<const char*>(b.data()), b.size());
    return s;
}

}  // namespace cardgen

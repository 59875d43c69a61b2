/*
 * Builds control numbers. Each kind call appends one field block to hashed_, and a final call runs
 * SHA-1 over that text plus one last block, returning 40 upper-case hex digits. Start replaces the
 * whole text, so it must come first for each document. Name, Rate, Value and Running then append
 * in the order they are to be hashed. Receipt, Cancelled and Daily are const and leave hashed_ as
 * it is, so several finals can be taken over the same prefix.
 */
#include "cardgen/control.h"

#include <algorithm>

#include <QCryptographicHash>

namespace cardgen {

namespace {

// Every field block is 64 bytes of ':'. Fields overwrite its start, and the unused tail keeps the
// filler.
std::string Block() { return std::string(64, ':'); }

// Big-endian: the top 8 bits go first, so 0x01020304 is written as 01 02 03 04. The caller must
// keep at+3 inside the block.
void PutBE32(std::string& b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<char>(v >> 24);
    b[at + 1] = static_cast<char>(v >> 16);
    b[at + 2] = static_cast<char>(v >> 8);
    b[at + 3] = static_cast<char>(v);
}

// Text longer than max is cut to max. Shorter text overwrites only its own length and leaves the
// filler after it.
void PutText(std::string& b, std::size_t at, std::string_view t, std::size_t max) {
    if (t.size() > max) t = t.substr(0, max);
    b.replace(at, t.size(), t);
}

}  // namespace

std::string ControlNumber::NameField(std::string_view name) {
    static const unsigned char polish[18] = {0xB9, 0xE6, 0xEA, 0xB3, 0xF1, 0xF3, 0x9C, 0x9F, 0xBF,
                                             0xA5, 0xC6, 0xCA, 0xA3, 0xD1, 0xD3, 0x8C, 0x8F, 0xAF};
    std::string f;
    for (char ch : name) {
        if (f.size() == 40) break;
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == ',' || c == '/' || c == '\\') {
            f += static_cast<char>(c);
        } else if (c >= 'a' && c <= 'z') {
            f += static_cast<char>(c - 32);
        } else {
            for (int i = 0; i < 18; ++i)
                if (polish[i] == c) {
                    f += static_cast<char>('0' + i % 9);
                    break;
                }
        }
    }
    f.resize(40, '\0');
    return f;
}

void ControlNumber::Start(std::string_view date, std::uint32_t number) {
    std::string b = Block();
    PutText(b, 0, date, 10);
    PutBE32(b, 10, number);
    hashed_ = b;
}

void ControlNumber::Name(std::string_view name, char letter) {
    // Name blocks are 41 bytes, not 64: the 40-byte field, then the letter.
    std::string b = NameField(name);
    b += letter;
    hashed_ += b;
}

void ControlNumber::Rate(char letter, std::uint32_t grosze) {
    std::string b = Block();
    // The letter is stored as its offset from 'A', so 'A' gives 0 and 'G' gives 6. The amount
    // follows big-endian in bytes 1..4.
    b[0] = static_cast<char>(letter - 65);
    PutBE32(b, 1, grosze);
    hashed_ += b;
}

void ControlNumber::Value(std::uint32_t v) {
    std::string b = Block();
    PutBE32(b, 0, v);
    hashed_ += b;
}

void ControlNumber::Running(std::int64_t grosze) {
    const std::int64_t unit = 1000000000;   // 10 000 000,00
    // Splits into whole units of 1 000 000 000 grosze and the rest: 2 500 000 000 gives count 2
    // and rest 500 000 000. Unlike the other blocks, both parts are little-endian: count in bytes
    // 0–1, rest in bytes 2–5.
    const auto count = static_cast<std::uint16_t>(grosze / unit);
    const auto rest = static_cast<std::uint32_t>(grosze % unit);
    std::string b = Block();
    b[0] = static_cast<char>(count & 0xFF);
    b[1] = static_cast<char>(count >> 8);
    for (int i = 0; i < 4; ++i) b[static_cast<std::size_t>(2 + i)] = static_cast<char>(rest >> (8 * i));
    hashed_ += b;
}

// The number is written right after the unique text, whose length is capped at 14, and the time
// follows it. With a 12-character unique text, the number sits at 20..23 and the time at 24..31.
std::string ControlNumber::Receipt(std::uint32_t total, std::uint32_t tax, std::string_view unique,
                                   std::uint32_t number, std::string_view time) const {
    std::string b = Block();
    PutBE32(b, 0, total);
    PutBE32(b, 4, tax);
    const std::size_t u = std::min<std::size_t>(unique.size(), 14);
    PutText(b, 8, unique, 14);
    PutBE32(b, 8 + u, number);
    PutText(b, 12 + u, time, 8);
    return Finish(b);
}

// The time follows the digits directly: with 10 digits it fills bytes 10..17.
std::string ControlNumber::Cancelled(std::string_view digits, std::string_view time) const {
    std::string b = Block();
    const std::size_t u = std::min<std::size_t>(digits.size(), 10);
    PutText(b, 0, digits, 10);
    PutText(b, u, time, 8);
    return Finish(b);
}

// The daily final is the unique text followed by the fixed time "00:00:00".
std::string ControlNumber::Daily(std::string_view unique) const {
    std::string b = Block();
    const std::size_t u = std::min<std::size_t>(unique.size(), 14);
    PutText(b, 0, unique, 14);
    PutText(b, u, "00:00:00", 8);
    return Finish(b);
}

// Hashes the accumulated blocks, then the final block. hashed_ is not changed, so further finals
// over the same prefix give consistent results.
std::string ControlNumber::Finish(const std::string& block) const {
    QCryptographicHash h(QCryptographicHash::Sha1);
    h.addData(QByteArrayView(hashed_.data(), static_cast<qsizetype>(hashed_.size())));
    h.addData(QByteArrayView(block.data(), static_cast<qsizetype>(block.size())));
    const QByteArray hex = h.result().toHex().toUpper();
    return std::string(hex.constData(), static_cast<std::size_t>(hex.size()));
}

}  // namespace cardgen

// SplitMix64: small, fast, and the same on every platform and library.
#pragma once

#include <cstdint>

namespace cardgen {

class Prng {
public:
    explicit Prng(std::uint64_t seed) : s_(seed) {}
    std::uint64_t Next() {
        s_ += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = s_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // a..b inclusive; the slight modulo bias does not matter for fixtures.
    int Draw(int a, int b) {
        if (b <= a) return a;
        return a + static_cast<int>(Next() % static_cast<std::uint64_t>(b - a + 1));
    }

private:
    std::uint64_t s_;
};

// One stream per report, so that changing one report never changes another.
inline Prng ReportStream(std::uint64_t seed, int report) {
    return Prng(seed ^ (static_cast<std::uint64_t>(report) * 0xD1342543DE82EF95ull));
}

}  // namespace cardgen

// Seeded randomness for the recipes: splitmix64 and FNV-1a, the same numbers on every run and machine
// (the standard library's distributions differ between implementations).
#pragma once

#include <cstdint>

namespace artgen {

class Rng {
  public:
    explicit Rng(std::uint64_t seed = 0) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
    double uniform(double lo, double hi) { return lo + (hi - lo) * uniform(); }                  // [lo, hi)
    double range(double lo, double hi) { return uniform(lo, hi); }
    double noise() { return 2.0 * uniform() - 1.0; }              // [-1, 1)
    int below(int n) { return static_cast<int>(uniform() * n); }  // 0 .. n-1
    int sign() { return (next() >> 33) & 1 ? 1 : -1; }

  private:
    std::uint64_t state_;
};

inline constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;

// 64-bit FNV-1a of a text, continuing from `h`: seeds derived from names.
inline std::uint64_t hashText(const char* text, std::uint64_t h = kFnvOffset) {
    for (; *text != '\0'; ++text) {
        h = (h ^ static_cast<unsigned char>(*text)) * 1099511628211ull;
    }
    return h;
}

}  // namespace artgen

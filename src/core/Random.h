#pragma once
// The process's random generator: Rnd in [0, 1), Randomize mixing a clock reading into the state.
#include <cmath>
#include <cstdint>

namespace tessaly {

class Random {
public:
    explicit Random(uint64_t seed = 0x9E3779B97F4A7C15ull) { Seed(seed); }

    void Seed(uint64_t seed) {
        state_ = seed ^ 0x6A09E667F3BCC909ull;
        Next();
    }
    // Mixes the reading into the running state instead of replacing it, so two calls within one
    // clock tick still give different draws. With fixed seeding (tests, --seed) the clock is ignored.
    void Randomize(uint64_t clockReading) {
        if (fixed_) return;
        state_ ^= clockReading * 0xD1B54A32D192ED03ull;
        Next();
    }
    void SetFixed(bool fixed) { fixed_ = fixed; }
    bool Fixed() const { return fixed_; }

    // Uniform single-precision value in [0, 1).
    float Rnd() { return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f); }

private:
    uint64_t Next() {
        // splitmix64
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    uint64_t state_ = 0;
    bool fixed_ = false;
};

// The integer part (toward minus infinity, as the draws expect for values >= 0).
inline int Int(double x) { return static_cast<int>(std::floor(x)); }

}  // namespace tessaly

#pragma once
#include <cstdint>

namespace engine {

// The noise source of clip synthesis (xorshift64*). Seeded, so a clip sounds the same on every
// run and every device, which std::random's distributions do not promise.
class SynthRandom {
public:
    explicit SynthRandom(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}
    uint64_t Next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 2685821657736338717ull;
    }
    double Uniform() { return double(Next() >> 11) * (1.0 / 9007199254740992.0); } // [0, 1)
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
    double Noise() { return Uniform() * 2 - 1; }

private:
    uint64_t state_;
};

} // namespace engine

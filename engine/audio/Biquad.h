#pragma once
#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

// Two-pole filters after the RBJ cookbook, for clip synthesis. Retuning keeps the state, so a
// filter swept while it runs does not click.
class Biquad {
public:
    enum class Kind { LowPass, HighPass, BandPass }; // band-pass peaks at 0 dB
    Biquad(Kind kind, double frequency, double q, int rate) : kind_(kind) { Tune(frequency, q, rate); }

    void Tune(double frequency, double q, int rate) {
        const double w = 2 * std::numbers::pi * std::min(frequency, 0.45 * rate) / rate;
        const double c = std::cos(w), alpha = std::sin(w) / (2 * q);
        double b0 = 0, b1 = 0, b2 = 0;
        switch (kind_) {
        case Kind::LowPass: b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2; break;
        case Kind::HighPass: b0 = (1 + c) / 2, b1 = -(1 + c), b2 = (1 + c) / 2; break;
        case Kind::BandPass: b0 = alpha, b1 = 0, b2 = -alpha; break;
        }
        const double a0 = 1 + alpha;
        b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0;
        a1_ = -2 * c / a0, a2_ = (1 - alpha) / a0;
    }
    double Process(double x) {
        const double y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }

private:
    Kind kind_;
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, z1_ = 0, z2_ = 0;
};

} // namespace engine

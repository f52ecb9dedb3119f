/*
 * Produces noise from a small seeded xorshift generator. White noise is the raw draw, and pink and
 * brown filter white draws through running state, so each sample depends on the calls before it.
 */
#include "tools/soundgen/Noise.h"

#include <stdexcept>

namespace soundgen {

NoiseColor ParseNoiseColor(const std::string& name) {
    if (name == "white") return NoiseColor::White;
    if (name == "pink") return NoiseColor::Pink;
    if (name == "brown") return NoiseColor::Brown;
    throw std::runtime_error("unknown noise color '" + name + "' (white, pink, brown)");
}

// A state of zero would stay zero for ever, which is why the constructor replaces a zero seed.
double Noise::Uniform() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    // Keeps the top 53 bits, as many as a double holds exactly.
    return double(state_ >> 11) / double(1ull << 53);
}

float Noise::White() { return float(Uniform() * 2.0 - 1.0); }

float Noise::Pink() {
    // Three-pole approximation of a 1/f spectrum.
    const double w = White();
    b0_ = 0.99765 * b0_ + w * 0.0990460;
    b1_ = 0.96300 * b1_ + w * 0.2965164;
    b2_ = 0.57000 * b2_ + w * 1.0526913;
    return float((b0_ + b1_ + b2_ + w * 0.1848) * 0.25);
}

float Noise::Brown() {
    // The division leaks the running sum back towards zero, keeping it within -1 to 1.
    brown_ = (brown_ + 0.02 * White()) / 1.02;
    return float(brown_ * 3.5);
}

float Noise::Next(NoiseColor color) {
    switch (color) {
        case NoiseColor::White: return White();
        case NoiseColor::Pink: return Pink();
        case NoiseColor::Brown: return Brown();
    }
    return 0;
}

}  // namespace soundgen

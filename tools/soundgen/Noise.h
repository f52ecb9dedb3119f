#pragma once
// Seeded noise, so the same recipe always gives the same file.
#include <cstdint>
#include <string>

namespace soundgen {

enum class NoiseColor { White, Pink, Brown };

NoiseColor ParseNoiseColor(const std::string& name);

class Noise {
public:
    explicit Noise(uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    // White noise in [-1, 1].
    float White();
    float Next(NoiseColor color);
    // A uniform value in [0, 1).
    double Uniform();

private:
    float Pink();
    float Brown();

    uint64_t state_;
    double b0_ = 0, b1_ = 0, b2_ = 0, brown_ = 0;
};

}  // namespace soundgen

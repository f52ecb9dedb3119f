/*
 * Computes oscillator values one sample at a time without keeping state: the caller advances the
 * phase and passes it in with its step. ParseWave maps recipe names to the shapes WaveSample can
 * draw.
 */
#include "tools/soundgen/Waveform.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace soundgen {

namespace {

// Removes the aliasing step of a naive jump at phase 0.
double PolyBlep(double t, double step) {
    if (step <= 0) return 0;
    // Just after the jump the correction runs from -1 to 0, and just before it from 0 to 1, so a
    // saw meets at 0 from both sides.
    if (t < step) {
        t /= step;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - step) {
        t = (t - 1.0) / step;
        return t * t + t + t + 1.0;
    }
    return 0;
}

double Wrap(double phase) { return phase - std::floor(phase); }

}  // namespace

Wave ParseWave(const std::string& name) {
    if (name == "sine") return Wave::Sine;
    if (name == "square") return Wave::Square;
    if (name == "triangle") return Wave::Triangle;
    if (name == "saw") return Wave::Saw;
    throw std::runtime_error("unknown wave '" + name + "' (sine, square, triangle, saw)");
}

float WaveSample(Wave wave, double phase, double step) {
    switch (wave) {
        case Wave::Sine:
            return float(std::sin(2.0 * std::numbers::pi * phase));
        case Wave::Square: {
            double v = phase < 0.5 ? 1.0 : -1.0;
            v += PolyBlep(phase, step);
            // The square also drops at phase 0.5; shifting by half a cycle moves that jump to 0,
            // and the minus sign suits its downward direction.
            v -= PolyBlep(Wrap(phase + 0.5), step);
            return float(v);
        }
        // A triangle has corners but no jumps, so it needs no correction.
        case Wave::Triangle:
            return float(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
        case Wave::Saw:
            return float(2.0 * phase - 1.0 - PolyBlep(phase, step));
    }
    return 0;
}

}  // namespace soundgen

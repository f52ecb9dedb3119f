#pragma once
// The basic oscillator shapes. Square and saw are smoothed at their jumps
// (poly-BLEP) so high notes do not turn harsh.
#include <string>

namespace soundgen {

enum class Wave { Sine, Square, Triangle, Saw };

// Throws std::runtime_error naming the unknown shape.
Wave ParseWave(const std::string& name);
// One sample of `wave` at `phase` (in cycles, [0, 1)); `step` is the phase
// advance per sample.
float WaveSample(Wave wave, double phase, double step);

}  // namespace soundgen

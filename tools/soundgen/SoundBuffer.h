#pragma once
// Mono samples at one rate, growing as layers write past the end. Every layer
// of a recipe adds into one buffer, so overlapping sounds simply sum.
#include <cstddef>
#include <vector>

namespace soundgen {

struct SoundBuffer {
    int sampleRate = 44100;
    std::vector<float> samples;

    // Adds `value` at `index`, growing the buffer with silence when needed.
    void Add(size_t index, float value);
    double seconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0; }
    size_t SampleAt(double seconds) const;
};

}  // namespace soundgen

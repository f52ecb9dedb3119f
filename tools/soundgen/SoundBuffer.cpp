/*
 * Places audio on the sample grid: times at or below zero become index 0, others round to the
 * nearest sample.
 */
#include "tools/soundgen/SoundBuffer.h"

#include <cmath>

namespace soundgen {

void SoundBuffer::Add(size_t index, float value) {
    if (index >= samples.size()) samples.resize(index + 1, 0.0f);
    samples[index] += value;
}

size_t SoundBuffer::SampleAt(double seconds) const {
    return seconds <= 0 ? 0 : size_t(std::llround(seconds * sampleRate));
}

}  // namespace soundgen

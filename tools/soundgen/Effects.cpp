/*
 * Reshapes a finished mix in place, working straight on its sample vector. Echo and loop folding
 * change the length as well as the content, so fades, which count from both ends, belong after
 * them. Peak scaling finds the largest absolute sample and turns it into one gain.
 */
#include "tools/soundgen/Effects.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {

double Peak(const SoundBuffer& buffer) {
    double peak = 0;
    for (float s : buffer.samples) peak = std::max(peak, double(std::fabs(s)));
    return peak;
}

}  // namespace

void AddEcho(SoundBuffer& buffer, double delay, double feedback, double mix) {
    const size_t d = buffer.SampleAt(delay);
    if (d == 0 || feedback <= 0 || mix <= 0) return;
    // The cap keeps the logarithm below zero and the tail finite: feedback 0.3 gives ceil(5.74) =
    // 6 delays, 0.95 gives 135.
    const double clamped = std::min(feedback, 0.95);
    // Room for the echoes to die away below hearing.
    const size_t tail = size_t(d * std::ceil(std::log(0.001) / std::log(clamped)));
    const size_t dryLength = buffer.samples.size();
    buffer.samples.resize(dryLength + tail, 0.0f);
    std::vector<float> wet(buffer.samples.size(), 0.0f);
    // wet[i - d] is already final here, so each echo feeds the next one.
    for (size_t i = d; i < wet.size(); ++i)
        wet[i] = float((i - d < dryLength ? buffer.samples[i - d] : 0.0f) + clamped * wet[i - d]);
    for (size_t i = 0; i < wet.size(); ++i) buffer.samples[i] += float(mix * wet[i]);
}

void FoldIntoLoop(SoundBuffer& buffer, size_t length) {
    if (length == 0) return;
    // The modulo lets a tail longer than the loop wrap several times: with length 4, sample 9
    // lands on 1.
    for (size_t i = length; i < buffer.samples.size(); ++i) buffer.samples[i % length] += buffer.samples[i];
    buffer.samples.resize(length, 0.0f);
}

void FitLength(SoundBuffer& buffer, size_t length) { buffer.samples.resize(length, 0.0f); }

void ApplyFades(SoundBuffer& buffer, double fadeIn, double fadeOut) {
    const size_t n = buffer.samples.size();
    const size_t in = std::min(n, buffer.SampleAt(fadeIn));
    const size_t out = std::min(n, buffer.SampleAt(fadeOut));
    for (size_t i = 0; i < in; ++i) buffer.samples[i] *= float(i) / float(in);
    for (size_t i = 0; i < out; ++i) buffer.samples[n - 1 - i] *= float(i) / float(out);
}

void ApplyGain(SoundBuffer& buffer, double gain) {
    for (float& s : buffer.samples) s *= float(gain);
}

void NormalizePeak(SoundBuffer& buffer, double peak) {
    const double current = Peak(buffer);
    // Silence stays as it is, which also avoids dividing by zero.
    if (current > 0) ApplyGain(buffer, peak / current);
}

void LimitPeak(SoundBuffer& buffer, double ceiling) {
    if (Peak(buffer) > ceiling) NormalizePeak(buffer, ceiling);
}

}  // namespace soundgen

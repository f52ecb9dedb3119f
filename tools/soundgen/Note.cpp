/*
 * Synthesises one note sample by sample and adds it to the context's buffer. For each sample the
 * glide and vibrato set a frequency, the overtones are summed at the current phase, and the filter
 * and envelope shape the result. Phase and filter state live for one note only, so overlapping
 * notes do not disturb each other.
 */
#include "tools/soundgen/Note.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace soundgen {

Timbre Timbre::FromJson(const nlohmann::json& j) {
    Timbre t;
    t.wave = ParseWave(j.value("wave", std::string("sine")));
    if (j.contains("harmonics")) {
        t.harmonics = j.at("harmonics").get<std::vector<double>>();
        if (t.harmonics.empty()) throw std::runtime_error("\"harmonics\" needs at least one value");
    }
    t.envelope = Envelope::FromJson(j.value("envelope", nlohmann::json::object()));
    t.filter = FilterSpec::FromJson(j.value("filter", nlohmann::json()));
    if (j.contains("vibrato")) {
        // An empty "vibrato" object still turns vibrato on with these values; without the key the
        // depth stays 0 and is skipped.
        t.vibratoRate = j["vibrato"].value("rate", 5.0);
        t.vibratoDepth = j["vibrato"].value("depth", 0.2);
    }
    t.volume = j.value("volume", t.volume);
    return t;
}

namespace {

double OvertoneSum(const Timbre& timbre, double phase, double step) {
    double sum = 0;
    for (size_t k = 0; k < timbre.harmonics.size(); ++k) {
        const double mult = double(k + 1);
        // Whole multiples let the caller wrap the phase without a jump: at phase 0.4 the third
        // overtone reads 1.2, wrapped to 0.2.
        const double p = phase * mult;
        sum += timbre.harmonics[k] * WaveSample(timbre.wave, p - std::floor(p), step * mult);
    }
    return sum;
}

}  // namespace

void RenderNote(RenderContext& ctx, const Timbre& timbre, double start, double gate, double fromHz, double toHz,
                double loudness) {
    const int rate = ctx.out.sampleRate;
    const double length = timbre.envelope.Length(gate);
    const size_t first = ctx.out.SampleAt(start);
    const size_t count = size_t(std::ceil(length * rate));
    Filter filter(timbre.filter.mode, rate);
    double phase = 0;
    for (size_t i = 0; i < count; ++i) {
        const double t = double(i) / rate;
        const double progress = gate > 0 ? std::min(1.0, t / gate) : 1.0;
        // Glides by ratio, so 220 to 880 Hz passes 440 Hz halfway, then holds the target through
        // the release.
        double hz = fromHz * std::pow(toHz / fromHz, progress);
        if (timbre.vibratoDepth != 0)
            hz *= std::pow(2.0, timbre.vibratoDepth / 12.0 * std::sin(2 * std::numbers::pi * timbre.vibratoRate * t));
        const double step = hz / rate;
        float v = float(OvertoneSum(timbre, phase, step));
        if (timbre.filter.enabled) v = filter.Process(v, timbre.filter.CutoffAt(t / length), timbre.filter.q);
        ctx.out.Add(first + i, float(v * timbre.envelope.Value(t, gate) * timbre.volume * loudness));
        // Adding up steps keeps the wave continuous while the frequency moves.
        phase += step;
        phase -= std::floor(phase);
    }
}

}  // namespace soundgen

#pragma once
// One pitched note with its timbre: a wave with optional overtones, an
// envelope, vibrato, a pitch glide and a filter. Tones, chords and melodies
// are all made of these.
#include <nlohmann/json.hpp>
#include <vector>

#include "tools/soundgen/Envelope.h"
#include "tools/soundgen/Filter.h"
#include "tools/soundgen/RenderContext.h"
#include "tools/soundgen/Waveform.h"

namespace soundgen {

struct Timbre {
    Wave wave = Wave::Sine;
    std::vector<double> harmonics{1.0};  // loudness of the 1st, 2nd, 3rd... overtone
    Envelope envelope;
    FilterSpec filter;
    double vibratoRate = 0;   // Hz
    double vibratoDepth = 0;  // in semitones
    double volume = 0.5;

    // Reads "wave", "harmonics", "envelope", "filter", "vibrato" {rate, depth}, "volume".
    static Timbre FromJson(const nlohmann::json& j);
};

// Adds a note starting at `start` seconds, held for `gate` seconds, gliding
// from `fromHz` to `toHz` over the gate on a musical scale.
void RenderNote(RenderContext& ctx, const Timbre& timbre, double start, double gate, double fromHz, double toHz,
                double loudness = 1.0);

}  // namespace soundgen

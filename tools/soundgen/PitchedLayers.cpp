// Tones and chords: single held sounds, a glide for sweeps, repeats for
// "ding-ding" effects, a strum for harp-like chords.
#include <cmath>
#include <stdexcept>

#include "tools/soundgen/Layers.h"
#include "tools/soundgen/Note.h"
#include "tools/soundgen/Pitch.h"

namespace soundgen {

namespace {

// Shared by tones and chords, so both get the same default and refuse a gate of zero or less.
double Duration(const nlohmann::json& layer) {
    const double d = layer.value("duration", 0.2);
    if (d <= 0) throw std::runtime_error("\"duration\" must be above 0");
    return d;
}

}  // namespace

void RenderTone(RenderContext& ctx, const nlohmann::json& layer) {
    const Timbre timbre = Timbre::FromJson(layer);
    const double transpose = layer.value("transpose", 0.0);
    const double from = FrequencyOf(layer.value("pitch", nlohmann::json(440)), transpose);
    // Both ends of the glide are transposed alike, which keeps its interval. Without "to" they are
    // equal and the pitch stays level.
    const double to = layer.contains("to") ? FrequencyOf(layer["to"], transpose) : from;
    const double start = layer.value("start", 0.0);
    const double gate = Duration(layer);
    const int repeat = std::max(1, layer.value("repeat", 1));
    // Measured from start to start, so by default repeats follow back to back, each release
    // sounding under the next note.
    const double every = layer.value("every", gate);
    for (int i = 0; i < repeat; ++i) RenderNote(ctx, timbre, start + i * every, gate, from, to);
    // Three repeats every 0.5 s with a 0.2 s gate end 1.2 s after the start. The last release is
    // left out.
    ctx.ExtendMusicalEnd(start + (repeat - 1) * every + gate);
}

void RenderChord(RenderContext& ctx, const nlohmann::json& layer) {
    const Timbre timbre = Timbre::FromJson(layer);
    const auto& notes = layer.at("notes");
    if (!notes.is_array() || notes.empty()) throw std::runtime_error("a chord needs a list of \"notes\"");
    const double transpose = layer.value("transpose", 0.0);
    const double start = layer.value("start", 0.0);
    const double gate = Duration(layer);
    const double strum = layer.value("strum", 0.0);
    // Each voice is quieter so that a chord is about as loud as one note.
    const double loudness = 1.0 / std::sqrt(double(notes.size()));
    for (size_t i = 0; i < notes.size(); ++i) {
        const double hz = FrequencyOf(notes[i], transpose);
        // Strumming delays each note's start but not its gate, so later notes also end later: with
        // strum 0.05 the third begins and ends 0.1 s after the first.
        RenderNote(ctx, timbre, start + i * strum, gate, hz, hz, loudness);
    }
    ctx.ExtendMusicalEnd(start + gate);
}

}  // namespace soundgen

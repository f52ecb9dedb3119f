/*
 * Renders a whole recipe into one buffer. Each layer is first merged with its instrument, then
 * sent by its "type" to a renderer that adds to the shared buffer and moves the musical end along.
 * Once the layers are in, the finishing steps run in a fixed order on the mix.
 */
#include "tools/soundgen/Recipe.h"

#include <functional>
#include <map>
#include <stdexcept>

#include "tools/soundgen/Effects.h"
#include "tools/soundgen/Layers.h"

namespace soundgen {

namespace {

using LayerRenderer = std::function<void(RenderContext&, const nlohmann::json&)>;

const std::map<std::string, LayerRenderer>& Renderers() {
    static const std::map<std::string, LayerRenderer> renderers{
        {"tone", RenderTone},   {"chord", RenderChord}, {"melody", RenderMelody},
        {"drums", RenderDrums}, {"noise", RenderNoise}, {"voice", RenderVoice},
    };
    return renderers;
}

nlohmann::json WithInstrument(const nlohmann::json& layer, const nlohmann::json& instruments) {
    if (!layer.contains("instrument")) return layer;
    const std::string name = layer["instrument"].get<std::string>();
    if (!instruments.contains(name)) throw std::runtime_error("unknown instrument '" + name + "'");
    nlohmann::json merged = instruments[name];
    // The layer's own keys win, and they replace whole values: a layer "envelope" with only
    // "attack" drops the instrument's other envelope fields.
    merged.update(layer);
    return merged;
}

void RenderLayer(RenderContext& ctx, const nlohmann::json& layer, const nlohmann::json& instruments) {
    const nlohmann::json full = WithInstrument(layer, instruments);
    // Read after the merge, so an instrument can supply the type.
    const std::string type = full.value("type", std::string());
    const auto it = Renderers().find(type);
    if (it == Renderers().end())
        throw std::runtime_error("unknown layer type '" + type + "' (tone, chord, melody, drums, noise, voice)");
    it->second(ctx, full);
}

void Finish(SoundBuffer& out, const nlohmann::json& recipe, double musicalEnd) {
    // Echo comes first so that its tail is counted in the default duration, or folded back when
    // the sound loops.
    if (recipe.contains("echo")) {
        const auto& e = recipe["echo"];
        AddEcho(out, e.value("delay", 0.2), e.value("feedback", 0.3), e.value("mix", 0.4));
    }
    const bool loop = recipe.value("loop", false);
    // A loop lasts to its musical end, leaving releases to wrap round; other sounds keep their
    // full ringing length.
    const double duration = recipe.value("duration", loop ? musicalEnd : out.seconds());
    if (duration <= 0) throw std::runtime_error("the sound is empty (no \"duration\" and no layer sounds)");
    // Must precede FitLength, which would cut off the tail that is to be folded.
    if (loop) FoldIntoLoop(out, out.SampleAt(duration));
    FitLength(out, out.SampleAt(duration));
    ApplyFades(out, recipe.value("fadeIn", 0.0), recipe.value("fadeOut", 0.0));
    ApplyGain(out, recipe.value("gain", 1.0));
    if (recipe.contains("peak")) NormalizePeak(out, recipe["peak"].get<double>());
    // Comes last because overlapping layers, gain or a high "peak" can each push samples past the
    // ceiling.
    LimitPeak(out, 0.98);
}

}  // namespace

SoundBuffer RenderRecipe(const nlohmann::json& recipe, const nlohmann::json& instruments) {
    SoundBuffer out;
    out.sampleRate = recipe.value("sampleRate", 44100);
    if (out.sampleRate < 8000 || out.sampleRate > 96000)
        throw std::runtime_error("\"sampleRate\" must be between 8000 and 96000");
    // One generator serves the whole recipe, so reordering layers that draw noise changes their
    // samples even with the same seed.
    Noise noise(recipe.value("seed", uint64_t(1)));
    RenderContext ctx{out, noise};
    const auto& layers = recipe.value("layers", nlohmann::json::array());
    for (size_t i = 0; i < layers.size(); ++i) {
        try {
            RenderLayer(ctx, layers[i], instruments);
        } catch (const std::exception& e) {
            // Counts layers from 1 in the message, so the first in the list is "layer 1".
            throw std::runtime_error("layer " + std::to_string(i + 1) + ": " + e.what());
        }
    }
    Finish(out, recipe, ctx.musicalEnd);
    return out;
}

}  // namespace soundgen

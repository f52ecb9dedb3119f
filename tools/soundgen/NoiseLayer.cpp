// Shaped noise: whooshes, splashes, wind, the rustle of leaves.
#include <cmath>
#include <stdexcept>

#include "tools/soundgen/Envelope.h"
#include "tools/soundgen/Filter.h"
#include "tools/soundgen/Layers.h"

namespace soundgen {

// Each sample is drawn, filtered, then shaped by the envelope. The draws come from the context's
// generator, so drawing more or fewer samples here changes what later users of it get.
void RenderNoise(RenderContext& ctx, const nlohmann::json& layer) {
    const NoiseColor color = ParseNoiseColor(layer.value("color", std::string("white")));
    const Envelope envelope = Envelope::FromJson(layer.value("envelope", nlohmann::json::object()));
    // A missing filter arrives as null, which FromJson turns into a disabled spec.
    const FilterSpec spec = FilterSpec::FromJson(layer.value("filter", nlohmann::json()));
    const double volume = layer.value("volume", 0.3);
    const double start = layer.value("start", 0.0);
    const double gate = layer.value("duration", 0.3);
    if (gate <= 0) throw std::runtime_error("\"duration\" must be above 0");
    const int rate = ctx.out.sampleRate;
    // Includes the release, so the cutoff glide ends when the sound does, whereas the musical end
    // below counts the gate alone.
    const double length = envelope.Length(gate);
    const size_t first = ctx.out.SampleAt(start);
    const size_t count = size_t(std::ceil(length * rate));
    Filter filter(spec.mode, rate);
    for (size_t i = 0; i < count; ++i) {
        const double t = double(i) / rate;
        float v = ctx.noise.Next(color);
        if (spec.enabled) v = filter.Process(v, spec.CutoffAt(t / length), spec.q);
        ctx.out.Add(first + i, float(v * envelope.Value(t, gate) * volume));
    }
    ctx.ExtendMusicalEnd(start + gate);
}

}  // namespace soundgen

// A step pattern per drum, one character a step: "X" accented, "x" normal,
// "o" soft, "." or "-" silent; spaces and "|" only group the steps for reading.
#include <stdexcept>

#include "tools/soundgen/DrumKit.h"
#include "tools/soundgen/Layers.h"

namespace soundgen {

namespace {

double StepVelocity(char c) {
    switch (c) {
        case 'X': return 1.0;
        case 'x': return 0.7;
        case 'o': return 0.35;
        case '.':
        case '-': return 0;
        default: throw std::runtime_error(std::string("drum step '") + c + "' is not one of X x o . -");
    }
}

std::string Steps(const std::string& pattern) {
    std::string steps;
    for (char c : pattern)
        if (c != ' ' && c != '|') steps += c;
    return steps;
}

}  // namespace

void RenderDrums(RenderContext& ctx, const nlohmann::json& layer) {
    const double tempo = layer.value("tempo", 120.0);
    const int stepsPerBeat = layer.value("steps", 4);
    if (tempo <= 0 || stepsPerBeat <= 0) throw std::runtime_error("drums need a \"tempo\" and \"steps\" above 0");
    const double stepSeconds = 60.0 / tempo / stepsPerBeat;
    const double volume = layer.value("volume", 0.6);
    const double start = layer.value("start", 0.0);
    const int repeat = std::max(1, layer.value("repeat", 1));
    const auto& pattern = layer.at("pattern");
    if (!pattern.is_object() || pattern.empty()) throw std::runtime_error("drums need a \"pattern\" per drum");
    // Every line repeats at the length of the longest, so short lines stay in step.
    size_t longest = 0;
    for (const auto& [piece, line] : pattern.items()) longest = std::max(longest, Steps(line.get<std::string>()).size());
    for (const auto& [piece, line] : pattern.items()) {
        const std::string steps = Steps(line.get<std::string>());
        for (int r = 0; r < repeat; ++r)
            for (size_t i = 0; i < steps.size(); ++i)
                if (const double v = StepVelocity(steps[i]); v > 0)
                    RenderDrumHit(ctx, piece, start + (r * longest + i) * stepSeconds, v * volume);
    }
    ctx.ExtendMusicalEnd(start + repeat * longest * stepSeconds);
}

}  // namespace soundgen

#pragma once
// The kinds of layer a recipe is made of. Each reads its own JSON object and
// adds its sound into the context's buffer at its "start" time.
#include <nlohmann/json.hpp>

#include "tools/soundgen/RenderContext.h"

namespace soundgen {

// {"pitch", "to", "duration", "repeat", "every"} plus timbre fields.
void RenderTone(RenderContext& ctx, const nlohmann::json& layer);
// {"notes": [...], "duration", "strum"} plus timbre fields.
void RenderChord(RenderContext& ctx, const nlohmann::json& layer);
// {"tempo", "notes": "C5:1 E5:0.5 R:0.5 C4+E4+G4:2", "gate", "transpose", "repeat"} plus timbre fields.
void RenderMelody(RenderContext& ctx, const nlohmann::json& layer);
// {"tempo", "steps" per beat, "pattern": {"kick": "x...x...", ...}, "repeat", "volume"}.
void RenderDrums(RenderContext& ctx, const nlohmann::json& layer);
// {"color", "duration", "envelope", "filter", "volume"}.
void RenderNoise(RenderContext& ctx, const nlohmann::json& layer);
// {"text" or "syllables", "pitch", "rate", "question", "volume"}: a babbling stand-in for a spoken line.
void RenderVoice(RenderContext& ctx, const nlohmann::json& layer);

}  // namespace soundgen

#pragma once
// A recipe is the JSON description of one sound:
//   {"sampleRate": 44100, "seed": 1, "duration": 2.0, "loop": false,
//    "layers": [{"type": "tone" | "chord" | "melody" | "drums" | "noise" | "voice",
//                "instrument": "bell", "start": 0, ...}],
//    "echo": {"delay", "feedback", "mix"}, "fadeIn", "fadeOut", "gain", "peak"}
// A layer naming an "instrument" starts from that instrument's fields and
// overrides what it sets itself. Without "duration" a sound lasts until its
// last note has rung out; a loop lasts until its musical end, and what rings
// past that wraps round to the start so the loop is seamless.
#include <nlohmann/json.hpp>

#include "tools/soundgen/SoundBuffer.h"

namespace soundgen {

// Throws std::runtime_error, saying which layer and what is wrong.
SoundBuffer RenderRecipe(const nlohmann::json& recipe, const nlohmann::json& instruments = nlohmann::json::object());

}  // namespace soundgen

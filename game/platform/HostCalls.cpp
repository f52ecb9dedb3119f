/*
 * Stamps host calls with the game time, logs them and turns them into JSON.
 */
#include "game/platform/HostCalls.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace Game {
nlohmann::json ToJson(const HostCall& call) {
    return {{"t", call.time},       {"call", call.call}, {"key", call.key},
            {"token", call.token}, {"args", call.args}, {"sent", call.sent}};
}

void HostCalls::Record(HostCall call) {
    // Overwrites any time the caller set; without a running engine it is 0.
    call.time = engine::Engine::HasCurrent() ? engine::Time::time() : 0;
    calls_.Add(std::move(call));
}

std::vector<HostCall> HostCalls::Since(size_t index) const { return calls_.Since(index); }

}  // namespace Game

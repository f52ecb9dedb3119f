#include "game/platform/HostCalls.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace Game {
nlohmann::json ToJson(const HostCall& call) {
    return {{"time", call.time}, {"call", call.call}, {"key", call.key}, {"token", call.token}};
}

void HostCalls::Record(std::string call, std::string key, std::string token) {
    const double now = engine::Engine::HasCurrent() ? engine::Time::time() : 0;
    calls_.Add({now, std::move(call), std::move(key), std::move(token)});
}

std::vector<HostCall> HostCalls::Since(size_t index) const { return calls_.Since(index); }

}  // namespace Game

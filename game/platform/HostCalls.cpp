#include "game/platform/HostCalls.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace Game {
namespace {
constexpr size_t kKept = 4096;
}

nlohmann::json ToJson(const HostCall& call) {
    return {{"time", call.time}, {"call", call.call}, {"key", call.key}, {"token", call.token}};
}

void HostCalls::Record(std::string call, std::string key, std::string token) {
    const double now = engine::Engine::HasCurrent() ? engine::Time::time() : 0;
    calls_.push_back({now, std::move(call), std::move(key), std::move(token)});
    if (calls_.size() > kKept) {
        calls_.pop_front();
        ++first_;
    }
}

std::vector<HostCall> HostCalls::Since(size_t index) const {
    const size_t from = index < first_ ? 0 : index - first_;
    if (from >= calls_.size()) return {};
    return {calls_.begin() + long(from), calls_.end()};
}

}  // namespace Game

#include "game/platform/SimulatedHostActivity.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/Log.h"

namespace Game {

void SimulatedHostActivity::Call(std::string_view method, const std::vector<std::string>& args) {
    engine::Log::Info("Simulated host: {}({})", method, fmt::join(args, ", "));
}

}  // namespace Game

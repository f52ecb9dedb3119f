#include "game/platform/SimulatedHostActivity.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/Log.h"
#include "game/platform/HostMessages.h"
#include "game/platform/XPhoneFunAndroidImpl.h"

namespace Game {

void SimulatedHostActivity::Call(std::string_view method, const std::vector<std::string>& args) {
    engine::Log::Info("Simulated host: {}({})", method, fmt::join(args, ", "));
    // As a device's gallery does once it has taken the picture in.
    if (method == XPhoneFunAndroidImpl::kScanFile && !args.empty()) HostMessages::PostScanReport(args.front());
}

}  // namespace Game

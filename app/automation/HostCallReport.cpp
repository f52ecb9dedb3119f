/*
 * Turns the bridge's log of host calls into JSON batches, with `next_` marking where the last
 * batch ended.
 */
#include "app/automation/HostCallReport.h"

#include "game/core/GameEntry.h"
#include "game/platform/HostCalls.h"
#include "game/platform/Plantform.h"
#include "game/platform/XPhoneFun.h"

namespace automation {

nlohmann::json HostCallReport::Take() {
    nlohmann::json calls = nlohmann::json::array();
    Game::Plantform* platform = Game::GameEntry::init() ? Game::GameEntry::plantform() : nullptr;
    Game::XPhoneFun* bridge = platform ? platform->sdk() : nullptr;
    // Leaving here keeps `next_` as it was, so a later call resumes from the same place.
    if (!bridge) return calls;
    const Game::HostCalls& log = bridge->hostCalls();
    for (const Game::HostCall& call : log.Since(next_))
        calls.push_back(Game::ToJson(call));
    next_ = log.count();
    return calls;
}

}  // namespace automation

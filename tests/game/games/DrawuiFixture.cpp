/*
 * Gathers the keys of the AdjustEvent calls in the platform's host call log, read from its start,
 * for tests to check; without a platform the list is empty.
 */
#include "tests/game/games/DrawuiFixture.h"

#include "game/core/GameEntry.h"
#include "game/platform/Plantform.h"
#include "game/platform/XPhoneFun.h"

namespace drawui_test {

std::vector<std::string> DrawuiFixture::EventsSent() {
    std::vector<std::string> names;
    Game::Plantform* platform = Game::GameEntry::plantform();
    if (!platform) return names;
    for (const Game::HostCall& call : platform->sdk()->hostCalls().Since(0))
        if (call.call == "AdjustEvent") names.push_back(call.key);
    return names;
}

}  // namespace drawui_test

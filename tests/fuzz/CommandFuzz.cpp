// The automation protocol's parser, on a running game: every line answers
// one JSON object, ok or an error. Commands that run time for as long as they
// are told (step, frames) or write files (screenshot) are left out, so that
// an input costs little; quit would end the session.
#include <cstdlib>
#include <memory>
#include <sstream>

#include "app/automation/CommandWords.h"
#include "app/automation/GameDriver.h"
#include "app/automation/TemporaryFolder.h"
#include "game/core/GameApp.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

struct RunningGame {
    automation::TemporaryFolder data{Game::GameApp::kAppName};
    Game::GameApp app{Options(data.path())};
    automation::GameDriver driver{app};

    static Game::GameApp::Options Options(const std::filesystem::path& folder) {
        Game::GameApp::Options options;
        options.dataDir = folder;
        options.lang = "en-US";
        return options;
    }
};

bool CostsLittle(const std::vector<std::string>& words) {
    if (words.empty()) return true;
    for (const char* costly : {"step", "frames", "screenshot", "quit"})
        if (words[0] == costly) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static RunningGame game;
    std::istringstream lines(fuzz::Text(data, size));
    for (std::string line; std::getline(lines, line);) {
        std::string error;
        const auto words = automation::SplitCommandWords(line, error);
        if (!words == error.empty()) std::abort();
        if (words && !CostsLittle(*words)) continue;
        const nlohmann::json answer = game.driver.Execute(line);
        if (!answer.is_object() || answer.contains("ok") == answer.contains("error")) std::abort();
    }
    return 0;
}

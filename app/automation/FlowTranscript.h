#pragma once
// What a self-playing run prints: one line for each thing that happened in
// the game, with its game time: the procedure and the scene changing, forms
// shown and hidden, the scene entity, every sound and voice, host calls, the
// log's warnings and errors, and the player's own steps and taps.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "app/automation/HostCallReport.h"
#include "app/automation/LogCollector.h"
#include "app/automation/SoundReport.h"

namespace Game {
class GameApp;
}

namespace automation {

class FlowTranscript {
public:
    FlowTranscript(Game::GameApp& app, std::FILE* out);

    // Looks at the game after a frame and writes what changed.
    void Watch();
    void Say(const std::string& who, const std::string& what);

private:
    void WatchProcedure();
    void WatchScene();
    void WatchForms();
    void WatchEntity();
    void WatchSounds();
    void WatchHostCalls();
    void WatchLog();

    Game::GameApp& app_;
    std::FILE* out_;
    std::string procedure_;
    int sceneId_ = -1;
    std::map<std::string, std::vector<std::string>> forms_;
    std::string entity_;
    SoundReport sounds_;
    HostCallReport hostCalls_;
    LogCollector log_;
};

}  // namespace automation

#pragma once
// The `state` answer of the automation protocol: the running procedure, the
// scene fields of GameEntry, the language, the visible forms by group, the
// shown scene entity, the game time and every stored setting of SettingCon.
#include <nlohmann/json.hpp>

namespace Game {
class GameApp;
}

namespace automation {

class StateReport {
public:
    // Before the entry object has started, the scene fields and settings are null.
    static nlohmann::json Of(Game::GameApp& app);
    static nlohmann::json Settings();
};

}  // namespace automation

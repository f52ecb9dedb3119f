#pragma once
// The whole game, booted for the program and the tests: the engine (window
// or headless), the framework with its services configured as the game needs
// them, the start scene built in code, and the procedure flow started at
// ProcedureLaunch. Step() runs one frame; Shutdown() ends the run cleanly.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "game/platform/XPhoneFun.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace framework {
class Framework;
}

namespace Game {

class GameApp {
public:
    struct Options {
        bool headless = true;
        // A locale or language code ("zh-CN", "en_US") standing in for the
        // device's language; empty: the desktop's own.
        std::string lang;
        // Where the settings live; empty: the user's data folder (or $STORY_DATA_DIR).
        std::filesystem::path dataDir;
        uint64_t seed = 1;
        // Assets read as in the editor: no resource initialisation, the debug window open.
        bool editorMode = false;
        // The window's size in pixels, and the screen's when there is no window.
        int width = 1280;
        int height = 720;
        // The native host: this machine's, or a simulated Android device.
        HostPlatform host = HostPlatform::Native;
        // A folder read in place of the game's own assets (a damaged copy, to
        // see how the game copes); empty: the game's own.
        std::filesystem::path assetsDir;
    };

    static constexpr const char* kAppName = "storygame";
    static constexpr const char* kEntranceProcedure = "ProcedureLaunch";

    explicit GameApp(Options options);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    void Step();
    engine::Engine& engine() { return *engine_; }
    framework::Framework& framework() { return *framework_; }
    // The start scene's entry object (GameEntry and the game's services).
    engine::GameObject* entryObject() const { return entry_.get(); }
    const std::filesystem::path& settingsFolder() const { return settingsFolder_; }
    // Leaves the flow, closes forms and entities and saves the settings; the
    // destructor does it when it was not called.
    void Shutdown();

private:
    void ConfigureFramework(const Options& options);
    void BuildStartScene(HostPlatform host);
    void StartProcedures();

    std::unique_ptr<engine::Engine> engine_;
    framework::Framework* framework_ = nullptr;
    std::filesystem::path settingsFolder_;
    engine::WeakRef<engine::GameObject> entry_;
    bool shutDown_ = false;
};

}  // namespace Game

#pragma once
// The whole game booted headless over a temporary settings folder and a
// temporary asset folder that holds small tables and dictionaries of the
// game's own format and a bare stand-in for every scene, so that a test sees
// the flow without the real art.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "framework/Framework.h"
#include "game/core/GameApp.h"
#include "game/core/GameEntry.h"
#include "tests/framework/LogCapture.h"
#include "tests/framework/TempFolder.h"

namespace game_test {

class GameAppFixture : public ::testing::Test {
protected:
    GameAppFixture();
    ~GameAppFixture() override;

    // Starts the game (ending a previous run first, so a second call is a
    // later launch on the same settings). Nothing has run yet when it returns.
    Game::GameApp& Boot(Game::GameApp::Options options = {});
    // Boots and runs to the start screen, the logo's time cut short.
    Game::GameApp& BootToStart(Game::GameApp::Options options = {});
    void EndRun();

    Game::GameApp& app() { return *app_; }
    framework::Framework& fw() { return app_->framework(); }
    engine::HeadlessBackend& backend() { return static_cast<engine::HeadlessBackend&>(app_->engine().backend()); }
    const std::string& procedure() { return fw().procedures().currentName(); }

    void Step(int frames = 1);
    // Frames until `done` holds; false when it does not within `maxFrames`.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 2000);
    void SetFrameSeconds(double seconds) { backend().SetFrameSeconds(seconds); }

    // Writes `text` at "Assets/Game/Res/<relative>".
    void WriteAsset(const std::string& relative, const std::string& text);
    // An Ogg clip of `seconds` at "Assets/Game/Res/<relative>".
    void WriteClip(const std::string& relative, double seconds);
    // A Scenes table with the game's rows.
    static std::string ScenesTable();

    // The wall clock every boot starts at (a weekday noon, local time).
    std::chrono::system_clock::time_point wallClock;
    framework_test::LogCapture log;

private:
    void WriteStandardAssets();

    framework_test::TempFolder data_;
    framework_test::TempFolder assets_;
    std::unique_ptr<Game::GameApp> app_;
};

}  // namespace game_test

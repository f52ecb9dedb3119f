#pragma once
// The whole game booted headless on its real assets, over a fresh settings
// folder, and spoken to only through the automation protocol's driver, as a
// script outside would.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/automation/GameDriver.h"
#include "app/automation/ScreenSize.h"
#include "app/automation/TemporaryFolder.h"
#include "game/core/GameApp.h"

namespace scenario_test {

using Json = nlohmann::json;

class ScenarioFixture : public ::testing::Test {
protected:
    ScenarioFixture();
    ~ScenarioFixture() override;

    // Starts the game, ending a run before, so that a second call is a later
    // launch on the same settings.
    void Launch(const std::string& lang = "en-US", automation::ScreenSize screen = {});
    void EndRun();

    // The driver's answer to one protocol line.
    Json Run(const std::string& line);
    // The same, and a test failure when the answer is an error.
    Json Ok(const std::string& line);
    // Lets time run a tenth of a second at a time until `done` holds for the
    // `state` answer; the last state. A test failure after `maxSeconds`.
    Json WaitForState(const std::function<bool(const Json&)>& done, double maxSeconds);
    // Whether the object is there and active, by `find`.
    bool IsActive(const std::string& address);
    // Waits through the logo to the start screen.
    Json ReachStartScreen();
    // The start screen with the notice accepted and the start button shown.
    void ReachStartButton();

    static bool HasForm(const Json& state, const std::string& group, const std::string& form);
    // How many log lines since the last `log` contain `text`.
    int LogMentions(const std::string& text);

    automation::TemporaryFolder data_{"storygame-scenario"};
    std::unique_ptr<Game::GameApp> app_;
    std::unique_ptr<automation::GameDriver> driver_;
};

}  // namespace scenario_test

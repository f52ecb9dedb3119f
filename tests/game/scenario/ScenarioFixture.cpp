/*
 * Runs one game at a time for a test and turns protocol lines into JSON answers. Launch builds the
 * game and then the driver on top of it, and EndRun takes them down in reverse. Everything else
 * goes through Run, which needs a launched game: Ok adds the check for errors, WaitForState
 * alternates short steps with state queries, and the Reach methods build on that. The settings
 * folder outlives each run, so consent and counters carry over to the next launch.
 */
#include "tests/game/scenario/ScenarioFixture.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace scenario_test {

ScenarioFixture::ScenarioFixture() { engine::Log::SetConsole(false); }

ScenarioFixture::~ScenarioFixture() {
    // The run ends before the console comes back, so what the shutdown logs stays silent too.
    EndRun();
    engine::Log::SetConsole(true);
}

void ScenarioFixture::Launch(const std::string& lang, automation::ScreenSize screen) {
    // The old game has to be gone before a new one opens the same settings folder.
    EndRun();
    Game::GameApp::Options options;
    options.headless = true;
    options.lang = lang;
    options.dataDir = data_.path();
    options.width = screen.width;
    options.height = screen.height;
    app_ = std::make_unique<Game::GameApp>(options);
    driver_ = std::make_unique<automation::GameDriver>(*app_);
}

void ScenarioFixture::EndRun() {
    // The driver goes first because it was built on the game. With no game running this does
    // nothing, so it may be called twice.
    driver_.reset();
    if (app_) app_->Shutdown();
    app_.reset();
}

Json ScenarioFixture::Run(const std::string& line) { return driver_->Execute(line); }

Json ScenarioFixture::Ok(const std::string& line) {
    Json answer = Run(line);
    // A non-fatal check: the test goes on and the caller gets the error answer, which may lack the
    // fields it reads next.
    EXPECT_FALSE(answer.contains("error")) << line << " -> " << answer.dump();
    return answer;
}

Json ScenarioFixture::WaitForState(const std::function<bool(const Json&)>& done, double maxSeconds) {
    Json state = Ok("state");
    // The condition is tried before any time passes, so a state already reached costs no frames.
    // Adding 0.1 ten times gives slightly less than 1, so a limit of 1 s allows an eleventh step.
    for (double waited = 0; !done(state); waited += 0.1) {
        if (waited >= maxSeconds) {
            ADD_FAILURE() << "waited " << maxSeconds << " s in vain; the state is " << state.dump();
            return state;
        }
        Ok("step 0.1");
        state = Ok("state");
    }
    return state;
}

bool ScenarioFixture::IsActive(const std::string& address) {
    // Run instead of Ok, as a missing object is a plain no here and must not fail the test.
    const Json found = Run("find " + address);
    return found.value("active", false);
}

Json ScenarioFixture::ReachStartScreen() {
    return WaitForState([](const Json& s) { return s["procedure"] == "ProcedureStart" && HasForm(s, "default", "Startui"); },
                        25);
}

void ScenarioFixture::ReachStartButton() {
    ReachStartScreen();
    // Tapped just when the notice is up: with the consent already stored there is none.
    if (IsActive("Startui#11")) Ok("tap Startui#16");
    WaitForState([this](const Json&) { return IsActive("Startui#5") && !IsActive("Startui#11"); }, 10);
}

bool ScenarioFixture::HasForm(const Json& state, const std::string& group, const std::string& form) {
    // Both keys are checked first, because reading a missing key from a const Json is undefined.
    if (!state.contains("forms") || !state["forms"].contains(group)) return false;
    for (const Json& name : state["forms"][group])
        if (name == form) return true;
    return false;
}

int ScenarioFixture::LogMentions(const std::string& text) {
    int count = 0;
    const Json answer = Ok("log");
    // The comparison adds 0 or 1, so a line that holds the text twice counts once.
    for (const Json& line : answer["log"])
        count += line["text"].get<std::string>().find(text) != std::string::npos;
    return count;
}

}  // namespace scenario_test

/*
 * Turns the program's options into one run of the game and its exit code. The options settle on a
 * run mode, the mode decides which data folder the game is launched with, and a GameDriver then
 * steps frames until that mode is over. A window launch that ends up on a headless backend is
 * dropped and launched again as a self-playing run. The screenshot and the frame-time report come
 * after the last frame but before shutdown, because both read from the live engine. A failed play,
 * screenshot or report makes the exit code 1.
 */
#include "app/GameProgram.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

#include "app/automation/AutoPlayer.h"
#include "app/automation/DriveLoop.h"
#include "app/automation/GameDriver.h"
#include "app/automation/PlayScript.h"
#include "app/automation/SceneLabel.h"
#include "app/automation/TemporaryFolder.h"
#include "app/automation/WellbeingControls.h"
#include "engine/backend/FrameTimeRecorder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "framework/settings/DataFolder.h"
#include "game/core/GameApp.h"
#include "game/platform/PhotoFile.h"
#include "game/ui/DrawingHost.h"

namespace {

enum class RunMode { Window, Autoplay, Drive, Frames };

// The order of the tests is the precedence: drive beats autoplay, and both beat a frame count or a
// screenshot. With drive set and frames = 10 the mode is Drive and the count is not used. Headless
// with nothing else asked becomes Autoplay, as there is no window to play in.
RunMode ModeOf(const GameProgramOptions& o) {
    if (o.drive) return RunMode::Drive;
    if (o.autoplay) return RunMode::Autoplay;
    if (o.frames > 0 || !o.screenshot.empty()) return RunMode::Frames;
    return o.headless ? RunMode::Autoplay : RunMode::Window;
}

// Automated runs start from a fresh install unless told where the data lives.
bool UsesFreshInstall(const GameProgramOptions& o, RunMode mode) {
    // Both the option and the environment variable must be silent; either one names a folder that
    // has to be used as it is. Window play keeps the user's own data.
    return o.dataDir.empty() && std::getenv(framework::DataFolder::kOverrideVariable) == nullptr &&
           mode != RunMode::Window;
}

// A game with its data folder; the temporary one goes with it.
struct LaunchedGame {
    // Declared before the app because members are destroyed in reverse order: the game is gone
    // before the folder it works in is.
    std::unique_ptr<automation::TemporaryFolder> freshInstall;
    std::unique_ptr<Game::GameApp> app;
};

LaunchedGame Launch(const GameProgramOptions& o, RunMode mode) {
    LaunchedGame game;
    Game::GameApp::Options options;
    options.headless = o.headless;
    options.lang = o.lang;
    options.dataDir = o.dataDir;
    options.seed = o.seed;
    options.editorMode = o.editorMode;
    options.width = o.size.width;
    options.height = o.size.height;
    options.host = o.host;
    options.assetsDir = o.assetsDir;
    // Replaces the empty dataDir copied above, so it has to come before the app is built from
    // these options.
    if (UsesFreshInstall(o, mode)) {
        game.freshInstall = std::make_unique<automation::TemporaryFolder>(Game::GameApp::kAppName);
        options.dataDir = game.freshInstall->path();
        // The photos of a throwaway install go with it, unless told where to go.
        setenv(Game::PhotoFile::kOverrideVariable, (options.dataDir / "Pictures").c_str(), 0);
    }
    game.app = std::make_unique<Game::GameApp>(options);
    // Zero or less leaves the game's own minute alone. It needs the built app, so it cannot be one
    // of the options above.
    if (o.minuteSeconds > 0) automation::WellbeingControls::SetMinuteSeconds(*game.app, o.minuteSeconds);
    Game::DrawingHost::Of(game.app->engine());
    return game;
}

// No path counts as success, so a run without a screenshot is not failed by it. A missing render
// system counts as failure.
bool SaveScreenshot(Game::GameApp& app, const std::string& path) {
    if (path.empty()) return true;
    auto* render = app.engine().GetSystem<engine::RenderSystem>();
    return render && render->SaveScreenshot(app.engine().world(), path);
}

// Only Autoplay can set ok to false; the other modes fail through the screenshot alone.
int Run(Game::GameApp& app, RunMode mode, const GameProgramOptions& o) {
    automation::GameDriver driver(app);
    bool ok = true;
    switch (mode) {
        case RunMode::Drive: automation::RunDriveLoop(driver, std::cin, std::cout); break;
        case RunMode::Autoplay: ok = automation::AutoPlayer(driver, stdout).Play(automation::GamePlayScript()); break;
        case RunMode::Frames:
            // A count of 0 gets here only when a screenshot path chose this mode, so
            // kScreenshotFrames (120) is stepped before the picture is taken.
            driver.StepFrames(o.frames > 0 ? o.frames : GameProgramOptions::kScreenshotFrames);
            break;
        case RunMode::Window:
            while (!driver.finished()) driver.StepFrames(1);
            break;
    }
    // Reads as (ok && saved) ? 0 : 1. A failed play skips the screenshot, since the second operand
    // is then not evaluated.
    return ok && SaveScreenshot(app, o.screenshot) ? 0 : 1;
}

// Null means no report was asked for, which WriteFrameReport accepts as nothing to do. The label
// callback holds the app by reference, so the app must outlive its use by the recorder.
engine::FrameTimeRecorder* RecordFrameTimes(Game::GameApp& app, const GameProgramOptions& o) {
    if (o.frameReport.empty()) return nullptr;
    return app.engine().AddSystem<engine::FrameTimeRecorder>([&app] { return automation::SceneLabel(app); });
}

bool WriteFrameReport(const engine::FrameTimeRecorder* recorder, const std::string& path) {
    if (!recorder) return true;
    std::ofstream out(path);
    out << recorder->times().Table();
    // One test covers both a file that did not open and a write that failed, because a stream that
    // has failed stays failed.
    if (out) return true;
    engine::Log::Error("The frame-time report '{}' could not be written", path);
    return false;
}

}  // namespace

int RunGameProgram(const GameProgramOptions& options) {
    RunMode mode = ModeOf(options);
    // The protocol's answers and the player's transcript own the output; the log is read through them.
    if (mode == RunMode::Drive || mode == RunMode::Autoplay) engine::Log::SetConsole(false);
    LaunchedGame game = Launch(options, mode);
    // Asked after the launch, since the backend in use is known only from the engine that was
    // built.
    if (mode == RunMode::Window && game.app->engine().backend().headless()) {
        std::fprintf(stderr, "There is no display: the game plays itself headless instead.\n");
        mode = RunMode::Autoplay;
        // Needed again here because the test before the launch saw Window and left the console on.
        engine::Log::SetConsole(false);
        game.app.reset();  // one engine at a time
        // Launched with the new mode, so UsesFreshInstall may now choose a temporary folder where
        // the window launch used the user's data.
        game = Launch(options, mode);
    }
    // Added after a possible relaunch, so that it sits in the engine that will run, and before Run
    // steps its frames.
    const engine::FrameTimeRecorder* recorder = RecordFrameTimes(*game.app, options);
    int code = Run(*game.app, mode, options);
    // Written before Shutdown, while the engine the recorder was added to is still up. It can turn
    // a success into 1 but does not clear an earlier failure.
    if (!WriteFrameReport(recorder, options.frameReport)) code = 1;
    game.app->Shutdown();
    return code;
}

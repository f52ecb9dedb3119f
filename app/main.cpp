// The program's entry point: the game, in a window from the logo; headless for
// the self-playing player, the automation protocol and screenshots; or the
// engine's own demonstration.
#include <CLI/CLI.hpp>

#include "app/EngineDemo.h"
#include "app/GameProgram.h"

#ifdef __GLIBC__
#include <malloc.h>

namespace {
constexpr int kLargeBlockBytes = 128 * 1024;  // glibc's own starting threshold
}  // namespace
#endif

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // Pictures are filled and dropped in buffers of megabytes: each goes back
    // to the system when dropped, instead of glibc raising its threshold and
    // keeping them in the heap, which held tens of megabytes more at 1080p.
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
#endif
    CLI::App app{"A picture-story game for young children"};
    GameProgramOptions game;
    app.add_flag("--headless", game.headless, "No window: the game plays itself unless told otherwise");
    app.add_option("--lang", game.lang, "The device language to stand in for (zh-CN, en-US, ...)");
    app.add_option("--data-dir", game.dataDir,
                   "Where the settings live (default: the user's data folder; a fresh temporary one for automated runs)");
    app.add_option("--seed", game.seed, "Seed of the random choices, so that a run can be repeated");
    app.add_flag("--editor-mode", game.editorMode, "Read the assets as the editor does, with the debug window open");
    app.add_option("--assets", game.assetsDir,
                   "Read the assets from this folder (which holds Game/Res) instead of the game's own")
        ->check(CLI::ExistingDirectory);
    app.add_flag("--autoplay", game.autoplay, "The self-playing player, from a fresh install, printing a transcript");
    app.add_flag("--drive", game.drive, "The automation protocol: commands on standard input, JSON answers on standard output");
    app.add_option("--screenshot", game.screenshot, "Write the last frame to this PNG file and end");
    app.add_option("--frames", game.frames, "How many frames to run (60 a second) before ending")
        ->check(CLI::PositiveNumber);
    app.add_option("--minute-seconds", game.minuteSeconds,
                   "Seconds of play one minute of the parent's play and rest times lasts (60), to try a limit quickly")
        ->check(CLI::Range(0.01, 60.0));
    app.add_option("--frame-report", game.frameReport,
                   "Write each scene's frame work times (P50, P99, longest; logic and drawing apart) to this file at the end");
    app.add_option_function<std::string>(
           "--size",
           [&game](const std::string& text) { game.size = *automation::ScreenSize::Parse(text); },
           "The screen in pixels, WxH (1280x720): 2048x1536 a 4:3 tablet, 2400x1080 a wide phone")
        ->check([](const std::string& text) {
            return automation::ScreenSize::Parse(text) ? std::string() : "give the size as WxH, such as 2048x1536";
        });
    app.add_option_function<std::string>(
           "--platform",
           [&game](const std::string& name) {
               game.host = name == "android" ? Game::HostPlatform::SimulatedAndroid : Game::HostPlatform::Native;
           },
           "desktop (the default), or android: a simulated device's host, which takes every host call")
        ->check(CLI::IsMember({"desktop", "android"}));
    bool engineDemo = false;
    app.add_flag("--engine-demo", engineDemo, "The engine's garden scene instead of the game (with --headless, --screenshot, --frames)");
    CLI11_PARSE(app, argc, argv);

    if (engineDemo) {
        EngineDemoOptions demo;
        demo.headless = game.headless;
        demo.screenshot = game.screenshot;
        demo.frames = game.frames;
        return RunEngineDemo(demo);
    }
    return RunGameProgram(game);
}

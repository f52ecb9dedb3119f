// The program's entry point. The game itself comes later; until then the
// program shows the engine at work, headless.
#include <CLI/CLI.hpp>

#include "app/EngineDemo.h"
#include "app/HeadlessDemo.h"

int main(int argc, char** argv) {
    CLI::App app{"A picture-story game for young children"};
    DemoOptions options;
    app.add_option("--frames", options.frames, "How many frames the demonstration runs (60 a second)")
        ->check(CLI::PositiveNumber);
    app.add_option("--seed", options.seed, "Seed of the random choices, so that a run can be repeated");
    bool engineDemo = false;
    EngineDemoOptions engineOptions;
    app.add_flag("--engine-demo", engineDemo, "Show the engine's garden scene (in a window unless --headless)");
    app.add_flag("--headless", engineOptions.headless, "With --engine-demo: no window, a scripted player instead");
    app.add_option("--screenshot", engineOptions.screenshot, "With --engine-demo: write the last frame to this PNG");
    CLI11_PARSE(app, argc, argv);
    if (engineDemo) {
        if (app.count("--frames") > 0) engineOptions.frames = options.frames;
        return RunEngineDemo(engineOptions);
    }
    return RunHeadlessDemo(options, stdout);
}

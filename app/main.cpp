// The program's entry point. The game itself comes later; until then the
// program shows the engine at work, headless.
#include <CLI/CLI.hpp>

#include "app/HeadlessDemo.h"

int main(int argc, char** argv) {
    CLI::App app{"A picture-story game for young children"};
    DemoOptions options;
    app.add_option("--frames", options.frames, "How many frames the demonstration runs (60 a second)")
        ->check(CLI::PositiveNumber);
    app.add_option("--seed", options.seed, "Seed of the random choices, so that a run can be repeated");
    CLI11_PARSE(app, argc, argv);
    return RunHeadlessDemo(options, stdout);
}

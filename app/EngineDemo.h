#pragma once
// `--engine-demo`: the engine's drawing, animation and input at work in one
// small garden scene, in a window, or headless with a scripted player that
// taps and drags as a child would. With a screenshot path it writes the last
// frame as PNG (off-screen when headless) and ends.
#include <string>

struct EngineDemoOptions {
    bool headless = false;
    std::string screenshot;  // empty: none
    int frames = 0;          // 0: until the window closes; headless runs default to kHeadlessFrames
    static constexpr int kHeadlessFrames = 150;
};

// Returns the program's exit code.
int RunEngineDemo(const EngineDemoOptions& options);

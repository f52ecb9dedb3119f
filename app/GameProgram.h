#pragma once
// The game as a program: in a window from the logo, or headless for the
// self-playing player (--autoplay), the automation protocol (--drive) or a
// picture of a given frame (--screenshot with --frames).
#include <cstdint>
#include <string>

#include "app/automation/ScreenSize.h"
#include "game/platform/XPhoneFun.h"

struct GameProgramOptions {
    bool headless = false;
    std::string lang;     // a locale standing in for the device's language; empty: the desktop's
    std::string dataDir;  // empty: the user's data folder for play, a temporary one for automated runs
    uint64_t seed = 1;
    bool editorMode = false;
    bool autoplay = false;
    bool drive = false;
    std::string screenshot;  // the last frame as PNG; empty: none
    int frames = 0;          // frames to run; 0: as the run decides
    float minuteSeconds = 0;  // seconds to one minute of the parent's times; 0: a real minute
    std::string frameReport;  // where to write frame times by scene at the end; empty: nowhere
    automation::ScreenSize size;  // the window, or the headless screen
    Game::HostPlatform host = Game::HostPlatform::Native;  // `--platform android`: a simulated device's host
    std::string assetsDir;  // read in place of the game's own assets; empty: the game's own
    // A screenshot with no frame count is taken after this many frames.
    static constexpr int kScreenshotFrames = 120;
};

// Returns the program's exit code.
int RunGameProgram(const GameProgramOptions& options);

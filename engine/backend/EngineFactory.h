#pragma once
// Builds a running engine with every system the game uses, on a window or
// headless. A window that cannot be opened (no display) falls back to the
// headless backend, with a line in the log.
#include <memory>
#include <string>

#include "engine/core/Engine.h"

namespace engine {

struct EngineOptions {
    bool headless = true;
    std::string windowTitle = "Story";
    int width = 1280;
    int height = 720;
    double headlessFrameSeconds = 1.0 / 60;
    // Headless runs draw only when a picture is asked for (screenshots), which
    // keeps tests and the self-playing demo fast.
    bool headlessDrawsEveryFrame = false;
};

std::unique_ptr<Engine> CreateEngine(const EngineOptions& options);

}  // namespace engine

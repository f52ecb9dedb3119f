#pragma once
// What the frame loop needs from the machine: how long a frame lasts, the
// wall clock, and the chance to read input and show the picture. The SDL
// backend talks to a window; the headless one is deterministic for tests.
#include <chrono>

namespace engine {

class Engine;

class Backend {
public:
    virtual ~Backend() = default;
    // Real seconds that the coming frame stands for.
    virtual double NextFrameDelta() = 0;
    virtual std::chrono::system_clock::time_point WallClock() const = 0;
    // Frame step 1: read the machine's input into the engine's input state.
    virtual void PollInput(Engine&) {}
    // Frame step 7: show the frame that the engine has drawn.
    virtual void Present(Engine&) {}
    // The player asked to close the game (the window's close button) since
    // the last call; the engine hands it to the game's close guard, if any.
    virtual bool TakeCloseRequest() { return false; }
    virtual bool headless() const = 0;
};

}  // namespace engine

#pragma once
// The real machine: a resizable landscape window with its renderer, frames
// paced by the display (or by a timer where it does not wait), the wall clock,
// and the window's events. Closing the window is a close request for the engine.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/Backend.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {

class SdlBackend : public Backend {
public:
    // Longest frame the game is told about, so a stall does not make things jump.
    static constexpr double kMaxFrameSeconds = 0.1;
    static constexpr double kTargetFrameSeconds = 1.0 / 60;
    // Set to WIDTHxHEIGHT, the window opens at that size instead.
    static constexpr const char* kWindowSizeVariable = "STORY_WINDOW_SIZE";

    SdlBackend(const std::string& title, int width = 1280, int height = 720);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // False when no window could be opened (no display); the reason is logged.
    bool ok() const { return renderer_ != nullptr; }
    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }

    double NextFrameDelta() override;
    std::chrono::system_clock::time_point WallClock() const override { return std::chrono::system_clock::now(); }
    void PollInput(Engine& engine) override;
    void Present(Engine& engine) override;
    bool TakeCloseRequest() override { return std::exchange(closeRequested_, false); }
    bool headless() const override { return false; }
    // Of the last frame: how long showing the picture took, and the wait after it.
    double lastPresentSeconds() const { return lastPresentSeconds_; }
    double lastPaceSeconds() const { return lastPaceSeconds_; }

    // Every event the window receives is handed to the listener: by default
    // the input layer's translator, which turns mouse, touch and keys into the
    // game's input. Another listener (a recorder) should pass events on to it.
    using EventListener = std::function<void(const SDL_Event&, Engine&)>;
    void SetEventListener(EventListener listener) { listener_ = std::move(listener); }

private:
    void OnWindowEvent(const SDL_Event& e);
    void UpdateScreenSize();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    EventListener listener_;
    uint64_t lastFrame_ = 0;     // performance counter at the start of the last frame
    uint64_t lastPresent_ = 0;   // and at its present
    double lastPresentSeconds_ = 0;
    double lastPaceSeconds_ = 0;
    bool closeRequested_ = false;
};

}  // namespace engine

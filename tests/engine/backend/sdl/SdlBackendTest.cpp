// The window backend on SDL's dummy display, which needs no screen: it opens,
// sizes the screen, draws through the render system, passes input on and quits;
// and with no display at all it opens no window.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

class SdlWindow : public ::testing::Test {
protected:
    SdlWindow() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        auto backend = std::make_unique<SdlBackend>("test", 640, 360);
        backend_ = backend.get();
        engine_ = std::make_unique<Engine>(std::move(backend));
    }
    ~SdlWindow() override {
        engine_.reset();
        Screen::SetSize(1280, 720);
        unsetenv("SDL_VIDEODRIVER");
    }
    static void Push(SDL_Event e) { SDL_PushEvent(&e); }

    SdlBackend* backend_;
    std::unique_ptr<Engine> engine_;
};

TEST_F(SdlWindow, OpensAndDrawsTheFrameIntoTheWindow) {
    ASSERT_TRUE(backend_->ok());
    EXPECT_FALSE(backend_->headless());
    EXPECT_EQ(Screen::width(), 640);
    EXPECT_EQ(Screen::height(), 360);
    auto* render = engine_->AddSystem<RenderSystem>(backend_->renderer());
    auto* cam = engine_->world().CreateGameObject("cam")->AddComponent<Camera>();
    cam->backgroundColor = {0, 1, 0, 1};
    EXPECT_NEAR(backend_->NextFrameDelta(), SdlBackend::kTargetFrameSeconds, 1e-9);  // the first frame
    EXPECT_LE(backend_->NextFrameDelta(), SdlBackend::kMaxFrameSeconds);
    render->RenderFrame(engine_->world());
    auto shot = render->CaptureScreen();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 640);
    EXPECT_EQ(shot->GetPixel(320, 180), (Color{0, 1, 0, 1}));
}

TEST_F(SdlWindow, HandsMouseInputToTheInputSystemAndQuitsWhenClosed) {
    ASSERT_TRUE(backend_->ok());
    auto* input = engine_->AddSystem<InputSystem>();
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.windowID = SDL_GetWindowID(backend_->window());
    press.button.x = 100;
    press.button.y = 60;
    Push(press);
    engine_->Step();
    EXPECT_FALSE(input->appliedThisFrame().empty());
    EXPECT_FALSE(engine_->quitRequested());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    engine_->Step();
    EXPECT_TRUE(engine_->quitRequested());
}

// Without a display SDL falls back to its offscreen drawer by itself; a window
// there would show nothing, so the backend says it has none and the game plays
// headless instead.
TEST(SdlWithoutDisplay, AFallbackToADrawerThatShowsNothingIsNoWindow) {
    const char* display = std::getenv("DISPLAY");
    const std::string savedDisplay = display ? display : "";
    unsetenv("DISPLAY");
    setenv("SDL_VIDEODRIVER", "x11,offscreen", 1);
    EXPECT_FALSE(SdlBackend("test", 640, 360).ok());
    unsetenv("SDL_VIDEODRIVER");
    if (display) setenv("DISPLAY", savedDisplay.c_str(), 1);
    Screen::SetSize(1280, 720);
}

}  // namespace
}  // namespace engine

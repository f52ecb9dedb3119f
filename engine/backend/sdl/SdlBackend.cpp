#include "engine/backend/sdl/SdlBackend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/input/SdlInputTranslator.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {
double Seconds(uint64_t from, uint64_t to) { return double(to - from) / double(SDL_GetPerformanceFrequency()); }

// Every shape reaches the screen as a texture copy, which SDL's software
// renderer does well; it starts sooner and lighter than one that loads a GL
// driver. SDL_RENDER_DRIVER still chooses another.
bool DrawsInSoftware() {
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return !asked || std::string_view(asked) == "software";
}

// A software renderer needs no GL window; another gets four samples a pixel where the display offers them.
SDL_Window* OpenWindow(const std::string& title, int width, int height) {
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (DrawsInSoftware())
        return SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 4);
    SDL_Window* w = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     flags | SDL_WINDOW_OPENGL);
    if (w) return w;
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    return SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
}

// SDL falls back to drawers that show nothing when no display answers; a
// window there would play on unseen in real time. Asked for by name through
// SDL_VIDEODRIVER, they are taken as meant.
bool ShowsOnAScreen() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    const std::string_view name(driver);
    if (name != "offscreen" && name != "dummy") return true;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return asked && name == asked;
}

// STORY_WINDOW_SIZE=WIDTHxHEIGHT opens the window at another size (measuring a large screen).
void SizeFromEnvironment(int& width, int& height) {
    const char* asked = SDL_getenv(SdlBackend::kWindowSizeVariable);
    if (!asked) return;
    int w = 0, h = 0;
    if (std::sscanf(asked, "%dx%d", &w, &h) == 2 && w >= 320 && h >= 180) {
        width = w;
        height = h;
        return;
    }
    Log::Warning("{}='{}' is not WIDTHxHEIGHT; the window opens at {}x{}", SdlBackend::kWindowSizeVariable, asked,
                 width, height);
}

SDL_Renderer* MakeRenderer(SDL_Window* window) {
    if (DrawsInSoftware()) {
        // Drawn straight into the window's own pixels: by default SDL would show
        // them through a GL texture, loading a GL driver of a hundred megabytes
        // to copy one picture a frame. SDL_FRAMEBUFFER_ACCELERATION still chooses.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    SDL_Renderer* r = SDL_CreateRenderer(window, -1,
                                         SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (r) return r;
    Log::Warning("No accelerated renderer ({}); drawing in software", SDL_GetError());
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}
}  // namespace

SdlBackend::SdlBackend(const std::string& title, int width, int height)
    : listener_(SdlInputTranslator::MakeListener()) {
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        Log::Error("Cannot start the display: {}", SDL_GetError());
        return;
    }
    if (!ShowsOnAScreen()) {
        Log::Warning("There is no screen to show a window on (SDL fell back to '{}')", SDL_GetCurrentVideoDriver());
        return;
    }
    SizeFromEnvironment(width, height);
    window_ = OpenWindow(title, width, height);
    if (!window_) {
        Log::Error("Cannot open the window: {}", SDL_GetError());
        return;
    }
    SDL_SetWindowMinimumSize(window_, 480, 270);
    renderer_ = MakeRenderer(window_);
    if (!renderer_) {
        Log::Error("Cannot draw into the window: {}", SDL_GetError());
        return;
    }
    SDL_DisableScreenSaver();
    UpdateScreenSize();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    Log::Info("Window {}x{} drawn by '{}'", Screen::width(), Screen::height(), info.name);
}

SdlBackend::~SdlBackend() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_EnableScreenSaver();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
    // The last user of SDL also lets go of what SDL keeps for the whole
    // program (its session-bus link for the screensaver).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

double SdlBackend::NextFrameDelta() {
    const uint64_t now = SDL_GetPerformanceCounter();
    const double delta = lastFrame_ == 0 ? kTargetFrameSeconds : Seconds(lastFrame_, now);
    lastFrame_ = now;
    return std::clamp(delta, 0.0, kMaxFrameSeconds);
}

void SdlBackend::UpdateScreenSize() {
    int w = 0, h = 0;
    if (renderer_ && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) Screen::SetSize(w, h);
    // A display that does not tell its density leaves the taps measured by the screen's height.
    float dpi = 0;
    if (window_ && SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &dpi, nullptr, nullptr) == 0) Screen::SetDpi(dpi);
}

void SdlBackend::OnWindowEvent(const SDL_Event& e) {
    switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            UpdateScreenSize();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            closeRequested_ = true;
            break;
        default:
            break;
    }
}

void SdlBackend::PollInput(Engine& engine) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) closeRequested_ = true;
        else if (e.type == SDL_WINDOWEVENT) OnWindowEvent(e);
        if (listener_) listener_(e, engine);
    }
}

void SdlBackend::Present(Engine&) {
    if (!renderer_) return;
    const uint64_t start = SDL_GetPerformanceCounter();
    SDL_RenderPresent(renderer_);
    // Where the display does not wait for its refresh, wait here, so the game
    // neither races nor spins a core.
    const uint64_t now = SDL_GetPerformanceCounter();
    lastPresentSeconds_ = Seconds(start, now);
    if (lastPresent_ != 0) {
        const double spare = kTargetFrameSeconds - Seconds(lastPresent_, now);
        if (spare > 0.001) SDL_Delay(Uint32(spare * 1000));
    }
    lastPresent_ = SDL_GetPerformanceCounter();
    lastPaceSeconds_ = Seconds(now, lastPresent_);
}

}  // namespace engine

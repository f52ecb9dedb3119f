/*
 * Assembles the engine in two steps: first a backend, SDL or headless, then the systems on top of
 * it. The backend that was really obtained, not the one asked for, decides what the audio, device
 * and render systems are given.
 */
#include "engine/backend/EngineFactory.h"

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Log.h"
#include "engine/devices/DeviceSystems.h"
#include "engine/input/EventSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/skeleton/AnimationSystem.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

std::unique_ptr<Engine> CreateEngine(const EngineOptions& options) {
    std::unique_ptr<Engine> engine;
    SDL_Renderer* window = nullptr;
    if (!options.headless) {
        auto sdl = std::make_unique<SdlBackend>(options.windowTitle, options.width, options.height);
        if (sdl->ok()) {
            // Taken before the move empties sdl. The renderer stays valid because the engine now
            // owns the backend behind it.
            window = sdl->renderer();
            engine = std::make_unique<Engine>(std::move(sdl));
        } else {
            Log::Warning("No window could be opened; running headless");
        }
    }
    if (!engine) engine = std::make_unique<Engine>(std::make_unique<HeadlessBackend>(options.headlessFrameSeconds));
    // Asked of the backend, since options.headless is still false after a window failed to open.
    const bool headless = engine->backend().headless();

    engine->AddSystem<InputSystem>();
    engine->AddSystem<EventSystem>();
    engine->AddSystem<TweenSystem>();
    engine->AddSystem<AnimationSystem>();
    engine->AddSystem<AudioSystem>(MakeAudioBackend(headless));
    AddDeviceSystems(*engine, headless);
    if (window) {
        engine->AddSystem<RenderSystem>(window);
    } else {
        auto* render = engine->AddSystem<RenderSystem>();
        // Applies to the fallback as well, so a run that lost its window follows the headless
        // drawing option.
        render->drawEveryFrame = options.headlessDrawsEveryFrame;
    }
    return engine;
}

}  // namespace engine

// The cost of drawing a frame of each scene the game has (logo, start screen,
// curtain, chapter A's story, tracing a picture over it) against the floor on
// the same renderer: one full-window texture copy. The game runs headless to
// each scene in turn and its frame is drawn again and again; the pictures it
// keeps are warm, as in a scene that has been showing for a while.
// Counter "ratio" = scene frame / floor.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "app/automation/GameDriver.h"
#include "app/automation/TemporaryFolder.h"
#include "bench/FloorRatio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "game/core/GameApp.h"

namespace {


// The game, brought from scene to scene in the order the benchmarks run.
struct Play {
    automation::TemporaryFolder folder{"storygame-bench"};
    std::unique_ptr<Game::GameApp> app;
    std::unique_ptr<automation::GameDriver> driver;
    size_t reached = 0;

    Play() {
        engine::Log::SetConsole(false);
        Game::GameApp::Options o;
        o.lang = "en-US";
        o.dataDir = folder.path();
        app = std::make_unique<Game::GameApp>(o);
        driver = std::make_unique<automation::GameDriver>(*app);
    }
    static Play& Get() {
        static Play play;
        return play;
    }
};

struct Scene {
    const char* name;
    std::vector<const char*> commands;  // from the scene before
};

const std::vector<Scene>& Scenes() {
    static const std::vector<Scene> scenes = {
        {"logo", {"step 5"}},
        {"start", {"step 20", "tap Startui#16", "step 2"}},
        {"curtain", {"tap Startui#5", "step 0.5"}},
        {"chapter_a", {"step 20"}},
        {"tracing", {"draw 0", "step 2", "drag 300,300 500,350 700,300 900,400 1"}},
    };
    return scenes;
}

// One full-window texture copy on the renderer.
class Floor {
public:
    explicit Floor(SDL_Renderer* r) : renderer_(r) {
        texture_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, engine::Screen::width(),
                                     engine::Screen::height());
    }
    ~Floor() {
        if (texture_) SDL_DestroyTexture(texture_);
    }
    void Draw() {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
    }

private:
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
};

void BM_SceneFrame(benchmark::State& state) {
    Play& play = Play::Get();
    const size_t index = size_t(state.range(0));
    while (play.reached <= index) {
        for (const char* command : Scenes()[play.reached].commands) play.driver->Execute(command);
        ++play.reached;
    }
    state.SetLabel(Scenes()[index].name);
    auto* render = play.app->engine().GetSystem<engine::RenderSystem>();
    engine::World& world = play.app->engine().world();
    render->RenderFrame(world);  // fills what the scene keeps
    Floor floor(render->renderer());
    bench::TimeAgainstFloor(state, "scene", [&] { render->RenderFrame(world); }, [&] { floor.Draw(); });
    state.counters["triangles"] = render->triangles();
    state.counters["blended_triangles"] = render->blendedTriangles();
    state.counters["draw_calls"] = render->drawCalls();
}
BENCHMARK(BM_SceneFrame)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

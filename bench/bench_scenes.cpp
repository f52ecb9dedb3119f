// The cost of putting a frame of each scene the game has on the screen (the
// logo, the start screen, the curtain, the two home rooms, every chapter's
// story and mini-game, the drawing screen over each chapter, a mini-game's win
// screen) against the floor on the same renderer: one full-window texture
// copy. Both are presented, as every frame of the game is.
//
// Where there is a display the game opens its window and both draw through the
// window's renderer (SDL_RENDER_DRIVER=software: SDL's software renderer into
// the window's framebuffer); with none it runs headless and both draw into its
// off-screen software picture. The context line "renderer" says which.
// The game is driven from scene to scene through the automation protocol, in
// the order the benchmarks run, and each scene's frame is drawn again and
// again: the pictures it keeps are warm, as in a scene showing for a while.
//
// Counter "ratio" = scene frame / floor. `--size WxH` (1280x720 unless told)
// sets the window, or the headless screen.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/automation/GameDriver.h"
#include "app/automation/GameQueries.h"
#include "app/automation/SceneLabel.h"
#include "app/automation/ScreenSize.h"
#include "app/automation/TemporaryFolder.h"
#include "bench/FloorRatio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "game/core/GameApp.h"

namespace {

automation::ScreenSize gScreen;

// The game, brought from scene to scene in the order the benchmarks run.
struct Play {
    automation::TemporaryFolder folder{"storygame-bench"};
    std::unique_ptr<Game::GameApp> app;
    std::unique_ptr<automation::GameDriver> driver;
    size_t reached = 0;

    Play() {
        engine::Log::SetConsole(false);
        Game::GameApp::Options o;
        o.headless = false;  // a window where there is a display
        o.lang = "en-US";
        o.dataDir = folder.path();
        o.width = gScreen.width;
        o.height = gScreen.height;
        app = std::make_unique<Game::GameApp>(o);
        driver = std::make_unique<automation::GameDriver>(*app);
    }
    static Play& Get() {
        static Play play;
        return play;
    }
    engine::RenderSystem& render() { return *app->engine().GetSystem<engine::RenderSystem>(); }
};

struct Scene {
    std::string name;
    // What must show once the commands are done: the frame report's scene
    // label ("scene_b", "tracing") or a visible form ("StoryGameWinui").
    std::string shows;
    std::vector<std::string> commands;  // from the scene before
};

// The drawing screen over a chapter on one of its pictures, with a stroke begun and lifted.
Scene Tracing(const std::string& chapter, const std::string& picture) {
    return {"tracing_" + chapter, "tracing", {"draw " + picture, "step 2", "drag 300,300 500,350 700,300 900,400 1"}};
}

const std::vector<Scene>& Scenes() {
    static const std::vector<Scene> scenes = {
        {"logo", "logo", {"step 5"}},
        {"start", "start", {"step 20", "tap Startui#16", "step 2"}},
        {"curtain", "curtain", {"tap Startui#5", "step 0.5"}},
        {"chapter_a", "scene_a", {"step 20"}},
        Tracing("a", "0"),
        {"photo_booth", "scene_agame", {"cameras 1", "scene 5", "step 8"}},
        {"playroom", "scenemain", {"scene 2", "step 4"}},
        {"bedroom", "scenemain_c", {"scene 3", "step 4"}},
        {"chapter_b", "scene_b", {"scene 6", "step 12"}},
        Tracing("b", "bpic1"),
        {"arrow_puzzle", "scene_bgame", {"scene 7", "step 8", "arrow Sprite_award1 1", "step 1"}},
        {"chapter_c", "scene_c", {"scene 8", "step 12"}},
        Tracing("c", "cpic1"),
        {"bean_game", "scene_cgame", {"scene 9", "step 16", "shake", "step 2", "shake", "step 2"}},
        {"win_screen", "StoryGameWinui", {"shake", "step 2", "shake", "step 2", "shake", "step 8"}},
        {"chapter_d", "scene_d", {"scene 10", "step 12"}},
        Tracing("d", "dpic1"),
        {"windmill_game", "scene_dgame", {"permission microphone deny", "scene 11", "step 16", "tap scene#19", "step 0.5"}},
        {"chapter_e", "scene_e", {"scene 12", "step 12"}},
        Tracing("e", "epic1"),
        {"shape_doors", "scene_egame", {"scene 13", "step 8", "tap scene#1", "step 0.5"}},
        {"chapter_f", "scene_f", {"scene 14", "step 12"}},
        Tracing("f", "fpic1"),
        {"fruit_game", "scene_fgame", {"scene 15", "step 18"}},
    };
    return scenes;
}

bool Shows(Game::GameApp& app, std::string_view what) {
    return automation::SceneLabel(app) == what || automation::GameQueries::IsFormVisible(app.framework(), what);
}

// Runs each scene's commands up to scene `index`; the first error answer, or a
// scene that does not show, is returned.
std::string Reach(Play& play, size_t index) {
    while (play.reached <= index) {
        const Scene& scene = Scenes()[play.reached++];
        for (const std::string& command : scene.commands) {
            const nlohmann::json answer = play.driver->Execute(command);
            if (answer.contains("error")) return scene.name + ": '" + command + "' answered " + answer["error"].dump();
        }
        if (!Shows(*play.app, scene.shows))
            return scene.name + ": " + scene.shows + " does not show (the frame is filed under " +
                   automation::SceneLabel(*play.app) + ")";
    }
    return {};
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
    state.SetLabel(Scenes()[index].name);
    if (const std::string failed = Reach(play, index); !failed.empty()) {
        state.SkipWithError(failed.c_str());
        return;
    }
    engine::RenderSystem& render = play.render();
    engine::World& world = play.app->engine().world();
    render.RenderFrame(world);  // fills what the scene keeps
    Floor floor(render.renderer());
    const auto frame = [&] {
        render.RenderFrame(world);
        SDL_RenderPresent(render.renderer());
    };
    bench::TimeAgainstFloor(state, "scene", frame, [&] { floor.Draw(); });
    state.counters["triangles"] = render.triangles();
    state.counters["blended_triangles"] = render.blendedTriangles();
    state.counters["draw_calls"] = render.drawCalls();
}

// How the frames are drawn: the window's renderer by name, or the off-screen picture.
std::string RendererName() {
    engine::RenderSystem& render = Play::Get().render();
    SDL_RendererInfo info{};
    const char* name = render.renderer() && SDL_GetRendererInfo(render.renderer(), &info) == 0 ? info.name : "none";
    return std::string(render.offscreen() ? "headless, off-screen picture drawn by '" : "window drawn by '") + name +
           "', " + std::to_string(engine::Screen::width()) + "x" + std::to_string(engine::Screen::height());
}

// Takes `--size WxH` or `--size=WxH` out of the arguments; false when it is malformed.
bool TakeSize(int& argc, char** argv) {
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::string_view value;
        if (arg == "--size" && i + 1 < argc) value = argv[++i];
        else if (arg.starts_with("--size=")) value = arg.substr(std::strlen("--size="));
        else {
            argv[kept++] = argv[i];
            continue;
        }
        const auto size = automation::ScreenSize::Parse(value);
        if (!size) return false;
        gScreen = *size;
    }
    argc = kept;
    return true;
}

}  // namespace

BENCHMARK(BM_SceneFrame)->DenseRange(0, int(Scenes().size()) - 1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (!TakeSize(argc, argv)) {
        std::fprintf(stderr, "give the size as --size WxH, such as 1920x1080\n");
        return 2;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::AddCustomContext("renderer", RendererName());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

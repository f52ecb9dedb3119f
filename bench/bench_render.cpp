// The cost of drawing a frame of N shape sprites through the engine (gathering
// and sorting renderers, building and transforming their meshes, batching)
// against a floor measured in the same run: SDL drawing the very same
// triangles, already in pixels, with one SDL_RenderGeometry call and no engine.
// Both draw into an off-screen software picture of 1280 x 720, so the ratio
// holds on a machine without a display. Counter "ratio" = engine ÷ floor.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <nlohmann/json.hpp>

#include "engine/backend/headless/HeadlessBackend.h"
#include "bench/FloorRatio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace {


// A round face: what scenes are full of.
std::shared_ptr<engine::Sprite> Face() {
    return engine::Sprite::FromJson(nlohmann::json::parse(R"({"shapes": [
        {"kind": "circle", "radius": 0.3, "fill": "#FFD166", "outline": "#8A5A00", "outlineWidth": 0.02},
        {"kind": "circle", "x": -0.1, "y": 0.06, "radius": 0.04, "fill": "#222222"},
        {"kind": "circle", "x": 0.1, "y": 0.06, "radius": 0.04, "fill": "#222222"},
        {"kind": "arc", "y": -0.02, "radius": 0.14, "start": 210, "end": 330, "width": 0.03, "fill": "#AA3333"}]})"),
                                    "face");
}

// The floor: the frame's triangles in pixels, drawn by SDL alone.
class SdlFloor {
public:
    SdlFloor(int w, int h) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    ~SdlFloor() {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    void Add(const engine::MeshData& mesh, const engine::CameraView::Affine& toPixels) {
        const int base = int(vertices_.size());
        for (const auto& v : mesh.vertices) {
            const engine::Vector2 p = toPixels.Apply(v.position);
            const engine::Color32 c = engine::Color32::From(v.color);
            vertices_.push_back({{p.x, p.y}, {c.r, c.g, c.b, c.a}, {0, 0}});
        }
        for (int i : mesh.indices) indices_.push_back(base + i);
    }
    void Draw() {
        SDL_SetRenderDrawColor(renderer_, 80, 160, 230, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), int(vertices_.size()), indices_.data(),
                           int(indices_.size()));
    }
    size_t triangles() const { return indices_.size() / 3; }

private:
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

void BM_RenderShapes(benchmark::State& state) {
    engine::Log::SetConsole(false);
    engine::Screen::SetSize(1280, 720);
    engine::Random::Seed(7);
    engine::Engine e(std::make_unique<engine::HeadlessBackend>());
    auto* render = e.AddSystem<engine::RenderSystem>();
    auto* camera = e.world().CreateGameObject("Main Camera")->AddComponent<engine::Camera>();
    camera->transform()->SetPosition({0, 0, -10});
    camera->backgroundColor = {0.3f, 0.6f, 0.9f, 1};
    const auto face = Face();
    SdlFloor floor(1280, 720);
    const auto toPixels = camera->view().WorldToTargetPixels();
    for (int i = 0; i < state.range(0); ++i) {
        auto* sr = e.world().CreateGameObject("face")->AddComponent<engine::SpriteRenderer>();
        sr->set_sprite(face);
        sr->sortingOrder = engine::Random::Range(0, 5);
        sr->transform()->SetPosition({engine::Random::Range(-8.5f, 8.5f), engine::Random::Range(-4.5f, 4.5f), 0});
        engine::MeshData mesh;
        const engine::Texture* tex = nullptr;
        sr->BuildWorldMesh(mesh, tex);
        floor.Add(mesh, toPixels);
    }
    bench::TimeAgainstFloor(state, "engine", [&] { render->RenderFrame(e.world()); }, [&] { floor.Draw(); });
    state.counters["triangles"] = double(floor.triangles());
    state.counters["draw_calls"] = render->drawCalls();
}
BENCHMARK(BM_RenderShapes)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

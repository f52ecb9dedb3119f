// The cost of filling vector pictures on the CPU, as the shape cache does when
// a scene first appears: every picture of the game's scenes at the size a
// 1280 x 720 screen shows them, and a gradient circle at sizes either side of
// where sharing the rows out over the worker pool starts to pay.
// Argument "shared": 0 fills on one thread, 1 over the pool where the picture is large enough.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/MeshRasterizer.h"
#include "engine/render/Sprite.h"

namespace {

// A screen 720 pixels high shows ten world units.
constexpr float kPixelsPerUnit = 72;

std::vector<std::shared_ptr<engine::Sprite>> SceneSprites() {
    engine::Log::SetConsole(false);
    std::vector<std::filesystem::path> files;
    const auto images = std::filesystem::path(STORY_SOURCE_ASSETS) / "Game/Res/images";
    for (const auto& folder : std::filesystem::directory_iterator(images)) {
        if (folder.path().filename().string().rfind("scene", 0) != 0) continue;
        for (const auto& f : std::filesystem::directory_iterator(folder.path()))
            if (f.path().extension() == ".json") files.push_back(f.path());
    }
    std::sort(files.begin(), files.end());
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    for (const auto& f : files) {
        std::ifstream in(f);
        const auto j = nlohmann::json::parse(in, nullptr, false);
        if (j.is_discarded()) continue;
        if (auto s = engine::Sprite::FromJson(j, f.string()); s && !s->mesh().indices.empty()) sprites.push_back(s);
    }
    return sprites;
}

engine::RasterOptions Options(const benchmark::State& state) {
    engine::RasterOptions options;
    options.blueFirst = true;
    options.clear = true;
    if (state.range(0) == 0) options.sharedFromPixels = SIZE_MAX;
    return options;
}

void BM_FillScenePictures(benchmark::State& state) {
    const auto sprites = SceneSprites();
    const engine::RasterOptions options = Options(state);
    std::vector<uint8_t> rgba;
    double pixels = 0;
    for (auto _ : state) {
        pixels = 0;
        for (const auto& s : sprites) {
            const engine::Rect b = s->bounds();
            const int w = int(std::ceil(b.width * kPixelsPerUnit)) + 2;
            const int h = int(std::ceil(b.height * kPixelsPerUnit)) + 2;
            const engine::CameraView::Affine place{kPixelsPerUnit, 0, 1 - b.xMin() * kPixelsPerUnit,
                                                   0, -kPixelsPerUnit, 1 + b.yMax() * kPixelsPerUnit};
            rgba.resize(std::max(rgba.size(), size_t(w) * size_t(h) * 4));
            engine::RasterizeMesh(s->mesh(), place, w, h, rgba, options);
            benchmark::DoNotOptimize(rgba.data());
            pixels += double(w) * double(h);
        }
    }
    state.counters["pictures"] = double(sprites.size());
    state.counters["megapixels"] = pixels / 1e6;
}
BENCHMARK(BM_FillScenePictures)->ArgName("shared")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A circle of many gradient slices over a half-transparent square, `side` pixels across.
engine::MeshData GradientCircle(float side) {
    engine::MeshData m;
    m.AddQuad({0, 0, side, side}, {0.2f, 0.5f, 0.9f, 0.5f});
    const int base = int(m.vertices.size());
    m.vertices.push_back({{side / 2, side / 2}, {1, 0.9f, 0.4f, 1}, {}});
    constexpr int kSlices = 96;
    for (int i = 0; i <= kSlices; ++i) {
        const float turn = 6.2831853f * float(i) / kSlices;
        const engine::Vector2 rim{side / 2 * (1 + std::cos(turn)), side / 2 * (1 + std::sin(turn))};
        m.vertices.push_back({rim, {0.9f, 0.3f, 0.1f, 0.8f}, {}});
    }
    for (int i = 1; i <= kSlices; ++i) m.indices.insert(m.indices.end(), {base, base + i, base + i + 1});
    return m;
}

void BM_FillGradientCircle(benchmark::State& state) {
    const int side = int(state.range(1));
    const engine::MeshData mesh = GradientCircle(float(side));
    engine::RasterOptions options = Options(state);
    if (state.range(0) == 1) options.sharedFromPixels = 0;
    std::vector<uint8_t> rgba(size_t(side) * size_t(side) * 4);
    for (auto _ : state) {
        engine::RasterizeMesh(mesh, {1, 0, 0, 0, 1, 0}, side, side, rgba, options);
        benchmark::DoNotOptimize(rgba.data());
    }
    state.counters["pixels"] = double(side) * double(side);
}
BENCHMARK(BM_FillGradientCircle)
    ->ArgNames({"shared", "side"})
    ->ArgsProduct({{0, 1}, {64, 128, 192, 256, 512, 1024}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

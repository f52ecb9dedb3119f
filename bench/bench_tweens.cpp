// The cost of the tween step with many tweens running, as a busy scene has
// (dots pulsing, pictures flying, fades).
#include <benchmark/benchmark.h>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

namespace {

void BM_AdvanceTweens(benchmark::State& state) {
    engine::Log::SetConsole(false);
    engine::Engine e(std::make_unique<engine::HeadlessBackend>());
    e.AddSystem<engine::TweenSystem>();
    for (int i = 0; i < state.range(0); ++i) {
        auto* t = e.world().CreateGameObject("dot")->transform();
        engine::Tween::DOScale(t, 1.5f, 0.5f).SetEase(engine::Ease::OutBack).SetLoops(-1, engine::LoopType::Yoyo);
    }
    for (auto _ : state) e.Step();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AdvanceTweens)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();

// The cost of one headless frame of a busy scene: 200 objects, each with a
// timed sequence running, a looping tween and an animated skeleton. The floor
// is the same frame over 200 objects that do nothing, so the gap is what the
// behaviour costs. Both report nanoseconds per object per frame.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Sequence.h"
#include "engine/skeleton/AnimationSystem.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonDataCache.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

using namespace engine;

namespace {

constexpr int kObjects = 200;
constexpr const char* kRigPath = "Bench/rig.json";
constexpr const char* kRig = R"({"animations": [{"name": "idle", "duration": 1.5}]})";

// Steps about at random moments, as the game's props and characters do.
class Wanderer : public Component {
public:
    STORY_COMPONENT(Wanderer)

protected:
    void Start() override { StartSequence(IE_Wander(), "wander"); }

private:
    Sequence IE_Wander() {
        for (;;) {
            co_await Wait(Random::Range(0.05f, 0.3f));
            Vector3 p = transform()->localPosition();
            p.x += Random::Range(-0.1f, 0.1f);
            transform()->SetLocalPosition(p);
        }
    }
};

void MakeLively(GameObject* obj) {
    obj->AddComponent<Wanderer>();
    Tween::DOLocalMoveY(obj->transform(), 1, 0.8f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    auto* skeleton = obj->AddComponent<SkeletonAnimation>();
    skeleton->skeletonDataAsset.path = kRigPath;
    skeleton->AnimationState()->SetAnimation(0, "idle", true);
}

void RunFrames(benchmark::State& state, bool lively) {
    Log::SetConsole(false);
    Random::Seed(1);
    SkeletonDataCache::AddJson(kRigPath, kRig);
    {
        Engine e(std::make_unique<HeadlessBackend>(1.0 / 60));
        e.AddSystem<TweenSystem>();
        e.AddSystem<AnimationSystem>();
        for (int i = 0; i < kObjects; ++i) {
            GameObject* obj = e.world().CreateGameObject("prop " + std::to_string(i));
            if (lively) MakeLively(obj);
        }
        e.StepFrames(2);  // every component started, every tween and track under way
        const auto start = std::chrono::steady_clock::now();
        for (auto _ : state) e.Step();
        const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
        state.counters["ns_per_object"] = benchmark::Counter(elapsed.count() / kObjects, benchmark::Counter::kAvgIterations);
    }
    SkeletonDataCache::Clear();
}

void BM_FrameOfIdleObjects(benchmark::State& state) { RunFrames(state, false); }
void BM_FrameOfLivelyObjects(benchmark::State& state) { RunFrames(state, true); }
BENCHMARK(BM_FrameOfIdleObjects);
BENCHMARK(BM_FrameOfLivelyObjects);

}  // namespace

BENCHMARK_MAIN();

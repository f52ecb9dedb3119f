#include "engine/core/Engine.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {
Engine* g_current = nullptr;
TimeState g_idleTime;  // read by Time when no engine runs
}  // namespace

TimeState& Time::state() { return g_current ? g_current->time() : g_idleTime; }

std::chrono::system_clock::time_point Time::now() {
    return g_current ? g_current->backend().WallClock() : std::chrono::system_clock::now();
}

Engine::Engine(std::unique_ptr<Backend> backend) : backend_(std::move(backend)) {
    previous_ = g_current;
    g_current = this;
    world_ = std::make_unique<World>();
}

Engine::~Engine() {
    // Objects go before the systems that may hold handles into them.
    world_.reset();
    systems_.clear();
    g_current = previous_;
}

Engine& Engine::Current() {
    if (!g_current) throw std::logic_error("no engine is running");
    return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

void Engine::InsertSystem(std::unique_ptr<EngineSystem> sys) {
    auto it = std::upper_bound(systems_.begin(), systems_.end(), sys->order(),
                               [](int order, const auto& s) { return order < s->order(); });
    systems_.insert(it, std::move(sys));
}

void Engine::Step() {
    // A measured frame is capped (a stall, a debugger); a headless frame is chosen
    // by the test or the demo and is kept whole, or 1 s frames would run at 1/3 s.
    const double delta = backend_->NextFrameDelta();
    const double real = backend_->headless() ? delta : std::min<double>(delta, time_.maximumDeltaTime);
    time_.frameCount += 1;
    time_.unscaledDeltaTime = float(real);
    time_.unscaledTime += real;
    time_.deltaTime = float(real * time_.timeScale);
    time_.time += real * time_.timeScale;

    // 1. input
    backend_->PollInput(*this);
    if (backend_->TakeCloseRequest()) {
        if (closeGuard_) closeGuard_();
        else Quit();
    }
    for (auto& s : systems_) s->OnInput(*this);

    // 2. fixed steps owed
    fixedAccumulator_ += time_.deltaTime;
    while (fixedAccumulator_ + 1e-9 >= time_.fixedDeltaTime && time_.fixedDeltaTime > 0) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        time_.fixedTime += time_.fixedDeltaTime;
        time_.inFixedStep = true;
        world_->RunFixedUpdates();
        for (auto& s : systems_) s->OnFixedUpdate(*this);
        time_.inFixedStep = false;
    }

    // 3. updates, then the framework
    world_->RunStartsAndUpdates();
    for (auto& s : systems_) s->OnUpdate(*this);

    // 4. sequences
    world_->sequences().ResumeWaiting();

    // 5. tweens and skeletons
    for (auto& s : systems_) s->OnAnimate(*this);

    // 6. late updates
    world_->RunLateUpdates();
    for (auto& s : systems_) s->OnLateUpdate(*this);

    // 7. render
    for (auto& s : systems_) s->OnRender(*this);
    backend_->Present(*this);

    // 8. end of frame
    for (auto& s : systems_) s->OnEndOfFrame(*this);
    world_->RunEndOfFrame();
}

void Engine::StepSeconds(double seconds) {
    const double end = time_.unscaledTime + seconds - 1e-9;
    while (time_.unscaledTime < end && !quitRequested()) Step();
}

void Engine::StepFrames(int frames) {
    for (int i = 0; i < frames && !quitRequested(); ++i) Step();
}

GameObject* Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    return Engine::Current().world().Instantiate(original, parent, worldPositionStays);
}

void Destroy(GameObject* obj) { Engine::Current().world().Destroy(obj); }
void Destroy(Component* c) { Engine::Current().world().Destroy(c); }

}  // namespace engine

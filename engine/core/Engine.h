#pragma once
// The running engine: one world, the clock, the systems and the backend. One
// engine is current at a time; static helpers (Time, Instantiate, Destroy)
// act on it.
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Backend.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

class Engine {
public:
    explicit Engine(std::unique_ptr<Backend> backend);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    World& world() { return *world_; }
    Backend& backend() { return *backend_; }
    TimeState& time() { return time_; }

    // Adds a system; the engine owns it. One system per type.
    template <class T, class... Args>
    T* AddSystem(Args&&... args) {
        auto sys = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = sys.get();
        systemsByType_[std::type_index(typeid(T))] = raw;
        InsertSystem(std::move(sys));
        return raw;
    }
    template <class T>
    T* GetSystem() const {
        auto it = systemsByType_.find(std::type_index(typeid(T)));
        return it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // Runs one whole frame in the documented order.
    void Step();
    // Runs frames until `seconds` of real time (as the backend counts it) have passed.
    void StepSeconds(double seconds);
    void StepFrames(int frames);

    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Asked instead of quitting when the player closes the window, so that a
    // game can ask first; without one a close quits at once.
    void SetCloseGuard(std::function<void()> guard) { closeGuard_ = std::move(guard); }

private:
    void InsertSystem(std::unique_ptr<EngineSystem> sys);

    std::unique_ptr<Backend> backend_;
    TimeState time_;
    std::unique_ptr<World> world_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unordered_map<std::type_index, EngineSystem*> systemsByType_;
    double fixedAccumulator_ = 0;
    bool quitRequested_ = false;
    std::function<void()> closeGuard_;
    Engine* previous_ = nullptr;
};

// Shorthands on the current engine's world, in the game's vocabulary.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr, bool worldPositionStays = false);
void Destroy(GameObject* obj);
void Destroy(Component* c);

}  // namespace engine

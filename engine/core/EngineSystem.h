#pragma once
// A part of the engine or framework that takes its turn in the frame: input,
// tweens, animation, rendering, the framework's per-frame update. Systems are
// called in the order they were added within each step.
namespace engine {

class Engine;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnInput(Engine&) {}        // step 1, after the backend's poll
    virtual void OnFixedUpdate(Engine&) {}  // step 2, once per fixed step
    virtual void OnUpdate(Engine&) {}       // step 3, after components' Update
    virtual void OnAnimate(Engine&) {}      // step 5: tweens, then skeletons
    virtual void OnLateUpdate(Engine&) {}   // step 6, after components' LateUpdate
    virtual void OnRender(Engine&) {}       // step 7
    virtual void OnEndOfFrame(Engine&) {}   // step 8, before deferred destroys
    // Lower runs first within a step (tweens 100, skeletons 200).
    virtual int order() const { return 0; }
};

}  // namespace engine

#pragma once
// Where raw input enters the engine. Backends, tests and the automation
// protocol hand in events at any time; they wait in a queue and are applied
// in frame step 1, in the order given, to the polled input. The events that
// were accepted stay readable for the rest of the frame (the event system
// turns the pointer ones into pointer events; a recorder can keep them).
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/input/InputEvent.h"
#include "engine/input/PolledInput.h"

namespace engine {

class InputSystem : public EngineSystem {
public:
    static constexpr int kOrder = -1000;

    // The current engine's input system, or null.
    static InputSystem* current();

    void PointerDown(int pointerId, Vector2 screenPosition);
    void PointerMove(int pointerId, Vector2 screenPosition);
    void PointerUp(int pointerId, Vector2 screenPosition);
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    // In g; the accelerometer system reports the sensor's (or a made-up shake's) readings itself.
    void SetAcceleration(Vector3 acceleration);
    void Queue(const InputEvent& e) { queued_.push_back(e); }

    const PolledInput& state() const { return state_; }
    PolledInput& state() { return state_; }
    // The events applied in this frame's step 1, refused ones left out.
    const std::vector<InputEvent>& appliedThisFrame() const { return applied_; }

    void OnInput(Engine&) override;
    int order() const override { return kOrder; }

private:
    PolledInput state_;
    std::vector<InputEvent> queued_;
    std::vector<InputEvent> applied_;
};

}  // namespace engine

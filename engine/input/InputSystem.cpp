/*
 * Holds raw input in a queue from the moment it is handed in until OnInput applies it, once per
 * run and in order. The named calls only wrap their arguments in an event and queue it, so nothing
 * they report can be polled before the next OnInput. The events that the polled state accepts are
 * kept until the run after that.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/Engine.h"

namespace engine {

InputSystem* InputSystem::current() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<InputSystem>() : nullptr;
}

void InputSystem::PointerDown(int pointerId, Vector2 screenPosition) {
    Queue({InputEvent::Kind::PointerDown, pointerId, screenPosition});
}

void InputSystem::PointerMove(int pointerId, Vector2 screenPosition) {
    Queue({InputEvent::Kind::PointerMove, pointerId, screenPosition});
}

void InputSystem::PointerUp(int pointerId, Vector2 screenPosition) {
    Queue({InputEvent::Kind::PointerUp, pointerId, screenPosition});
}

void InputSystem::KeyDown(KeyCode key) { Queue({.kind = InputEvent::Kind::KeyDown, .key = key}); }

void InputSystem::KeyUp(KeyCode key) { Queue({.kind = InputEvent::Kind::KeyUp, .key = key}); }

void InputSystem::SetAcceleration(Vector3 acceleration) {
    Queue({.kind = InputEvent::Kind::Acceleration, .acceleration = acceleration});
}

void InputSystem::OnInput(Engine&) {
    // Events handed in while these are applied (by a handler, say) wait for the next frame.
    std::vector<InputEvent> batch;
    batch.swap(queued_);
    applied_.clear();
    // Last frame's transitions must go before new events land, or they would still read as
    // current.
    state_.BeginFrame();
    for (const InputEvent& e : batch)
        if (state_.Apply(e)) applied_.push_back(e);
}

}  // namespace engine

/*
 * Static access to the polled state of the current engine's InputSystem. Getters go through Read,
 * which fetches the state on each call and falls back to an idle value when there is none. Setters
 * write to the same state and do nothing without it.
 */
#include "engine/input/Input.h"

#include <type_traits>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"

namespace engine {

namespace {

// Reads as "nothing pressed" when the engine runs without an input system;
// says so once rather than on every poll of every frame.
PolledInput* State() {
    // Shared by every caller for the life of the process, so a second engine without an input
    // system gives no further warning.
    static bool warned = false;
    InputSystem* sys = InputSystem::current();
    if (!sys && !warned) {
        warned = true;
        Log::Warning("Input: the engine has no InputSystem, so all input reads as idle");
    }
    return sys ? &sys->state() : nullptr;
}

// The result type follows from the function passed in, and idle defaults to an empty value of it,
// such as 0 or false. Callers whose idle state differs pass their own.
template <class Fn, class R = std::invoke_result_t<Fn, PolledInput&>>
R Read(Fn fn, R idle = R{}) {
    PolledInput* s = State();
    return s ? fn(*s) : idle;
}

}  // namespace

int Input::touchCount() {
    return Read([](PolledInput& s) { return s.touchCount(); });
}

Touch Input::GetTouch(int index) {
    return Read([index](PolledInput& s) {
        // With two touches, 0 and 1 are valid; -1 or 2 logs a warning and yields a default Touch.
        // Without an input system the default comes back with no range check.
        if (index < 0 || index >= s.touchCount()) {
            Log::Warning("Input.GetTouch({}): only {} touches this frame", index, s.touchCount());
            return Touch{};
        }
        return s.touches()[size_t(index)];
    });
}

bool Input::GetMouseButtonDown(int button) {
    // Only button 0 exists here. Others read as false before State is consulted.
    return button == 0 && Read([](PolledInput& s) { return s.mouseButtonDown(); });
}

bool Input::GetMouseButton(int button) {
    return button == 0 && Read([](PolledInput& s) { return s.mouseButtonHeld(); });
}

bool Input::GetMouseButtonUp(int button) {
    return button == 0 && Read([](PolledInput& s) { return s.mouseButtonUp(); });
}

Vector3 Input::mousePosition() {
    return Read([](PolledInput& s) { return Vector3(s.mousePosition()); });
}

bool Input::GetKeyDown(KeyCode key) {
    return Read([key](PolledInput& s) { return s.keyDown(key); });
}

bool Input::GetKey(KeyCode key) {
    return Read([key](PolledInput& s) { return s.keyHeld(key); });
}

bool Input::GetKeyUp(KeyCode key) {
    return Read([key](PolledInput& s) { return s.keyUp(key); });
}

Vector3 Input::acceleration() {
    return Read([](PolledInput& s) { return s.acceleration(); });
}

bool Input::multiTouchEnabled() {
    // Idle is true, so without an input system the setting reads as on, even after it was set to
    // false.
    return Read([](PolledInput& s) { return s.multiTouchEnabled; }, true);
}

void Input::set_multiTouchEnabled(bool on) {
    // Without an input system the value is dropped, not kept for later.
    if (PolledInput* s = State()) s->multiTouchEnabled = on;
}

bool Input::simulateMouseWithTouches() {
    // Reads as on when there is no input system, like multiTouchEnabled.
    return Read([](PolledInput& s) { return s.simulateMouseWithTouches; }, true);
}

void Input::set_simulateMouseWithTouches(bool on) {
    if (PolledInput* s = State()) s->simulateMouseWithTouches = on;
}

}  // namespace engine

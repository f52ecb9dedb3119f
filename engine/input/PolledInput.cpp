/*
 * Applies raw events one at a time to the state that game code polls, and refuses those that
 * contradict it. Apply sends each event down the mouse, finger or key path; BeginFrame has to run
 * before a frame's first event so that old transitions are gone. The real mouse and one finger can
 * share the left button, so both paths report to SetMouseHolders, which works out the presses and
 * releases.
 */
#include "engine/input/PolledInput.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

void PolledInput::BeginFrame() {
    // A lifted finger stays in the list for the rest of its last frame, so that pollers can see
    // the Ended phase.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    mouseDown_ = mouseUp_ = false;
    keysDown_.clear();
    keysUp_.clear();
}

bool PolledInput::Apply(const InputEvent& e) {
    switch (e.kind) {
        case InputEvent::Kind::PointerDown:
        case InputEvent::Kind::PointerMove:
        case InputEvent::Kind::PointerUp: return ApplyPointer(e);
        case InputEvent::Kind::KeyDown:
        case InputEvent::Kind::KeyUp: return ApplyKey(e);
        case InputEvent::Kind::Acceleration: acceleration_ = e.acceleration; return true;
    }
    return false;
}

bool PolledInput::ApplyPointer(const InputEvent& e) {
    if (e.pointerId == InputEvent::kMousePointerId) return ApplyMouse(e);
    if (e.pointerId < 0) {
        Log::Warning("Input: pointer id {} is neither the mouse (-1) nor a finger (0 and up); ignored", e.pointerId);
        return false;
    }
    // A finger refused at its press stays refused until it lifts, even if the other fingers are
    // gone by then; otherwise its moves and lift would arrive without a press.
    if (ignoredFingers_.contains(e.pointerId)) {
        if (e.kind == InputEvent::Kind::PointerUp) ignoredFingers_.erase(e.pointerId);
        return false;
    }
    if (e.kind == InputEvent::Kind::PointerDown) return ApplyFingerDown(e.pointerId, e.position);
    return ApplyFingerMove(e.pointerId, e.position, e.kind == InputEvent::Kind::PointerUp);
}

bool PolledInput::ApplyMouse(const InputEvent& e) {
    if (e.kind == InputEvent::Kind::PointerMove) {
        mousePosition_ = e.position;
        return true;
    }
    const bool press = e.kind == InputEvent::Kind::PointerDown;
    // Catches both a press while held and a release while up. Only the real mouse counts here, so
    // a finger holding the button does not block a real press.
    if (press == realMouseHeld_) {
        Log::Warning("Input: mouse button {} while it is already {}; ignored", press ? "pressed" : "released",
                     press ? "down" : "up");
        return false;
    }
    mousePosition_ = e.position;
    SetMouseHolders(press, mouseFinger_);
    return true;
}

bool PolledInput::ApplyFingerDown(int id, Vector2 pos) {
    if (FindLiveTouch(id)) {
        Log::Warning("Input: finger {} pressed while it is already down; ignored", id);
        return false;
    }
    const bool othersDown = std::any_of(touches_.begin(), touches_.end(),
                                        [](const Touch& t) { return t.phase != TouchPhase::Ended; });
    if (!multiTouchEnabled && othersDown) {
        ignoredFingers_.insert(id);
        return false;
    }
    // A finger that lifts and presses again within one frame still has its Ended entry; dropping
    // it keeps each id in the list once.
    std::erase_if(touches_, [id](const Touch& t) { return t.fingerId == id; });
    touches_.push_back({id, pos, {}, TouchPhase::Began});
    // When the standing-in finger lifts, fingers already down do not take over; the next new press
    // does.
    if (simulateMouseWithTouches && mouseFinger_ < 0) {
        mousePosition_ = pos;
        SetMouseHolders(realMouseHeld_, id);
    }
    return true;
}

bool PolledInput::ApplyFingerMove(int id, Vector2 pos, bool lifting) {
    Touch* t = FindLiveTouch(id);
    if (!t) {
        Log::Warning("Input: finger {} {} without being down; ignored", id, lifting ? "lifted" : "moved");
        return false;
    }
    // Moves within a frame add up: x going from 10 to 14 and then to 20 leaves a delta of 10.
    t->deltaPosition += pos - t->position;
    t->position = pos;
    // Began outlasts a move in the same frame, so the press is not lost to pollers. A lift wins
    // over both, so a tap that fits in one frame shows only as Ended.
    if (lifting)
        t->phase = TouchPhase::Ended;
    else if (t->phase != TouchPhase::Began)
        t->phase = TouchPhase::Moved;
    if (id == mouseFinger_) {
        mousePosition_ = pos;
        if (lifting) SetMouseHolders(realMouseHeld_, -1);
    }
    return true;
}

bool PolledInput::ApplyKey(const InputEvent& e) {
    const bool press = e.kind == InputEvent::Kind::KeyDown;
    if (press == keysHeld_.contains(e.key)) {
        // A held key's auto-repeat, or a release whose press came before the window had focus.
        if (!press) Log::Warning("Input: key {} released without being held; ignored", KeyCodeName(e.key));
        return false;
    }
    // A key pressed and released within one frame ends up in both keysDown_ and keysUp_ but not in
    // keysHeld_.
    if (press) {
        keysHeld_.insert(e.key);
        keysDown_.insert(e.key);
    } else {
        keysHeld_.erase(e.key);
        keysUp_.insert(e.key);
    }
    return true;
}

Touch* PolledInput::FindLiveTouch(int id) {
    for (Touch& t : touches_)
        if (t.fingerId == id && t.phase != TouchPhase::Ended) return &t;
    return nullptr;
}

void PolledInput::SetMouseHolders(bool realHeld, int finger) {
    realMouseHeld_ = realHeld;
    mouseFinger_ = finger;
    // If the mouse and a finger both hold the button and the finger lifts, held stays true and no
    // release is reported until the mouse lets go too.
    const bool held = realHeld || finger >= 0;
    if (held && !mouseHeld_) mouseDown_ = true;
    if (!held && mouseHeld_) mouseUp_ = true;
    mouseHeld_ = held;
}

}  // namespace engine

#pragma once
// The input state that game code polls: fingers, the mouse's left button,
// keys and the accelerometer, with the transitions of the current frame
// ("went down", "went up"). Raw events are applied one by one; events that
// make no sense for the current state (a second press of a held finger, a
// release of a finger that is not down) are refused so that the pointer
// events built from them stay consistent.
#include <set>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/Touch.h"

namespace engine {

class PolledInput {
public:
    // Forgets this frame's transitions and the touches that ended in it.
    void BeginFrame();
    // False when the event was refused (it then reaches no pointer handler).
    bool Apply(const InputEvent& e);

    int touchCount() const { return int(touches_.size()); }
    const std::vector<Touch>& touches() const { return touches_; }
    bool mouseButtonDown() const { return mouseDown_; }
    bool mouseButtonHeld() const { return mouseHeld_; }
    bool mouseButtonUp() const { return mouseUp_; }
    Vector2 mousePosition() const { return mousePosition_; }
    bool keyDown(KeyCode k) const { return keysDown_.contains(k); }
    bool keyHeld(KeyCode k) const { return keysHeld_.contains(k); }
    bool keyUp(KeyCode k) const { return keysUp_.contains(k); }
    Vector3 acceleration() const { return acceleration_; }

    // Off: while one finger is down, further fingers are ignored until it lifts.
    bool multiTouchEnabled = true;
    // On: the first finger also presses and moves the mouse's left button, as
    // on a phone, so code that polls the mouse works with touches.
    bool simulateMouseWithTouches = true;

private:
    bool ApplyPointer(const InputEvent& e);
    bool ApplyMouse(const InputEvent& e);
    bool ApplyFingerDown(int id, Vector2 pos);
    bool ApplyFingerMove(int id, Vector2 pos, bool lifting);
    bool ApplyKey(const InputEvent& e);
    Touch* FindLiveTouch(int id);
    // The button reads as held while the real mouse or the standing-in finger holds it.
    void SetMouseHolders(bool realHeld, int finger);

    std::vector<Touch> touches_;
    std::set<int> ignoredFingers_;
    int mouseFinger_ = -1;  // the finger standing in for the mouse, or -1
    bool realMouseHeld_ = false;
    bool mouseDown_ = false, mouseHeld_ = false, mouseUp_ = false;
    Vector2 mousePosition_{};
    std::set<KeyCode> keysDown_, keysHeld_, keysUp_;
    Vector3 acceleration_{};
};

}  // namespace engine

#pragma once
// The one idle-prompt service: a screen or mini-game that waits for the child
// registers an idle span and a callback, and switches the watch off again
// when it stops waiting. Only one registration is active at a time. It also
// guards quitting: on a device, Back and Home ask the host to confirm.
#include <functional>
#include <optional>

#include "engine/core/Component.h"

namespace Game {

struct Donothing_Tips_List;
// Called with the registration it came from.
using Donothing_Tips_callback = std::function<void(const Donothing_Tips_List&)>;

// A registration: a flag every caller passes as false, the idle span in
// seconds, and the callback.
struct Donothing_Tips_List {
    bool startDO = false;
    float timespan = 10;
    Donothing_Tips_callback callback;
};

class Donothing_Tips : public engine::Component {
public:
    STORY_COMPONENT(Donothing_Tips)
    Donothing_Tips() = default;

    // True: `arr` replaces the registration and the watch starts from now.
    // False: the watch stops; the registration stays stored and `arr` is ignored.
    void Check(bool state, std::optional<Donothing_Tips_List> arr = std::nullopt);
    // Activity that is not a touch; ignored while the watch is off.
    void Do_thin();
    // Asks the host for its exit confirmation; the host's dialog decides.
    void OnClick_applicationQuit();

    bool watching() const { return _startcheck; }
    float timespan() const { return _timespan; }
    float timebegin() const { return _timebegin; }

protected:
    void Update() override;

private:
    void WatchInput();
    void CheckPrompt();
    void GuardQuit();
    static bool RunsOnAndroid();

    bool _startcheck = false;
    bool Do_every = false;
    float _timespan = 10;
    float _timebegin = 0;
    bool _startDO = false;
    Donothing_Tips_List callback_arr;
    Donothing_Tips_callback callbackFun;
};

}  // namespace Game

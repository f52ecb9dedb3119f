#include "game/wellbeing/Donothing_Tips.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/core/GameEntry.h"
#include "game/platform/Plantform.h"
#include "game/platform/XPhoneFun.h"

namespace Game {

namespace {

float GameClockNow() { return float(engine::Time::time()); }

}  // namespace

void Donothing_Tips::Check(bool state, std::optional<Donothing_Tips_List> arr) {
    if (!state) {
        _startcheck = false;
        return;
    }
    if (!arr) {
        engine::Log::Warning("Donothing_Tips: a registration without its list is ignored");
        return;
    }
    _startcheck = true;
    _timebegin = GameClockNow();
    callback_arr = std::move(*arr);
    _startDO = callback_arr.startDO;
    _timespan = callback_arr.timespan;
    callbackFun = callback_arr.callback;
}

void Donothing_Tips::Do_thin() {
    if (_startcheck) Do_every = true;
}

void Donothing_Tips::Update() {
    WatchInput();
    CheckPrompt();
    GuardQuit();
}

void Donothing_Tips::WatchInput() {
    // A finger resting on the screen is a child still busy with it, so every
    // frame it stays down counts, not only the frame it landed.
    if (_startcheck && (engine::Input::touchCount() > 0 || engine::Input::GetMouseButtonDown(0))) Do_every = true;
}

void Donothing_Tips::CheckPrompt() {
    if (!_startcheck) return;
    const float now = GameClockNow();
    if (Do_every) {
        Do_every = false;
        _timebegin = now;
    }
    if (_timebegin <= 0) return;
    if (now - _timebegin <= _timespan) return;
    _timebegin = now;
    if (!callbackFun) return;
    // The hint may register anew from inside; it runs from copies so that
    // the replacement cannot pull the running callback out from under it.
    const Donothing_Tips_List list = callback_arr;
    const Donothing_Tips_callback callback = callbackFun;
    callback(list);
}

void Donothing_Tips::GuardQuit() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape) && !engine::Input::GetKeyDown(engine::KeyCode::Home)) return;
    if (RunsOnAndroid()) OnClick_applicationQuit();
}

bool Donothing_Tips::RunsOnAndroid() {
    Plantform* platform = GameEntry::plantform();
    return platform && platform->sdk()->xPhoneType() == XPhoneType::Android;
}

void Donothing_Tips::OnClick_applicationQuit() {
    Plantform* platform = GameEntry::plantform();
    if (!platform) {
        engine::Log::Warning("Donothing_Tips: there is no platform service to ask for the exit confirmation");
        return;
    }
    platform->sdk()->Quitgame();
}

STORY_REGISTER_COMPONENT(Donothing_Tips);

}  // namespace Game

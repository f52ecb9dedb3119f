#include "game/wellbeing/Donothing_Tips.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Game {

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
    _timebegin = float(engine::Time::time());
    callback_arr = std::move(*arr);
    _startDO = callback_arr.startDO;
    _timespan = callback_arr.timespan;
    callbackFun = callback_arr.callback;
}

void Donothing_Tips::Do_thin() {
    if (_startcheck) Do_every = true;
}

STORY_REGISTER_COMPONENT(Donothing_Tips);

}  // namespace Game

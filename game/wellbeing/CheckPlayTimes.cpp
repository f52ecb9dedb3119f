#include "game/wellbeing/CheckPlayTimes.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"

namespace Game {

void CheckPlayTimes::StartCheck() {
    OpenCheck = true;
    CheckGameTimes = true;
    startplaytimes = float(engine::Time::time());
}

void CheckPlayTimes::Reflect(engine::FieldVisitor& v) { v.Field("Numsval", Numsval); }

STORY_REGISTER_COMPONENT(CheckPlayTimes);

}  // namespace Game

/*
 * Compares the game clock with a start mark every frame and, once the parent's limit is passed,
 * requests a rest through GameEntry. StartCheck arms the count, and a request disarms it until the
 * next StartCheck.
 */
#include "game/wellbeing/CheckPlayTimes.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/GameEntry.h"

namespace Game {

void CheckPlayTimes::StartCheck() {
    OpenCheck = true;
    CheckGameTimes = true;
    startplaytimes = float(engine::Time::time());
}

float CheckPlayTimes::AllowedSeconds() const {
    const GameEntry* entry = GameEntry::init();
    // Minutes times seconds per minute: 30 with a Numsval of 60 allows 1800 seconds.
    return entry ? entry->ParentSetData().Playtimes * Numsval : 0;
}

bool CheckPlayTimes::PlayTimeUsedUp(float now) const {
    // Strictly greater: the very moment the limit is reached still belongs to play.
    return now - startplaytimes > AllowedSeconds();
}

void CheckPlayTimes::Update() {
    if (!OpenCheck || !CheckGameTimes || !GameEntry::init()) return;
    if (PlayTimeUsedUp(float(engine::Time::time()))) RequestRest();
}

void CheckPlayTimes::RequestRest() {
    // Cleared first so that one count asks for one rest; the scene is remembered before its id is
    // set to 0 below.
    CheckGameTimes = false;
    LastSeceid = GameEntry::NowSceneId();
    engine::Log::Info("CheckPlayTimes: the play time is used up in scene {}; a rest begins.", LastSeceid);
    GameEntry::set_ChangeRest(true);
    GameEntry::set_NowSceneId(0);
    GameEntry::set_ChangeSceneId(0);
}

void CheckPlayTimes::Reflect(engine::FieldVisitor& v) { v.Field("Numsval", Numsval); }

STORY_REGISTER_COMPONENT(CheckPlayTimes);

}  // namespace Game

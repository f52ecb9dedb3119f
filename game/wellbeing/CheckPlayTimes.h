#pragma once
// Counts play time on the game clock from the last entry to the start screen,
// so that a parent's play-time limit can send the child to a rest.
#include "engine/core/Component.h"

namespace Game {

class CheckPlayTimes : public engine::Component {
public:
    STORY_COMPONENT(CheckPlayTimes)
    CheckPlayTimes() = default;

    bool OpenCheck = true;
    // Seconds per minute of the parental values (a scene may set another).
    float Numsval = 60;
    bool CheckGameTimes = false;
    // Game-clock seconds at which the running count began.
    float startplaytimes = 0;
    // The scene that ran when the play time ran out.
    int LastSeceid = 0;

    // A fresh count from now, also when one is running.
    void StartCheck();
    // Game-clock seconds the parent allows in one stretch, read afresh on
    // every call so that a limit changed in the parent settings holds at once.
    float AllowedSeconds() const;
    // More game-clock seconds than allowed have passed by `now` since the count began.
    bool PlayTimeUsedUp(float now) const;

    void Reflect(engine::FieldVisitor& v) override;

protected:
    // Past the limit: remembers the scene and asks for the rest.
    void Update() override;

private:
    void RequestRest();
};

}  // namespace Game

#pragma once
// What the game's procedures share: the entry of a scene procedure, the
// per-frame scene check that acts on the scene fields of GameEntry, and the
// clean-up between two scenes.
#include <functional>
#include <string_view>

#include "framework/event/EventBus.h"
#include "framework/procedure/ProcedureBase.h"

namespace framework {
class ShowEntitySuccessEventArgs;
}

namespace Game {

class MyProcedureBase : public framework::ProcedureBase {
public:
    // The key under which the scene change hands the scene id on.
    static constexpr const char* kNextId = "nextId";

    // Resets the main camera, stops every sound, hides every entity while
    // GameEntry::isDelScene is set, then sets it.
    static void CommDo();

protected:
    // A scene procedure's entry: both scene ids from "nextId", and the story
    // HUD for a scene that belongs to the story.
    void Enter(framework::ProcedureManager& owner);
    // The per-frame check: a forced change or a new id goes to the scene
    // change, a rest request (with the ids equal) to the rest.
    void CheckState(framework::ProcedureManager& owner);
    // Handler for the entity shown by this procedure; it only unsubscribes itself.
    void ShowEntitySuccess(const void* sender, const framework::ShowEntitySuccessEventArgs& e);
    void SubscribeShowEntitySuccess();
    // Runs `react` whenever the form `resname` can not be opened, for the
    // rest of the run; a second call for the same procedure changes nothing.
    void ReactToFormFailure(std::string_view resname, std::function<void()> react);

private:
    framework::SubscriptionToken showEntitySuccess_ = 0;
    framework::SubscriptionToken formFailure_ = 0;
};

}  // namespace Game

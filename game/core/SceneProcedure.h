#pragma once
// A chapter story or mini-game: it takes its scene id from the scene change,
// shows the scene's entity (whose logic attaches the scene script) and checks
// every frame for the next request. The twelve scene procedures differ only
// in their entity id and asset, so one class serves them all, registered
// under each procedure's name.
//
// No scene keeps a child waiting: one whose entity can not be shown, or whose
// script keeps the curtain up longer than kSceneReadySeconds, sends the child
// back to the start screen with the failure in the log; and while the story
// HUD is missing, the Back key leads there too.
#include <string>

#include "framework/event/EventBus.h"
#include "game/core/MyProcedureBase.h"

namespace framework {
class ShowEntityFailureEventArgs;
}

namespace Game {

class SceneProcedure : public MyProcedureBase {
public:
    static constexpr const char* kEntityLogic = "EntityBase";
    static constexpr const char* kEntityGroup = "default";
    // How long (unscaled, as the curtain itself) a scene may keep the curtain
    // up before it counts as stuck. Every scene closes it within a second or two.
    static constexpr float kSceneReadySeconds = 15;

    SceneProcedure(int entityId, std::string assetName) : entityId_(entityId), assetName_(std::move(assetName)) {}

    void OnEnter(framework::ProcedureManager& owner) override;
    void OnUpdate(framework::ProcedureManager& owner, float elapsed, float realElapsed) override;
    void OnLeave(framework::ProcedureManager& owner, bool isShutdown) override;

    int entityId() const { return entityId_; }
    const std::string& assetName() const { return assetName_; }

private:
    void OnShowEntityFailure(const framework::ShowEntityFailureEventArgs& e);
    void WatchCurtain(float realElapsed);
    void GuardBackWithoutHud();
    // Asks for the start screen, saying why, once per visit.
    void GoHome(const std::string& why);

    int entityId_;
    std::string assetName_;
    framework::SubscriptionToken showEntityFailure_ = 0;
    std::string failure_;
    float curtainSeconds_ = 0;
    bool goingHome_ = false;
};

}  // namespace Game

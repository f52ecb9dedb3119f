#pragma once
// A falling fruit of the chapter F rhythm game. Each launch glides it down its
// lane in 8 s; if it passes the catch line (y -2.94) untapped it turns grey
// and the game shows its missed-item tip on it, once per launch.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace Game {

class Fgameobj : public engine::Component {
public:
    STORY_COMPONENT(Fgameobj)
    Fgameobj() = default;

    static constexpr float kGlideSeconds = 8;
    static constexpr float kMissedBelowY = -2.94f;
    static constexpr int kMissedTip = 3;

    int type = 0;  // 1 left lane, 2 right lane
    // The mini-game's Show_Tips(item, tip), set by it before each launch.
    std::function<void(engine::GameObject*, int)> FgameCon;
    bool ishowtips = false;

    // The lane's path; every point at the origin for an unknown lane.
    static std::vector<engine::Vector3> PathFor(int type);

    // Launches the item afresh: normal colours, no left-over tips, at the top of its lane.
    void SetAni();

    void Reflect(engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void Update() override;

private:
    // Scale 0.8 and an opaque sprite.
    void ResetLook();
    void SetShader(const char* shader);
};

}  // namespace Game

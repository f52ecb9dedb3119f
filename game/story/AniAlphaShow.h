#pragma once
// Fades a skeleton in or out over a given time. The fade value rides on the
// object's local z scale (0 transparent, 1 opaque), which a 2D picture does
// not otherwise use, so an ordinary scale tween drives it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace Game {

class AniAlphaShow : public engine::Component {
public:
    STORY_COMPONENT(AniAlphaShow)
    AniAlphaShow() = default;

    bool state = false;

    // Shows the object and fades it in from transparent.
    void SetAlpha_show(float time);
    // Fades the object out from opaque and hides it at the end.
    void SetAlpha_hide(float time);

protected:
    void Update() override;

private:
    void Begin(float startScaleZ);
    // White, with the alpha of the current z scale.
    void ApplyFade();

    engine::WeakRef<engine::SkeletonAnimation> anicom;
};

}  // namespace Game
